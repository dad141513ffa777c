// glyndora-number: numbers the entities and brushes of map files on the
// command line, as Tools > Number Brushes does in the program; locates the
// blocks that compilers name, lists the entities and removes the comments.
#include "cli/CommandLine.h"
#include "cli/EntityList.h"
#include "cli/HelpText.h"
#include "cli/Locate.h"
#include "cli/Messages.h"
#include "cli/Rewrite.h"
#include "platform/core/InputFile.h"
#include "platform/core/ProgramArguments.h"
#include "platform/core/StandardOutput.h"

#include <cstdio>
#include <string>

namespace {

// The exit status is 0 only when both the write and the flush succeed; a failed write skips the
// flush.
int Print(std::string_view text) { return WriteStandardOutput(text) && FlushStandardOutput() ? 0 : 1; }

int Rewrite(const cli::CommandLine& line) {
  const cli::Transform transform =
      line.mode == cli::CommandLine::Mode::Strip ? cli::Transform::Strip : cli::Transform::Number;
  // One failed map makes the status 1 for good, but the maps after it are still done.
  int status = 0;
  for (const std::string& path : line.files) {
    const cli::Outcome outcome =
        line.inPlace ? cli::RewriteInPlace(path, transform) : cli::RewriteToOutput(path, transform);
    // RewriteToOutput has already told the user, so nothing more is printed here.
    if (outcome == cli::Outcome::OutputLost) return 1;
    if (outcome == cli::Outcome::Failed) status = 1;
  }
  // A failure that shows only at the flush must still change the exit status.
  if (!FlushStandardOutput()) {
    cli::CannotWriteOutput();
    return 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  ProgramArguments args(argc, argv);
  cli::CommandLine line;
  std::string wrong;
  // A command line that cannot be parsed ends with 2, which keeps it apart from the 1 of work that
  // failed.
  if (!cli::ParseCommandLine(args.Count(), args.Values(), StandardInputIsTerminal(), line, wrong)) {
    cli::Complain(wrong);
    std::fprintf(stderr, "Try '%.*s --help'.\n", int(cli::kProgram.size()), cli::kProgram.data());
    return 2;
  }
  switch (line.mode) {
    case cli::CommandLine::Mode::Help: return Print(cli::kHelp);
    case cli::CommandLine::Mode::Version: return Print(cli::VersionText());
    // The first file is taken without a check, here and for List, so a successful parse must have
    // supplied one in these modes.
    case cli::CommandLine::Mode::Locate: return cli::Locate(line.files[0], line.messages);
    case cli::CommandLine::Mode::List: return cli::ListEntities(line.files[0]);
    case cli::CommandLine::Mode::Number:
    case cli::CommandLine::Mode::Strip: return Rewrite(line);
  }
  return 2;
}

/*
 * Turns the arguments into a CommandLine in two passes: the loop sorts each argument into an
 * option, file or message, then the checks after it test the combination as a whole, since options
 * may come in differing order. Results are added to the line passed in, so it should start with
 * its default values. The text in wrong is set only when parsing fails.
 */
#include "cli/CommandLine.h"

#include <string_view>

namespace cli {

namespace {

// Number is the default and stands for no mode chosen yet, so any mode may replace it. Repeating a
// mode is accepted, while "--list --strip" fails at the second option.
bool SetMode(CommandLine& line, CommandLine::Mode mode, std::string_view option, std::string& wrong) {
  if (line.mode != CommandLine::Mode::Number && line.mode != mode) {
    wrong = "'" + std::string(option) + "' cannot be combined with another mode";
    return false;
  }
  line.mode = mode;
  return true;
}

}  // namespace

bool ParseCommandLine(int argc, char** argv, bool inputIsTerminal, CommandLine& line, std::string& wrong) {
  using Mode = CommandLine::Mode;
  bool optionsDone = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // After --locate's map every argument is a message, whatever it starts with.
    if (line.mode == Mode::Locate && !line.files.empty()) {
      line.messages.emplace_back(arg);
      continue;
    }
    // A lone "-" is one character long and so counts as a file, meaning standard input. After "--"
    // names such as "-x.map" are files too.
    const bool option = !optionsDone && arg.size() > 1 && arg[0] == '-';
    if (!option) {
      line.files.emplace_back(arg);
      continue;
    }
    if (arg == "-h" || arg == "--help") {
      // Help and version return at once, so later arguments are not read and the checks below are
      // skipped; a wrong option before them still fails first.
      line.mode = Mode::Help;
      return true;
    }
    if (arg == "--version") {
      line.mode = Mode::Version;
      return true;
    }
    if (arg == "--") {
      optionsDone = true;
    } else if (arg == "-i" || arg == "--in-place") {
      line.inPlace = true;
    } else if (arg == "--locate") {
      if (!SetMode(line, Mode::Locate, arg, wrong)) return false;
    } else if (arg == "--list") {
      if (!SetMode(line, Mode::List, arg, wrong)) return false;
    } else if (arg == "--strip") {
      if (!SetMode(line, Mode::Strip, arg, wrong)) return false;
    } else {
      wrong = "unknown option '" + std::string(arg) + "'";
      return false;
    }
  }

  const bool rewrites = line.mode == Mode::Number || line.mode == Mode::Strip;
  if (line.inPlace && !rewrites) {
    wrong = "-i works with numbering and --strip only";
    return false;
  }
  // Only numbering and stripping without -i fall back to standard input. With -i the list stays
  // empty and the next check reports it, as there would be no file to rewrite.
  if (line.files.empty() && rewrites && !line.inPlace && !inputIsTerminal) line.files.emplace_back("-");
  if (line.files.empty()) {
    wrong = line.mode == Mode::Number || line.mode == Mode::Strip ? "no file given" : "no map given";
    return false;
  }
  for (const std::string& file : line.files) {
    if (file == "-" && line.inPlace) {
      wrong = "standard input cannot be rewritten in place";
      return false;
    }
  }
  if (line.mode == Mode::List && line.files.size() > 1) {
    wrong = "--list takes one map";
    return false;
  }
  // With no messages given, they are read from standard input, which the map would then need as
  // well. With messages as arguments, "-" is a valid map. The check for an empty list above makes
  // files[0] exist.
  if (line.mode == Mode::Locate && line.messages.empty() && line.files[0] == "-") {
    wrong = "the map and the messages cannot both come from standard input";
    return false;
  }
  return true;
}

}  // namespace cli

// glyndora-number: numbers the entities and brushes of map files on the
// command line, as Tools > Number Brushes does in the program.
#include "platform/core/LineModel.h"
#include "platform/core/SafeSave.h"
#include "platform/core/StandardOutput.h"
#include "tools/numbering/NumberBrushes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kProgram = "glyndora-number";

constexpr std::string_view kHelp =
    "Usage: glyndora-number FILE...\n"
    "       glyndora-number -i FILE...\n"
    "Numbers the entities and brushes of Quake-family .map files: a comment\n"
    "\" // [QZ] Entity N\" after every entity's opening brace and\n"
    "\" // [QZ] Brush N-M\" after every brush's, after removing the comments of\n"
    "an earlier run. The rest of each file is kept byte for byte, and its lines\n"
    "are joined with the file's own line-end style.\n"
    "\n"
    "Without -i the numbered text of each FILE is written to standard output.\n"
    "\n"
    "Options:\n"
    "  -i, --in-place  rewrite each FILE in place; a file is replaced only once\n"
    "                  its new text is completely written\n"
    "  -h, --help      show this help and exit\n"
    "\n"
    "A file that cannot be read or written is named in a message on standard\n"
    "error and left as it was; the other files are still processed, and the\n"
    "exit status is 1. Exit status 2: wrong usage.\n";

void Complain(const std::string& message) {
  std::fprintf(stderr, "%.*s: %s\n", int(kProgram.size()), kProgram.data(), message.c_str());
}

bool ReadFile(const std::string& path, std::string& bytes, std::string& reason) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    reason = std::strerror(errno);
    return false;
  }
  bytes.clear();
  char buffer[1 << 16];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  const bool failed = std::ferror(file);
  const int error = errno;
  std::fclose(file);
  if (failed) {
    reason = std::strerror(error);
    return false;
  }
  return true;
}

// The file's text as the program saves it after Number Brushes: the new
// text's lines joined with the file's own line-end style.
std::string Numbered(std::string_view bytes) {
  return linemodel::JoinLines(NumberBrushes(bytes), linemodel::DetectLineEnd(bytes));
}

int Usage(const std::string& message) {
  Complain(message);
  std::fprintf(stderr, "Try '%.*s --help'.\n", int(kProgram.size()), kProgram.data());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool inPlace = false;
  bool optionsDone = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!optionsDone && (arg == "-h" || arg == "--help")) {
      WriteStandardOutput(kHelp);
      return FlushStandardOutput() ? 0 : 1;
    }
    if (!optionsDone && (arg == "-i" || arg == "--in-place"))
      inPlace = true;
    else if (!optionsDone && arg == "--")
      optionsDone = true;
    else if (!optionsDone && arg.size() > 1 && arg[0] == '-')
      return Usage("unknown option '" + std::string(arg) + "'");
    else
      files.emplace_back(arg);
  }
  if (files.empty()) return Usage("no file given");

  int status = 0;
  std::string bytes;
  for (const std::string& path : files) {
    std::string reason;
    if (!ReadFile(path, bytes, reason)) {
      Complain("cannot read \"" + path + "\": " + reason);
      status = 1;
      continue;
    }
    const std::string numbered = Numbered(bytes);
    if (inPlace) {
      std::string message;
      if (!SafeSaveFile(path, numbered, &message)) {
        Complain(message);
        status = 1;
      }
    } else if (!WriteStandardOutput(numbered)) {
      Complain("cannot write to standard output");
      return 1;
    }
  }
  if (!FlushStandardOutput()) {
    Complain("cannot write to standard output");
    return 1;
  }
  return status;
}

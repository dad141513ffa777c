// The arguments of glyndora-number.
#pragma once

#include <string>
#include <vector>

namespace cli {

struct CommandLine {
  enum class Mode { Number, Locate, List, Strip, Help, Version };
  Mode mode = Mode::Number;
  bool inPlace = false;
  std::vector<std::string> files;     // "-" for standard input
  std::vector<std::string> messages;  // --locate's messages after its map
};

// The command line, or a message on why it is wrong (the exit status is
// then 2). No file with standard input not a terminal means "-".
bool ParseCommandLine(int argc, char** argv, bool inputIsTerminal, CommandLine& line, std::string& wrong);

}  // namespace cli

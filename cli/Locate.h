// glyndora-number --locate: the place in the map of every block or line that
// a message names.
#pragma once

#include <string>
#include <vector>

namespace cli {

// Prints "MAP:LINE:COLUMN: <message>" for each reference of each message, or
// of each line of standard input when there are no messages. The exit
// status: 1 when the map cannot be read or a reference is not in it.
int Locate(const std::string& map, const std::vector<std::string>& messages);

}  // namespace cli

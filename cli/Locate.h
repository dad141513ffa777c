// glyndora-number --locate: the place in the map of every block or line that
// a message names.
#pragma once

#include <string>
#include <vector>

namespace cli {

// Prints "MAP:LINE:COLUMN: <message>" for each reference of each message, or
// of each line of standard input when there are no messages; a reference
// that is not in the map is told on standard error. The exit status: 0 when
// at least one reference was found, else 1 (also when the map cannot be read
// or the output fails).
int Locate(const std::string& map, const std::vector<std::string>& messages);

}  // namespace cli

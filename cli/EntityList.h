// glyndora-number --list: one row per entity of a map, from its text alone.
#pragma once

#include <string>

namespace cli {

// Prints a tab-separated table with a header: entity number, classname,
// targetname, first line (1-based), brushes, patches and other primitives.
// The exit status: 1 when the map cannot be read or the output fails.
int ListEntities(const std::string& map);

}  // namespace cli

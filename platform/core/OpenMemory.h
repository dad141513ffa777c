// The memory that opening a map takes, and what the machine can give it: a map that could
// not be held is refused before it is loaded, rather than running out of memory half-way
// (which would end the program and every unsaved map with it).
#pragma once

#include <cstdint>

// About the most memory a map of size bytes whose longest line has longestLine bytes
// takes once open and shown: the file's bytes while they are loaded, the editor's text and
// its line index, its style bytes when the map has long lines, and the layout of the
// longest line when it is drawn.
std::uint64_t MemoryToOpen(std::uint64_t size, std::uint64_t longestLine);

// The memory an open may take now: what the system has available (at most half of the
// physical memory), within the process's own limit on its address space.
std::uint64_t MemoryForOpening();

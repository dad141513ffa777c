// A synthetic map for benchmarks: the same text for the same size, every run.
#pragma once

#include <cstddef>
#include <string>

// A map of about approxBytes bytes with CR LF line ends: a world entity with
// six-plane brushes filling about 95% of it, then small point entities and
// brush entities of one to three brushes (for 60 MB: about 140,000 world
// brushes and 8,000 entities).
std::string GenerateMap(std::size_t approxBytes);

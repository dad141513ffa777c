// Removing the annotation comments from a map, so that it can be kept clean.
#pragma once

#include "tools/numbering/NumberBrushes.h"

#include <cstddef>
#include <string>
#include <string_view>

// The text with every annotation comment removed. A line's comments in the
// form Number Brushes writes them go with the space before them, and the rest
// of the line stays: the map as it was before it was numbered. From any other
// occurrence of the marker on, the line is dropped up to its line end, as a
// numbering run drops it. Line ends and every other byte stay as they are.
std::string StripAnnotations(std::string_view text);

// The same in chunks of whole lines; a line longer than a chunk goes in pieces,
// each output a part of its input. A chunk without any comment is handed to
// the sink as its input itself. False when the sink stopped it.
bool StripAnnotationsInChunks(std::string_view text, const TextChunkSink& sink,
                              std::size_t chunkBytes = kTextChunkBytes);

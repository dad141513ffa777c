// Numbering a whole map on several threads. A first pass counts the line ends and the
// blocks of every chunk of lines; the numbering of a line depends only on the nesting
// level and the counters it starts with, so the second pass numbers several chunks at
// once, each from the counts it starts with.
#pragma once

#include "tools/numbering/NumberBrushes.h"

#include <cstddef>
#include <functional>
#include <string_view>

// Threads a numbering may use besides the caller's: a few less than the processor has.
unsigned NumberingHelpers();

struct ParallelNumbering {
  // Input per chunk of whole lines. A line longer than this is a chunk of its own, numbered
  // on the caller's thread in pieces of this size.
  std::size_t chunkBytes = std::size_t(512) << 10;
  // Threads besides the caller's; 0 numbers on the caller's thread alone.
  unsigned helpers = NumberingHelpers();
  // Told, from any thread, once a pass is done with [begin, end): its pages may go. Every
  // byte is told of by the end of each pass.
  std::function<void(std::size_t begin, std::size_t end)> read;
  // Counts the chunks numbered a second time on the caller's thread because the counts the
  // first pass found for them were not those the chunk before ended with (none, unless the
  // passes disagree).
  std::size_t* renumbered = nullptr;
};

// The text numbered as NumberBrushesInChunks numbers it with long lines split and the line
// ends in the style most of the text's have (LineEndCounter::Style). The sink is called on
// the caller's thread, in the order of the text. False when the sink stopped it.
bool NumberBrushesInParallel(std::string_view text, const TextChunkSink& sink, const ParallelNumbering& how = {});

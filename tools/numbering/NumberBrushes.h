// Number Brushes: writes a numbered comment after the opening brace of every
// entity and brush of a map, after removing the comments of an earlier run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The lines of a text as the text tools see them. Line i is LineContent(i)
// followed by CR LF, except the last line, which has no line end. The view
// returned must stay valid until the next call.
class NumberingLineSource {
 public:
  virtual ~NumberingLineSource() = default;
  virtual std::size_t LineCount() const = 0;  // at least 1
  virtual std::string_view LineContent(std::size_t index) const = 0;
};

// Called before line index (0-based) of count lines is processed.
using NumberingProgress = std::function<void(std::size_t index, std::size_t count)>;

// The numbered text: the processed lines joined in order. A line that held an
// old comment ends with a single LF; every other line but the last keeps its
// CR LF. Lines of any length are processed whole.
std::string NumberBrushes(const NumberingLineSource& lines, const NumberingProgress& progress = {});

// The same over a whole text, split at CR LF, LF and lone CR.
std::string NumberBrushes(std::string_view text, const NumberingProgress& progress = {});

// A block that the numbering counts: an opening brace followed by whitespace.
struct NumberedBlock {
  enum class Label { Entity, Brush, None };
  Label label;          // the comment written after its brace (None: a block inside a brush)
  std::int64_t entity;  // Entity: its number; Brush: the number of the entity it belongs to
  std::int64_t brush;   // Brush: its number within the entity
  std::int64_t level;   // the nesting level it opens: 1 for an entity, 2 for a brush
  std::size_t offset;   // of its opening brace in the text
  std::size_t line;     // 0-based line of the brace (lines end at CR LF, LF and lone CR)
  std::size_t column;   // 0-based byte of the brace in its line
};

// Told of every block as the numbering meets it, in the order of the text.
class NumberingObserver {
 public:
  virtual ~NumberingObserver() = default;
  virtual void BlockOpened(const NumberedBlock& block) = 0;
  // A closing brace at offset, met at the nesting level given.
  virtual void BlockClosed(std::int64_t level, std::size_t offset) = 0;
};

// Receives one chunk of output text and the input it came from (whole lines, or
// a piece of a line longer than a chunk); false stops the work. The views are
// valid during the call only.
using TextChunkSink = std::function<bool(std::string_view output, std::string_view input)>;

inline constexpr std::size_t kTextChunkBytes = std::size_t(4) << 20;

struct ChunkedNumbering {
  // Every line end of the numbered text ("\r\n", "\n" or "\r"): the text is
  // the one NumberBrushes gives with its line ends joined in this style.
  std::string_view lineEnd = "\r\n";
  // About this much input per chunk; a longer line makes a longer chunk.
  std::size_t chunkBytes = kTextChunkBytes;
  // A line longer than chunkBytes comes in pieces of chunkBytes instead, so
  // that the buffer stays small: a piece's output is then what can be
  // written so far, and the rest comes with a later piece.
  bool splitLongLines = false;
  // Called before each chunk with the index of its first line and the line count.
  NumberingProgress progress;
  NumberingObserver* observer = nullptr;
};

// Numbers text in chunks of whole lines, each written into one buffer that
// is reused for the next. False when the sink stopped it.
bool NumberBrushesInChunks(std::string_view text, const TextChunkSink& sink, const ChunkedNumbering& how = {});

// The input end of the chunk of whole lines that starts at begin: after the
// last line end within about chunkBytes, or after the first line end beyond,
// or the end of the text.
std::size_t WholeLinesChunkEnd(std::string_view text, std::size_t begin, std::size_t chunkBytes);

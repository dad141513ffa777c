// Number Brushes: writes a numbered comment after the opening brace of every
// entity and brush of a map, after removing the comments of an earlier run.
#pragma once

#include <cstddef>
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

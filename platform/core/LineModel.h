// The line model of a map: its bytes split into lines, its line-end style, the lines as the
// text tools read them, and text joined back with one line-end style. No decoding: every
// byte value, NUL included, passes through unchanged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace linemodel {

enum class LineEnd { CRLF, LF, CR };

// A line's content is [begin, begin + length); endLength is 0, 1 or 2 (the last line: 0).
struct LineSpan {
  std::size_t begin;
  std::size_t length;
  std::size_t endLength;
};

// Lines split at CR LF, LF and lone CR. Always at least one line; text ending in a line end
// has an empty last line ("a\n" -> "a", "").
std::vector<LineSpan> SplitLines(std::string_view bytes);

// The most frequent of CR LF, LF and lone CR; ties: CR LF, then LF; no line end at all: CR LF.
LineEnd DetectLineEnd(std::string_view bytes);

// "\r\n", "\n", "\r".
std::string_view LineEndChars(LineEnd style);

// Every CR LF, LF and lone CR of text replaced by style's characters; all other bytes unchanged.
std::string JoinLines(std::string_view text, LineEnd style);

// The lines as the text tools receive them: line i's content, and every line but the last
// followed by CR LF.
std::string LineForTools(std::string_view bytes, const LineSpan& span, bool isLast);

// The number of lines SplitLines gives, without building them.
std::size_t CountLines(std::string_view bytes);

// Walks the lines of a text one by one, as SplitLines splits them.
class LineCursor {
 public:
  explicit LineCursor(std::string_view bytes) : bytes_(bytes) {}
  // The next line; false once every line was given.
  bool Next(LineSpan& span);

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
  std::size_t nextCr_ = 0;   // position of the next CR at or after pos_, or npos; valid once cached
  std::size_t nextLf_ = 0;
  bool crCached_ = false;
  bool lfCached_ = false;
  bool done_ = false;
};

}  // namespace linemodel

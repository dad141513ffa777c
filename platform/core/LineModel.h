// Lines of a map as bytes: splitting, line-end detection and joining.
// No decoding happens here: every byte value, NUL included, passes through.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace linemodel {

enum class LineEnd { CRLF, LF, CR };

// Length of the line end at e (which holds CR or LF): 2 for CR LF, else 1.
inline std::size_t LineEndLength(const char* e, const char* end) {
  return (*e == '\r' && e + 1 < end && e[1] == '\n') ? 2 : 1;
}

// One line of a buffer: its content is [begin, begin + length); it is
// followed by endLength (0, 1 or 2) line-end bytes.
struct LineSpan {
  std::size_t begin;
  std::size_t length;
  std::size_t endLength;
};

// Lines split at CR LF, LF and lone CR. Always at least one line; text ending
// in a line end has an empty last line ("a\n" -> "a", "").
std::vector<LineSpan> SplitLines(std::string_view bytes);

// The most frequent of CR LF, LF and lone CR; ties: CR LF, then LF; no line
// end at all: CR LF.
LineEnd DetectLineEnd(std::string_view bytes);

// DetectLineEnd over a text given in consecutive pieces (a CR LF may be
// split between two of them).
class LineEndCounter {
 public:
  void Count(std::string_view piece);
  // Adds the counts of the text that follows this one, counted on its own
  // (pieces of one text counted at the same time, one counter each).
  void Append(const LineEndCounter& following);
  LineEnd Style() const;
  // Lines of the text counted so far (one more than its line ends).
  std::size_t LineCount() const { return 1 + m_cr + m_lf - m_crlf; }

 private:
  std::size_t m_cr = 0;    // CR bytes
  std::size_t m_lf = 0;    // LF bytes
  std::size_t m_crlf = 0;  // CR directly followed by LF
  bool m_lastWasCr = false;
  bool m_counted = false;     // a byte was counted
  bool m_firstWasLf = false;  // the first byte counted
};

// "\r\n", "\n" or "\r".
std::string_view LineEndChars(LineEnd style);

// Every CR LF, LF and lone CR of text replaced by style's characters; all
// other bytes unchanged.
std::string JoinLines(std::string_view text, LineEnd style);

// A line as the text tools receive it: its content, followed by CR LF unless
// it is the last line.
std::string LineForTools(std::string_view bytes, const LineSpan& span, bool isLast);

}  // namespace linemodel

// The numbering state machine behind every Number Brushes entry point: it is
// fed whole lines (or one line at a time) and writes the numbered text.
#pragma once

#include "platform/core/LineModel.h"
#include "tools/numbering/ByteScan.h"
#include "tools/numbering/NumberBrushes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace numbering_detail {

// The nesting level and the counters of each level: all that the numbering carries from
// one line to the next.
struct BlockCount {
  std::int64_t level = 0;
  std::int64_t counters[4] = {0, 0, 0, 0};  // levels 0 to 3; those of other levels are not kept
  bool operator==(const BlockCount&) const = default;

  // A block opens: the level rises, and the new level's count with it.
  void Opened() {
    ++level;
    if (level >= 0 && level <= 3) ++counters[level];
  }
  // A block closes: the count of the level inside it starts again.
  void Closed() {
    if (level + 1 >= 0 && level + 1 <= 3) counters[level + 1] = 0;
    --level;
  }
};

// The line ends the numbering writes: after an ordinary line and after a
// line that held an old comment.
struct LineEnds {
  std::string_view normal = "\r\n";
  std::string_view cut = "\n";
};

// The numbering state of one run and the rules that move it. Text is fed
// one or more whole lines at a time; the output has the lines as the text
// tools see them: the normal line end after every line but the last, the cut
// line end after a line that held an old comment.
class Numberer {
 public:
  explicit Numberer(std::string& out, LineEnds ends = {})
      : m_out(out),
        m_ends(ends),
        m_style(ends.normal == "\r\n" ? linemodel::LineEnd::CRLF
                : ends.normal == "\n" ? linemodel::LineEnd::LF
                                      : linemodel::LineEnd::CR) {}

  // Calls progress before each line after the first, with the line count.
  void ReportLines(const NumberingProgress* progress, std::size_t lineCount) {
    m_progress = progress;
    m_lineCount = lineCount;
  }
  // Tells observer of every block; offsets count from base, the first byte
  // of the whole text.
  void ReportBlocks(NumberingObserver* observer, const char* base) {
    m_observer = observer;
    m_base = base;
  }

  // Starts a new line (or, with continuesLine, goes on with the current one)
  // and processes text, whose CR LF, LF and lone CR end lines; the text after
  // its last line end continues the current line. A line may be fed in
  // pieces cut anywhere but inside a CR LF.
  void Feed(std::string_view text, bool continuesLine = false);
  // The bytes after the text fed, up to end, may be looked at (the rest of a
  // line fed in pieces): a piece then gives the same as its whole line.
  void LookAheadUpTo(const char* end) { m_textEnd = end; }
  // How many bytes at the end of the output may still get comments put in
  // front of them before the line ends: they must stay in the output.
  std::size_t HeldBack() const;
  // A line end follows what was fed.
  void EndLine() { FinishLine(true); }
  // The text ends with what was fed.
  void Finish() { FinishLine(false); }

  // The 0-based index of the line being processed.
  std::size_t LineIndex() const { return m_lineIndex; }

  // The counts between two lines: a text cut at a line start is numbered by two numberers
  // as by one when the second starts from the first one's counts.
  BlockCount Blocks() const { return m_blocks; }
  void StartFrom(const BlockCount& blocks) { m_blocks = blocks; }

 private:
  enum class Mode { Code, Quote, Comment, Cut };

  // Where Feed stands in its text.
  struct Cursor {
    const char* p;
    const char* end;
    const char* look;      // bytes up to here may be looked at
    const char* copyFrom;  // bytes from here up to p pass unchanged, copied in one piece when needed
  };

  void StartLine(const char* begin) {
    m_lineStart = begin;
    m_lineTextEnd = begin;
    m_mode = Mode::Code;
    m_pending.clear();
    m_commentAtTextEnd = 0;
  }
  void FinishLine(bool lineEnd);
  void EndOfLineReached() {
    if (++m_lineIndex < m_lineCount && m_progress) (*m_progress)(m_lineIndex, m_lineCount);
  }

  void Flush(Cursor& c, const char* upTo);
  void SkipPlainText(Cursor& c);
  bool SkipCutLine(Cursor& c);
  bool TakeByteAfterBrace(Cursor& c);
  void CutAtMarker(Cursor& c);
  bool PassLineEnd(Cursor& c);
  void TakeLineEnd(Cursor& c);
  void TakeSpecialByte(Cursor& c);

  void CloseBlock(const char* brace);
  void OpenBlock(std::string& dst);

  std::string& m_out;
  const LineEnds m_ends;
  const linemodel::LineEnd m_style;  // of m_ends.normal
  const PlainRunner m_runPlain = FastestPlainRunner();
  const NumberingProgress* m_progress = nullptr;
  std::size_t m_lineCount = 0;
  std::size_t m_lineIndex = 0;
  NumberingObserver* m_observer = nullptr;
  const char* m_base = nullptr;
  const char* m_textEnd = nullptr;

  BlockCount m_blocks;
  bool m_braceOpen = false;
  const char* m_braceAt = nullptr;  // the opening brace that set m_braceOpen

  // The current line.
  Mode m_mode = Mode::Code;
  const char* m_lineStart = nullptr;    // its first byte in the input
  const char* m_lineTextEnd = nullptr;  // the end of its text (before a line end or an old comment)
  std::string m_pending;                // comments of one-line blocks, written after the line's text
  std::size_t m_commentAtTextEnd = 0;   // length of the comment written right after the line's text
};

// Numbers the lines of [begin, end) of text as NumberBrushesInChunks numbers the whole text,
// from the counts in blocks, which it leaves at the counts after the span: begin starts a
// line, and end too unless it is the text's end. out is the buffer the chunks are written
// in. False when the sink stopped it.
bool NumberSpan(std::string_view text, std::size_t begin, std::size_t end, BlockCount& blocks,
                const TextChunkSink& sink, const ChunkedNumbering& how, std::string& out);

}  // namespace numbering_detail

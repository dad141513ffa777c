#include "tools/numbering/Numberer.h"

#include "tools/numbering/Annotations.h"
#include "tools/numbering/ByteScan.h"

namespace numbering_detail {

// The steps below are compiled into Feed itself: they run for nearly every
// brace and line.
__attribute__((flatten)) void Numberer::Feed(std::string_view text, bool continuesLine) {
  const char* const end = text.data() + text.size();
  Cursor c{text.data(), end, m_textEnd && m_textEnd > end ? m_textEnd : end, text.data()};
  if (!continuesLine) StartLine(c.p);
  while (c.p < c.end) {
    if (m_mode == Mode::Cut) {
      if (!SkipCutLine(c)) break;
      continue;
    }
    if (m_braceOpen && TakeByteAfterBrace(c)) continue;
    if (m_mode != Mode::Comment && !m_braceOpen && m_pending.empty() && !m_progress) SkipPlainText(c);
    // Every slash is looked at: an old comment cuts the line wherever it stands.
    switch (m_mode) {
      case Mode::Code:
        c.p = FindAny<'{', '}', '"', '/', '\r', '\n'>(c.p, c.end);
        // Runs of lines with nothing to change go by without the steps below.
        while (c.p != c.end && IsLineEnd(*c.p) && PassLineEnd(c))
          c.p = FindAny<'{', '}', '"', '/', '\r', '\n'>(c.p, c.end);
        break;
      case Mode::Quote: c.p = FindAny<'"', '/', '\r', '\n'>(c.p, c.end); break;
      default: c.p = FindAny<'/', '\r', '\n'>(c.p, c.end); break;
    }
    if (c.p == c.end) break;
    if (IsLineEnd(*c.p))
      TakeLineEnd(c);
    else if (*c.p == '/' && MarkerAt(c.p, c.look))
      CutAtMarker(c);
    else
      TakeSpecialByte(c);
  }
  if (m_mode != Mode::Cut) {
    Flush(c, c.end);
    m_lineTextEnd = c.end;
  }
}

// Runs of text with no brace, no "//" but in comments without an old one,
// and only line ends in the output's style pass unchanged: their lines and quotes are counted, and they stay in
// the copied run. Stops at the first byte that needs the steps of Feed, or
// near the end of the text.
void Numberer::SkipPlainText(Cursor& c) {
  const PlainRun run = m_runPlain(c.p, c.end, m_style, m_mode == Mode::Quote);
  if (run.lineEnds) {
    m_lineIndex += run.lineEnds;
    StartLine(run.lastLine);
  }
  // A run that stops at the line end of a comment leaves the line as plain code would:
  // the line end is all that is left of it.
  m_mode = run.quoted ? Mode::Quote : Mode::Code;
  c.p = run.stop;
}

std::size_t Numberer::HeldBack() const {
  if (m_pending.empty()) return 0;
  std::size_t trailing = 0;
  for (const char* q = m_lineTextEnd; q > m_lineStart && IsWhitespace(static_cast<unsigned char>(q[-1])); --q)
    ++trailing;
  return trailing + m_commentAtTextEnd;
}

void Numberer::Flush(Cursor& c, const char* upTo) {
  m_out.append(c.copyFrom, static_cast<std::size_t>(upTo - c.copyFrom));
  c.copyFrom = upTo;
}

// In a line cut at an old comment: the rest of the line, its line end
// included, becomes the cut line end. False when the text ends first.
bool Numberer::SkipCutLine(Cursor& c) {
  c.p = FindAny<'\r', '\n'>(c.p, c.end);
  if (c.p == c.end) return false;
  c.p += LineEndLength(c.p, c.end);
  c.copyFrom = c.p;
  FinishLine(true);
  StartLine(c.p);
  return true;
}

// The byte after an opening brace decides whether the brace opens a block.
// True when the byte is a brace and has been taken; any other byte is left
// for the scan.
bool Numberer::TakeByteAfterBrace(Cursor& c) {
  const char b = *c.p;
  if (b == '{') {
    m_braceAt = c.p++;
    return true;
  }
  if (b == '}') {
    CloseBlock(c.p++);
    return true;
  }
  if (IsLineEnd(b)) return false;                       // the line end opens the block when the line is finished
  if (b == '/' && MarkerAt(c.p, c.look)) return false;  // so does the cut at the old comment
  m_braceOpen = false;
  if (!IsWhitespace(static_cast<unsigned char>(b))) return false;
  const char* q = c.p;
  while (q < c.look && IsWhitespace(static_cast<unsigned char>(*q)) && !IsLineEnd(*q)) ++q;
  if (q == c.look || IsLineEnd(*q) || MarkerAt(q, c.look)) {
    // Only whitespace up to the line end: the comment follows the brace.
    Flush(c, c.p);
    const std::size_t before = m_out.size();
    OpenBlock(m_out);
    m_commentAtTextEnd = m_out.size() - before;
  } else {
    // More text follows: the comment goes after it, so that the next run's
    // strip does not take that text with it.
    OpenBlock(m_pending);
  }
  return false;
}

// The line's text ends at an old comment; the rest of it is dropped.
void Numberer::CutAtMarker(Cursor& c) {
  Flush(c, c.p);
  m_lineTextEnd = c.p;
  m_mode = Mode::Cut;
}

// A line end that stays as it is after a line with nothing to add: passed
// over, and true. False leaves it to TakeLineEnd.
bool Numberer::PassLineEnd(Cursor& c) {
  if (m_braceOpen || !m_pending.empty()) return false;
  const std::size_t length = LineEndLength(c.p, c.end);
  if (length != m_ends.normal.size() || (length == 1 && *c.p != m_ends.normal[0])) return false;
  c.p += length;
  EndOfLineReached();
  StartLine(c.p);
  return true;
}

void Numberer::TakeLineEnd(Cursor& c) {
  m_lineTextEnd = c.p;
  const std::size_t length = LineEndLength(c.p, c.end);
  if (!m_braceOpen && m_pending.empty()) {
    // Nothing to add: a line end already in the output's style stays in the
    // copied run, any other is replaced. (Two bytes are always CR LF, and
    // so is a line-end style of two.)
    if (length != m_ends.normal.size() || (length == 1 && *c.p != m_ends.normal[0])) {
      Flush(c, c.p);
      m_out.append(m_ends.normal);
      c.copyFrom = c.p + length;
    }
    c.p += length;
    EndOfLineReached();
  } else {
    Flush(c, c.p);
    c.p += length;
    c.copyFrom = c.p;
    FinishLine(true);
  }
  StartLine(c.p);
}

// A brace, a quote or a slash that starts no old comment.
void Numberer::TakeSpecialByte(Cursor& c) {
  const char b = *c.p++;
  if (b == '/') {
    if (m_mode == Mode::Code && c.p < c.look && *c.p == '/')
      m_mode = Mode::Comment;  // braces up to the line end are plain bytes
  } else if (m_mode == Mode::Quote) {
    m_mode = Mode::Code;  // the closing quote
  } else if (b == '{') {
    m_braceOpen = true;
    m_braceAt = c.p - 1;
  } else if (b == '}') {
    CloseBlock(c.p - 1);
  } else if (b == '"') {
    m_mode = Mode::Quote;
  }
}

void Numberer::FinishLine(bool lineEnd) {
  const bool cut = m_mode == Mode::Cut;
  if (!m_pending.empty()) {
    std::size_t trailing = 0;
    for (const char* q = m_lineTextEnd; q > m_lineStart && IsWhitespace(static_cast<unsigned char>(q[-1])); --q)
      ++trailing;
    m_out.insert(m_out.size() - trailing - m_commentAtTextEnd, m_pending);
  }
  if (lineEnd || cut) {
    if (m_braceOpen) {
      // The line end is whitespace after a brace at the end of the text.
      m_braceOpen = false;
      OpenBlock(m_out);
    }
    m_out.append(cut ? m_ends.cut : m_ends.normal);
  }
  if (lineEnd) EndOfLineReached();
}

void Numberer::CloseBlock(const char* brace) {
  if (m_observer) m_observer->BlockClosed(m_blocks.level, static_cast<std::size_t>(brace - m_base));
  m_blocks.Closed();
}

// An opening brace followed by whitespace: raises the level, writes the
// block's comment to dst (none inside a brush) and counts the block.
void Numberer::OpenBlock(std::string& dst) {
  // Labelled with the counts from before the block.
  const std::int64_t level = m_blocks.level + 1;
  const std::int64_t* const counters = m_blocks.counters;
  NumberedBlock block{NumberedBlock::Label::None, 0, 0, level, 0, 0, 0};
  if (level == 1) {
    block.label = NumberedBlock::Label::Entity;
    block.entity = counters[1];
    dst.push_back(' ');
    annotations::AppendEntityPattern(dst, block.entity);
  } else if (level < 3) {
    block.label = NumberedBlock::Label::Brush;
    block.entity = counters[1] - 1;
    block.brush = counters[2];
    dst.push_back(' ');
    annotations::AppendBrushPattern(dst, block.entity, block.brush);
  }
  if (m_observer) {
    block.offset = static_cast<std::size_t>(m_braceAt - m_base);
    block.line = m_lineIndex;
    block.column = static_cast<std::size_t>(m_braceAt - m_lineStart);
    m_observer->BlockOpened(block);
  }
  m_blocks.Opened();
}

}  // namespace numbering_detail

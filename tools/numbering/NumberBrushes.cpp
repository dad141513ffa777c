#include "tools/numbering/NumberBrushes.h"

#include "tools/numbering/Annotations.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define GLYNDORA_HAVE_SSE2 1
#endif

namespace {

bool IsWhitespace(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The first byte in [p, limit) equal to one of Cs, or limit. Sixteen bytes
// at a time where the processor allows it.
template <char... Cs>
const char* FindAny(const char* p, const char* limit) {
#ifdef GLYNDORA_HAVE_SSE2
  while (limit - p >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i hits = _mm_setzero_si128();
    ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(Cs)))), ...);
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
    if (mask) return p + std::countr_zero(mask);
    p += 16;
  }
#endif
  for (; p < limit; ++p) {
    if (((*p == Cs) || ...)) return p;
  }
  return limit;
}

// The first old comment in [p, end), or end.
const char* FindMarker(const char* p, const char* end) {
  const std::string_view rest(p, static_cast<std::size_t>(end - p));
  const std::size_t at = rest.find(annotations::kMarker);
  return at == std::string_view::npos ? end : p + at;
}

// Length of the line end at p (CR or LF): 2 for CR LF, else 1.
std::size_t LineEndLength(const char* p, const char* end) {
  return (*p == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
}

std::size_t CountLines(std::string_view text) {
  std::size_t lines = 1;
  const char* p = text.data();
  const char* const end = p + text.size();
  while ((p = FindAny<'\r', '\n'>(p, end)) != end) {
    p += LineEndLength(p, end);
    ++lines;
  }
  return lines;
}

// The numbering state of one run and the rules that move it. Text is fed
// one or more whole lines at a time; the output has the lines as the text
// tools see them: CR LF after every line but the last, a single LF after a
// line that held an old comment.
class Numberer {
 public:
  Numberer(std::string& out, const NumberingProgress* progress, std::size_t lineCount)
      : m_out(out), m_progress(progress), m_lineCount(lineCount) {}

  // Starts a new line and processes text, whose CR LF, LF and lone CR end
  // lines; the text after its last line end continues the current line.
  void Feed(std::string_view text);
  // A line end follows what was fed.
  void EndLine() { FinishLine(true); }
  // The text ends with what was fed.
  void Finish() { FinishLine(false); }

 private:
  enum class Mode { Code, Quote, Comment, Cut };

  void FinishLine(bool lineEnd);
  void StartLine(const char* begin);

  // Reports the line that follows a line end.
  void EndOfLineReached() {
    if (m_progress && ++m_lineIndex < m_lineCount) (*m_progress)(m_lineIndex, m_lineCount);
  }

  void CloseBlock() {
    SetCounter(m_level + 1, 0);
    --m_level;
  }

  // An opening brace followed by whitespace: raises the level, writes the
  // block's comment to dst (none inside a brush) and counts the block.
  void OpenBlock(std::string& dst) {
    ++m_level;
    if (m_level == 1) {
      dst.push_back(' ');
      annotations::AppendEntityPattern(dst, m_counters[1]);
    } else if (m_level < 3) {
      dst.push_back(' ');
      annotations::AppendBrushPattern(dst, m_counters[1] - 1, m_counters[2]);
    }
    if (m_level >= 0 && m_level <= 3) ++m_counters[m_level];
  }

  // Counters exist for levels 0 to 3; updates of any other level are dropped.
  void SetCounter(std::int64_t level, std::int64_t value) {
    if (level >= 0 && level <= 3) m_counters[level] = value;
  }

  std::string& m_out;
  const NumberingProgress* m_progress;
  const std::size_t m_lineCount;
  std::size_t m_lineIndex = 0;

  std::int64_t m_level = 0;
  std::int64_t m_counters[4] = {0, 0, 0, 0};
  bool m_braceOpen = false;

  // The current line.
  Mode m_mode = Mode::Code;
  const char* m_lineStart = nullptr;    // its first byte in the input
  const char* m_lineTextEnd = nullptr;  // the end of its text (before a line end or an old comment)
  std::string m_pending;                // comments of one-line blocks, written after the line's text
  std::size_t m_commentAtTextEnd = 0;   // length of the comment written right after the line's text
};

void Numberer::StartLine(const char* begin) {
  m_lineStart = begin;
  m_lineTextEnd = begin;
  m_mode = Mode::Code;
  m_pending.clear();
  m_commentAtTextEnd = 0;
}

void Numberer::Feed(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  // Bytes from copyFrom up to p pass unchanged and are copied in one piece
  // when something else has to be written.
  const char* copyFrom = p;
  const auto flush = [&](const char* upTo) {
    m_out.append(copyFrom, static_cast<std::size_t>(upTo - copyFrom));
    copyFrom = upTo;
  };
  StartLine(p);
  const char* marker = FindMarker(p, end);
  while (p < end) {
    if (m_mode == Mode::Cut) {
      // The rest of the line, its line end included, becomes one LF.
      p = FindAny<'\r', '\n'>(p, end);
      if (p == end) break;
      p += LineEndLength(p, end);
      copyFrom = p;
      FinishLine(true);
      StartLine(p);
      marker = FindMarker(p, end);
      continue;
    }
    if (m_braceOpen && p != marker) {
      const char b = *p;
      if (b == '{') {
        ++p;
        continue;
      }
      if (b == '}') {
        CloseBlock();
        ++p;
        continue;
      }
      if (!IsLineEnd(b)) {
        m_braceOpen = false;
        if (IsWhitespace(static_cast<unsigned char>(b))) {
          const char* q = p;
          while (q < marker && IsWhitespace(static_cast<unsigned char>(*q)) && !IsLineEnd(*q)) ++q;
          if (q == marker || IsLineEnd(*q)) {
            // Only whitespace up to the line end: the comment follows the brace.
            flush(p);
            const std::size_t before = m_out.size();
            OpenBlock(m_out);
            m_commentAtTextEnd = m_out.size() - before;
          } else {
            // More text follows: the comment goes after it, so that the
            // next run's strip does not take that text with it.
            OpenBlock(m_pending);
          }
        }
        // b itself is handled by the scan below.
      }
    }
    const char* const limit = marker < end ? marker : end;
    switch (m_mode) {
      case Mode::Code: p = FindAny<'{', '}', '"', '/', '\r', '\n'>(p, limit); break;
      case Mode::Quote: p = FindAny<'"', '\r', '\n'>(p, limit); break;
      default: p = FindAny<'\r', '\n'>(p, limit); break;
    }
    if (p == end) break;
    if (p == marker) {
      flush(p);
      m_lineTextEnd = p;
      m_mode = Mode::Cut;
      continue;
    }
    const char c = *p;
    if (IsLineEnd(c)) {
      m_lineTextEnd = p;
      const std::size_t length = LineEndLength(p, end);
      if (!m_braceOpen && m_pending.empty()) {
        // Nothing to add: CR LF stays as it is, LF or CR becomes CR LF.
        if (length == 1) {
          flush(p);
          m_out.push_back('\r');
          m_out.push_back('\n');
          copyFrom = p + 1;
        }
        p += length;
        EndOfLineReached();
      } else {
        flush(p);
        p += length;
        copyFrom = p;
        FinishLine(true);
      }
      StartLine(p);
      continue;
    }
    ++p;
    if (m_mode == Mode::Quote) {
      m_mode = Mode::Code;  // the closing quote
    } else if (c == '{') {
      m_braceOpen = true;
    } else if (c == '}') {
      CloseBlock();
    } else if (c == '"') {
      m_mode = Mode::Quote;
    } else if (p < limit && *p == '/') {
      m_mode = Mode::Comment;  // braces up to the line end are plain bytes
    }
  }
  if (m_mode != Mode::Cut) {
    flush(end);
    m_lineTextEnd = end;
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
    m_out.append(cut ? std::string_view("\n") : std::string_view("\r\n"));
  }
  if (lineEnd) EndOfLineReached();
}

std::size_t ExpectedSize(std::size_t bytes) { return bytes + bytes / 16 + 64; }

}  // namespace

std::string NumberBrushes(const NumberingLineSource& lines, const NumberingProgress& progress) {
  const std::size_t count = lines.LineCount();
  std::string out;
  Numberer numberer(out, nullptr, count);
  for (std::size_t i = 0; i < count; ++i) {
    if (progress) progress(i, count);
    numberer.Feed(lines.LineContent(i));
    if (i + 1 < count)
      numberer.EndLine();
    else
      numberer.Finish();
  }
  return out;
}

std::string NumberBrushes(std::string_view text, const NumberingProgress& progress) {
  std::string out;
  out.reserve(ExpectedSize(text.size()));
  const NumberingProgress* report = progress ? &progress : nullptr;
  const std::size_t count = report ? CountLines(text) : 0;
  if (report) progress(0, count);
  Numberer numberer(out, report, count);
  numberer.Feed(text);
  numberer.Finish();
  return out;
}

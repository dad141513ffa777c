#include "platform/editor/LongLines.h"

#include <Qsci/qsciscintillabase.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/core/LineModel.h"
#include "platform/editor/Utf8Validity.h"

namespace longlines {

namespace {

using Sci = QsciScintillaBase;

// Pieces hold up to this many bytes, the most whose widths the editor keeps.
constexpr std::size_t kPieceBytes = kCachedRun - 1;
// Pieces end at a word's end once they are this long.
constexpr std::size_t kPieceLeast = 4;
constexpr unsigned kStyles = 7;
// How far past an edit its runs are looked at.
constexpr long kLookAhead = 4096;
constexpr char kAllBits = static_cast<char>(0xff);

long Send(const QsciScintillaBase& sci, unsigned int msg, unsigned long w = 0, long l = 0) {
  return sci.SendScintilla(msg, w, l);
}

long StyleAt(const QsciScintillaBase& sci, long pos) {
  return Send(sci, Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(pos));
}

bool HasStyles(const QsciScintillaBase& sci) {
  return (Send(sci, Sci::SCI_GETDOCUMENTOPTIONS) & Sci::SC_DOCUMENTOPTION_STYLES_NONE) == 0;
}

// The length of the longest line of bytes, counting its line end.
std::size_t LongestLine(std::string_view bytes) {
  const char* const end = bytes.data() + bytes.size();
  const char* line = bytes.data();
  std::size_t longest = 0;
  for (const char* p = line; p < end;) {
    if (*p != '\r' && *p != '\n') {
      ++p;
      continue;
    }
    p += linemodel::LineEndLength(p, end);
    longest = std::max(longest, static_cast<std::size_t>(p - line));
    line = p;
  }
  return std::max(longest, static_cast<std::size_t>(end - line));
}

// Where the piece starting at start ends: after the blanks that follow a word, once it holds
// kPieceLeast bytes, so that a map's pieces ("( 0 ", "128 ", "base/floor ") repeat and the
// editor measures each text once for the whole line (and pieces are not so short that a
// line has too many); at most kPieceBytes on, or at end, and back to the start of a
// character with utf8.
std::size_t PieceEnd(std::string_view text, std::size_t start, std::size_t end, bool utf8) {
  const std::size_t limit = std::min(end, start + kPieceBytes);
  auto blank = [&](std::size_t i) { return text[i] == ' ' || text[i] == '\t'; };
  std::size_t i = start;
  do {
    while (i < limit && !blank(i)) ++i;
    while (i < limit && blank(i)) ++i;
  } while (i < limit && i - start < kPieceLeast);
  while (utf8 && i < end && i > start && IsContinuationByte(text[i])) --i;
  return i > start ? i : limit;
}

// A style from the piece's text, unlike before and after.
char PieceStyle(const unsigned char* p, std::size_t begin, std::size_t end, char before, char after) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (std::size_t i = begin; i < end; ++i) hash = (hash ^ p[i]) * 16777619u;
  char style = static_cast<char>(1 + hash % kStyles);
  while (style == before || style == after) style = static_cast<char>(1 + style % kStyles);
  return style;
}

// Re-cuts the long runs of text, which starts at pos, and styles the changed ones.
void Restyle(QsciScintillaBase& sci, long pos, std::string_view text, char* styles, bool utf8, char before,
             char after) {
  const Span changed = CutLongRuns(text, styles, utf8, before, after);
  if (changed.end <= changed.begin) return;
  Send(sci, Sci::SCI_STARTSTYLING, static_cast<unsigned long>(pos + long(changed.begin)), kAllBits);
  sci.SendScintilla(Sci::SCI_SETSTYLINGEX, static_cast<uintptr_t>(changed.end - changed.begin), styles + changed.begin);
}

// Re-cuts the runs of the long line [lineStart, lineEnd) near from, where an edit may have
// changed them: from the start of the run holding the byte before from to kLookAhead bytes
// past from, and on to the end of the run reaching past that. A run is a piece of under 30
// bytes where the line is cut already, so these walks are short but for text never cut.
void RestyleNear(QsciScintillaBase& sci, long lineStart, long lineEnd, long from, bool utf8) {
  long begin = from;
  if (begin > lineStart) {
    const long style = StyleAt(sci, begin - 1);
    --begin;
    while (begin > lineStart && StyleAt(sci, begin - 1) == style) --begin;
  }
  long end = std::min(lineEnd, from + kLookAhead);
  if (end < lineEnd) {
    const long style = StyleAt(sci, end - 1);
    while (end < lineEnd && StyleAt(sci, end) == style) ++end;
  }
  const char before = begin > lineStart ? static_cast<char>(StyleAt(sci, begin - 1)) : kNoStyle;
  const char after = end < lineEnd ? static_cast<char>(StyleAt(sci, end)) : kNoStyle;
  const auto count = static_cast<std::size_t>(end - begin);
  // The text and its styles come as pairs of bytes.
  std::vector<char> pairs(2 * count + 2), text(count), styles(count);
  sci.SendScintilla(Sci::SCI_GETSTYLEDTEXT, begin, end, pairs.data());
  for (std::size_t i = 0; i < count; ++i) {
    text[i] = pairs[2 * i];
    styles[i] = pairs[2 * i + 1];
  }
  Restyle(sci, begin, std::string_view(text.data(), count), styles.data(), utf8, before, after);
}

// Re-cuts the long lines from where the styles end to the end of the line holding position,
// and moves the end of the styles there.
void StyleUpTo(QsciScintillaBase& sci, long position) {
  const long length = Send(sci, Sci::SCI_GETLENGTH);
  position = std::min(position, length);
  const long start = Send(sci, Sci::SCI_GETENDSTYLED);
  if (start >= position) return;
  if (!HasStyles(sci)) {
    Send(sci, Sci::SCI_STARTSTYLING, static_cast<unsigned long>(position), kAllBits);
    return;
  }
  const bool utf8 = Send(sci, Sci::SCI_GETCODEPAGE) == Sci::SC_CP_UTF8;
  const long lines = Send(sci, Sci::SCI_GETLINECOUNT);
  long reached = start;
  for (long line = Send(sci, Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
       line < lines && reached < position; ++line) {
    const long lineStart = Send(sci, Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineEnd =
        line + 1 < lines ? Send(sci, Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1)) : length;
    if (static_cast<std::size_t>(lineEnd - lineStart) >= kLongLine)
      RestyleNear(sci, lineStart, lineEnd, std::max(start, lineStart), utf8);
    reached = lineEnd;
  }
  Send(sci, Sci::SCI_STARTSTYLING, static_cast<unsigned long>(reached), kAllBits);
}

// The length of the line holding position, with its line end.
long LineLengthAt(const QsciScintillaBase& sci, long position) {
  const long line = Send(sci, Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
  return Send(sci, Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1)) -
         Send(sci, Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
}

// Whether the edit about to be made may leave a line of kLongLine bytes or more: length bytes
// inserted into the line at position, or deleted from there, joining the lines either side.
bool MayMakeLongLine(const QsciScintillaBase& sci, long position, bool insert, long length) {
  const long line = Send(sci, Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
  const long lineStart = Send(sci, Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  if (insert) return static_cast<std::size_t>(LineLengthAt(sci, position) + length) >= kLongLine;
  const long end = position + length;
  const long last = Send(sci, Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(end));
  const long after = Send(sci, Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(last + 1)) - end;
  return static_cast<std::size_t>(position - lineStart + after) >= kLongLine;
}

// Restyles after each edit, before the editor lays the line out again. While the whole text
// was styled before an edit, it is marked styled again after it: the editor then never asks
// for styles, which would make it compare every line it keeps laid out with the text.
class Styler : public QObject {
 public:
  static constexpr const char* kName = "longLineStyler";
  Styler(QsciScintillaBase& sci, std::function<void()> onLongLine)
      : QObject(&sci), m_sci(sci), m_onLongLine(std::move(onLongLine)) {
    setObjectName(QLatin1String(kName));
    connect(&sci, &Sci::SCN_STYLENEEDED, this, [this](int position) { StyleUpTo(m_sci, position); });
    connect(&sci, &Sci::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int length, int, int, int, int, int, int) {
              Modified(position, type, length);
            });
  }

  // Looks for a long line in a document without style bytes once the edits in hand are done:
  // from the event loop, ahead of the paint it would make slow.
  void CheckForLongLine() {
    if (m_bCheckQueued) return;
    m_bCheckQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          m_bCheckQueued = false;
          if (HasStyles(m_sci) || !m_onLongLine) return;
          const long length = Send(m_sci, Sci::SCI_GETLENGTH);
          const auto* p = static_cast<const char*>(m_sci.SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
          if (p != nullptr && LongLineLength(std::string_view(p, static_cast<std::size_t>(length))) > 0) m_onLongLine();
        },
        Qt::QueuedConnection);
  }

 private:
  void Modified(long position, int type, long length) {
    const bool insert = (type & Sci::SC_MOD_BEFOREINSERT) != 0;
    if (insert || (type & Sci::SC_MOD_BEFOREDELETE) != 0) {
      if (!HasStyles(m_sci)) {
        if (MayMakeLongLine(m_sci, position, insert, length)) CheckForLongLine();
        return;
      }
      m_bWasStyled = IsFullyStyled(m_sci);
      return;
    }
    if ((type & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT)) == 0) return;
    StyleAfterEdit(m_sci, (type & Sci::SC_MOD_INSERTTEXT) != 0 ? position + length : position, m_bWasStyled);
  }

  QsciScintillaBase& m_sci;
  std::function<void()> m_onLongLine;
  bool m_bWasStyled = false;
  bool m_bCheckQueued = false;
};

}  // namespace

std::size_t LongLineLength(std::string_view bytes) {
  // A line this long starts a stretch of kLongLine - 1 bytes without a line end. Each stretch
  // is looked at from its end back, where in a map of short lines a line end is a few bytes
  // away, and the next stretch starts after it: most of the map is never read.
  constexpr std::size_t kStretch = kLongLine - 1;
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  bool found = false;
  while (!found && static_cast<std::size_t>(end - p) >= kStretch) {
    const char* q = p + kStretch;
    while (q > p && q[-1] != '\n' && q[-1] != '\r') --q;
    found = q == p;
    p = q;
  }
  const std::size_t longest = found ? LongestLine(bytes) : 0;
  return longest >= kLongLine ? longest : 0;
}

Span CutLongRuns(std::string_view text, char* styles, bool utf8, char before, char after) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  Span changed{n, 0};
  std::size_t run = 0;
  while (run < n) {
    std::size_t runEnd = run + 1;
    while (runEnd < n && styles[runEnd] == styles[run]) ++runEnd;
    if (runEnd - run >= kCachedRun) {
      const char next = runEnd < n ? styles[runEnd] : after;
      char previous = run > 0 ? styles[run - 1] : before;
      for (std::size_t piece = run; piece < runEnd;) {
        const std::size_t pieceEnd = PieceEnd(text, piece, runEnd, utf8);
        const char style = PieceStyle(p, piece, pieceEnd, previous, pieceEnd == runEnd ? next : kNoStyle);
        std::memset(styles + piece, style, pieceEnd - piece);
        previous = style;
        piece = pieceEnd;
      }
      changed.begin = std::min(changed.begin, run);
      changed.end = runEnd;
    }
    run = runEnd;
  }
  if (changed.end == 0) changed.begin = 0;
  return changed;
}

unsigned long PositionCacheSize(std::size_t longestLine) {
  constexpr unsigned long kDefault = 1024;
  constexpr unsigned long kMost = 1ul << 20;  // 16 MB of slots
  if (longestLine < kLongLine) return kDefault;
  // Eight slots for each piece of the line: the cache has two places for each text, and
  // pieces whose places are taken push each other out on every layout.
  const std::size_t wanted = 8 * longestLine / kPieceBytes;
  unsigned long size = kDefault;
  while (size < wanted && size < kMost) size *= 2;
  return size;
}

void AttachStyler(QsciScintillaBase& sci, std::function<void()> onLongLine) { new Styler(sci, std::move(onLongLine)); }

bool IsFullyStyled(const QsciScintillaBase& sci) {
  return Send(sci, Sci::SCI_GETENDSTYLED) >= Send(sci, Sci::SCI_GETLENGTH);
}

void StyleAfterEdit(QsciScintillaBase& sci, long end, bool wasStyled) {
  if (!HasStyles(sci)) {
    // An edit made without notices (a whole text replaced, an undo) may have joined lines.
    auto* styler =
        dynamic_cast<Styler*>(sci.findChild<QObject*>(QLatin1String(Styler::kName), Qt::FindDirectChildrenOnly));
    if (styler != nullptr) styler->CheckForLongLine();
    return;
  }
  end = std::max(end, Send(sci, Sci::SCI_GETENDSTYLED));
  const long line = Send(sci, Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(end));
  StyleUpTo(sci, Send(sci, Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)) + 1);
  if (wasStyled) Send(sci, Sci::SCI_STARTSTYLING, static_cast<unsigned long>(Send(sci, Sci::SCI_GETLENGTH)), kAllBits);
}

unsigned long ModificationEvents(const QsciScintillaBase& sci) {
  const unsigned long before = Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE;
  if (!HasStyles(sci)) return before;
  return Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT | before;
}

void StyleLoadedText(QsciScintillaBase& sci, std::string_view bytes) {
  const long length = Send(sci, Sci::SCI_GETLENGTH);
  if (HasStyles(sci) && static_cast<std::size_t>(length) == bytes.size()) {
    const bool utf8 = Send(sci, Sci::SCI_GETCODEPAGE) == Sci::SC_CP_UTF8;
    std::vector<char> styles;
    std::size_t lineStart = 0;
    while (lineStart < bytes.size()) {
      const std::size_t lf = bytes.find('\n', lineStart);
      const std::size_t lineEnd = lf == std::string_view::npos ? bytes.size() : lf + 1;
      if (lineEnd - lineStart >= kLongLine) {
        styles.assign(lineEnd - lineStart, 0);
        Restyle(sci, static_cast<long>(lineStart), bytes.substr(lineStart, lineEnd - lineStart), styles.data(), utf8,
                kNoStyle, kNoStyle);
      }
      lineStart = lineEnd;
    }
  }
  Send(sci, Sci::SCI_STARTSTYLING, static_cast<unsigned long>(length), kAllBits);
}

}  // namespace longlines

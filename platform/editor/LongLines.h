// Very long lines kept fast to lay out. The editor measures a changed line whole, and keeps
// the widths of short pieces of text only, so a line of megabytes would be measured again on
// every key. A document with such a line gets style bytes, and its long lines are cut into
// pieces of under 30 bytes, each with a style unlike the next (all styles look the same): the
// editor then finds each piece's widths in its cache. Text typed into a piece keeps style 0
// until its run grows too long, so most keys change no style and the line is laid out once.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

class QsciScintillaBase;

namespace longlines {

// Lines at least this long are cut into pieces.
inline constexpr std::size_t kLongLine = 4096;
// The editor keeps the widths of text shorter than this.
inline constexpr std::size_t kCachedRun = 30;
// The style on neither side of a line.
inline constexpr char kNoStyle = 127;

// The length of the longest line of bytes, counting its line end (LF, CR or CR LF), when it
// is kLongLine bytes or longer; 0 when every line is shorter.
std::size_t LongLineLength(std::string_view bytes);

// Re-cuts every run of one style in text (styles[i] is text[i]'s) that is kCachedRun bytes
// or longer into pieces of styles 1 to 7, each unlike its neighbours, before and after being
// the styles either side of text; shorter runs keep their styles. With utf8, a character's
// bytes are never split. Returns the span of styles that changed, empty when none did.
struct Span {
  std::size_t begin = 0, end = 0;
};
Span CutLongRuns(std::string_view text, char* styles, bool utf8, char before, char after);

// How many widths the editor's cache should hold for lines of that length.
unsigned long PositionCacheSize(std::size_t longestLine);

// Keeps the long lines of the widget's document cut: after each edit, and wherever the
// editor asks for styles. A document without style bytes that gets a long line by an edit
// calls onLongLine from the event loop, before the line is painted, to be given them.
void AttachStyler(QsciScintillaBase& sci, std::function<void()> onLongLine);

// The modification notifications the widget's document needs for that: without style bytes,
// only those before a change.
unsigned long ModificationEvents(const QsciScintillaBase& sci);

// Whether the whole text is styled, as it is between edits; taken before an edit made with
// the notifications off, for StyleAfterEdit.
bool IsFullyStyled(const QsciScintillaBase& sci);

// Re-cuts the long lines from the first change to the line holding end after an edit, and
// marks the whole text styled again if it was before; without style bytes, looks for a long
// line the edit made.
void StyleAfterEdit(QsciScintillaBase& sci, long end, bool wasStyled);

// Cuts every long line of the text just loaded, bytes, and marks the whole text styled.
void StyleLoadedText(QsciScintillaBase& sci, std::string_view bytes);

}  // namespace longlines

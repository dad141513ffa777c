// Searching the rich-edit control's bytes.
#include <QChar>
#include <QString>
#include <algorithm>
#include <vector>

#include "platform/editor/ByteSearch.h"
#include "platform/editor/LongLines.h"
#include "platform/editor/Utf8Validity.h"
#include "platform/qt/RichEditImpl.h"

namespace {

bool IsLetterOrDigit(char32_t c) { return QChar::isLetterOrNumber(c); }

// The code point of the UTF-8 character that starts at text[pos].
char32_t DecodeAt(std::string_view text, std::size_t pos) {
  // Counts the lead byte and at most three continuation bytes, stopping at the end of the text.
  std::size_t n = 1;
  while (n < 4 && pos + n < text.size() && IsContinuationByte(text[pos + n])) ++n;
  const QList<uint> ucs4 = QString::fromUtf8(text.data() + pos, qsizetype(n)).toUcs4();
  return ucs4.isEmpty() ? U'\uFFFD' : char32_t(ucs4.front());
}

}  // namespace

// Whether the character at pos (or the one just before pos) is a letter or a digit.
bool CRichEditCtrl::IsWordByteAt(long pos, bool before) const {
  // Positions outside the text hold no letter, so both ends of the text count as word borders.
  const std::string_view text = GetBufferView();
  if (before) {
    if (pos <= 0) return false;
    --pos;
  }
  if (pos < 0 || static_cast<std::size_t>(pos) >= text.size()) return false;
  const auto byte = static_cast<unsigned char>(text[static_cast<std::size_t>(pos)]);
  if (byte < 0x80) return IsLetterOrDigit(byte);
  // Latin-1 byte values equal their Unicode code points, so the byte needs no decoding.
  if (GetCodePage() != CP_UTF8) return IsLetterOrDigit(byte);  // shown as Latin-1
  std::size_t start = static_cast<std::size_t>(pos);
  // From the last byte of the character before, steps back to its lead byte. With a two-byte
  // letter at 4 and 5 and pos 6, the search starts at 5 and stops at 4.
  if (before)
    while (start > 0 && static_cast<std::size_t>(pos) - start < 3 && IsContinuationByte(text[start])) --start;
  return IsLetterOrDigit(DecodeAt(text, start));
}

// The two ends are judged differently. A letter or digit right after the hit rejects it whatever
// the hit ends with: "a+" is no whole word in "a+b". At the start, both neighbours must be letters
// or digits to reject it, so "+a" is one in "x+a".
bool CRichEditCtrl::IsWholeWordHit(long start, long length) const {
  if (IsWordByteAt(start + length, false)) return false;
  return !(IsWordByteAt(start, false) && IsWordByteAt(start, true));
}

long CRichEditCtrl::FindBytes(std::string_view text, BOOL bMatchCase, BOOL bWholeWord, long nFrom, long nTo,
                              long* pnEnd) const {
  if (m_pImpl->sci.isNull() || text.empty()) return -1;
  return FindWith(SearchFor(text, bMatchCase), bWholeWord, nFrom, nTo, pnEnd);
}

// Made apart from the search itself so that ReplaceAll can use one object for all its hits.
ByteSearch CRichEditCtrl::SearchFor(std::string_view text, BOOL bMatchCase) const {
  return ByteSearch(text, bMatchCase != FALSE,
                    GetCodePage() == CP_UTF8 ? ByteSearch::Encoding::Utf8 : ByteSearch::Encoding::Latin1);
}

// The order of the clamped bounds gives the direction: nFrom above nTo searches backward, and
// equal bounds find nothing. The end is written to pnEnd only on a hit.
long CRichEditCtrl::FindWith(const ByteSearch& search, BOOL bWholeWord, long nFrom, long nTo, long* pnEnd) const {
  const std::string_view buffer = GetBufferView();
  const long length = static_cast<long>(buffer.size());
  nFrom = std::clamp(nFrom, 0L, length);
  nTo = std::clamp(nTo, 0L, length);
  const bool forward = nFrom <= nTo;
  for (;;) {
    if (forward ? nFrom >= nTo : nFrom <= nTo) return -1;
    std::size_t hitEnd = 0;
    const std::size_t found =
        forward ? search.Next(buffer, static_cast<std::size_t>(nFrom), static_cast<std::size_t>(nTo), &hitEnd)
                : search.Previous(buffer, static_cast<std::size_t>(nFrom), static_cast<std::size_t>(nTo), &hitEnd);
    if (found == ByteSearch::npos) return -1;
    const long hit = static_cast<long>(found);
    const long end = static_cast<long>(hitEnd);
    if (!bWholeWord || IsWholeWordHit(hit, end - hit)) {
      if (pnEnd != nullptr) *pnEnd = end;
      return hit;
    }
    // Not a whole word: go on past it. Backward, a search from p finds hits ending by p.
    const long next = forward ? hit + 1 : end - 1;
    // Each round must move towards nTo, or the loop would not end. Forward, a rejected hit at 7
    // continues from 8; backward, one ending at 12 continues from 11.
    if (forward ? next <= nFrom : next >= nFrom) return -1;
    nFrom = next;
  }
}

// Starts from the selection's far end in the direction of the search, so a hit just selected is
// not found again. The search stops at the end or start of the text without wrapping, and on a
// miss the selection stays as it is.
BOOL CRichEditCtrl::FindAndSelect(std::string_view text, BOOL bMatchCase, BOOL bWholeWord, bool forward) {
  long start = 0, end = 0;
  GetSel(start, end);
  long hitEnd = 0;
  const long hit = forward ? FindBytes(text, bMatchCase, bWholeWord, end, GetTextLength(), &hitEnd)
                           : FindBytes(text, bMatchCase, bWholeWord, start, 0, &hitEnd);
  if (hit < 0) return FALSE;
  SelectQuietly(hit, hitEnd);
  ShowRange(hit, hitEnd);
  return TRUE;
}

void CRichEditCtrl::ShowRange(long nStart, long nEnd) {
  const long line = Call(SciBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(nStart));
  const long first = Call(SciBase::SCI_GETFIRSTVISIBLELINE);
  const long onScreen = Call(SciBase::SCI_LINESONSCREEN);
  // No wrap: a line of the text is a line on screen.
  if (line < first || line >= first + onScreen)
    Call(SciBase::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(std::max(0L, line - onScreen / 2)));
  // The second argument is the position the component favours when the range does not fit, so the
  // start of the range stays in view.
  Call(SciBase::SCI_SCROLLRANGE, static_cast<unsigned long>(nEnd), nStart);
}

int CRichEditCtrl::ReplaceAll(std::string_view text, std::string_view replacement, BOOL bMatchCase, BOOL bWholeWord) {
  ScintillaWidget* sci = m_pImpl->sci.data();
  if (sci == nullptr || text.empty()) return 0;
  const long length = GetTextLength();
  const ByteSearch search = SearchFor(text, bMatchCase);
  // All hits are collected before anything changes, since their positions refer to the old text.
  std::vector<std::pair<long, long>> hits;
  for (long from = 0;;) {
    long end = 0;
    const long hit = FindWith(search, bWholeWord, from, length, &end);
    if (hit < 0) break;
    hits.emplace_back(hit, end);
    // Going on from the end of the hit keeps hits from overlapping: "aa" is found once in "aaa".
    // Replacement text is never searched.
    from = end;
  }
  if (hits.empty()) return 0;
  // One replacement from the first hit to the end of the last: one step to undo.
  const std::string_view old = GetBufferView();
  const long spanStart = hits.front().first;
  const long spanEnd = hits.back().second;
  std::string span;
  // An upper bound, as the replaced bytes are counted too; it spares the string from growing in
  // the loop.
  span.reserve(static_cast<std::size_t>(spanEnd - spanStart) + hits.size() * replacement.size());
  // Copies the text between hits and puts the replacement for each hit. For "-" to "+" in "a-b-c"
  // the hits are 1 to 2 and 3 to 4, and the span becomes "+b+"; "a" and "c" are not touched.
  long at = spanStart;
  for (const auto& [hit, end] : hits) {
    span.append(old.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(hit - at)));
    span.append(replacement);
    at = end;
  }
  // Asked before the edit, because the answer has to describe the text as it was; StyleAfterEdit
  // gets it afterwards.
  const bool styled = longlines::IsFullyStyled(*sci);
  QuietModifications quiet(*this);
  Call(SciBase::SCI_BEGINUNDOACTION);
  Call(SciBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(spanStart), spanEnd);
  sci->SendScintilla(SciBase::SCI_REPLACETARGET, static_cast<uintptr_t>(span.size()), span.data());
  Call(SciBase::SCI_ENDUNDOACTION);
  longlines::StyleAfterEdit(*sci, spanStart + static_cast<long>(span.size()), styled);
  const long caret = spanStart + static_cast<long>(span.size());
  Call(SciBase::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(caret));
  ShowRange(caret, caret);
  return static_cast<int>(hits.size());
}

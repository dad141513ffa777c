// The rich-edit control's notices to its owner: text changes and caret moves.
#include "platform/editor/CRichEditCtrl.h"
#include "platform/editor/EditorAccessibility.h"
#include "platform/qt/RichEditImpl.h"

#include <algorithm>

// Deletions reach the handler at once, from the notice sent before them; an insertion is only
// noted there and told later by TellPendingInsertion. An empty handler clears the property, which
// narrows the mask again.
void CRichEditCtrl::SetTextChangeHandler(TextChangeHandler handler) {
  ScintillaWidget* sci = m_pImpl->sci.data();
  if (sci == nullptr) return;
  const bool first = !m_pImpl->onTextChange;
  m_pImpl->onTextChange = std::move(handler);
  // Set before the refresh, which reads this property to decide whether the before-change notices
  // are let through.
  sci->setProperty(kTellsChanges, bool(m_pImpl->onTextChange));
  RefreshModificationEvents(sci);
  if (!first) return;
  // The notice before an insertion has no text: it is read from the buffer once the
  // insertion is done, before anything else is told.
  QObject::connect(sci, &SciBase::SCN_MODIFIED, sci,
                   [this](int position, int type, const char*, int length, int, int, int, int, int, int) {
                     // There is one pending slot, so the earlier insertion has to be told before
                     // this notice can overwrite it.
                     TellPendingInsertion();
                     if (!m_pImpl->onTextChange || length <= 0) return;
                     if ((type & SciBase::SC_MOD_BEFOREINSERT) != 0) {
                       m_pImpl->pendingInsert = {position, length};
                     } else if ((type & SciBase::SC_MOD_BEFOREDELETE) != 0) {
                       // The bytes are still in the buffer at this point; after the deletion they
                       // could not be read.
                       m_pImpl->onTextChange(position, GetTextRange(position, position + length), false);
                     }
                   });
}

void CRichEditCtrl::SetCaretMoveHandler(std::function<void()> handler) {
  ScintillaWidget* sci = m_pImpl->sci.data();
  if (sci == nullptr) return;
  const bool first = !m_pImpl->onCaretMove;
  m_pImpl->onCaretMove = std::move(handler);
  if (!first) return;
  QObject::connect(sci, &SciBase::SCN_UPDATEUI, sci, [this](int updated) {
    // Told first, so that the caret handler runs after the text handler knows of the insertion. It
    // may also be the first notice since that insertion.
    TellPendingInsertion();
    // Updates that are only scrolling are passed over.
    if (m_pImpl->onCaretMove && (updated & (SciBase::SC_UPDATE_SELECTION | SciBase::SC_UPDATE_CONTENT)) != 0)
      m_pImpl->onCaretMove();
  });
  // A window brought to the front shows its own caret's place.
  QObject::connect(sci, &SciBase::SCN_FOCUSIN, sci, [this]() {
    if (m_pImpl->onCaretMove) m_pImpl->onCaretMove();
  });
}

void CRichEditCtrl::TellPendingInsertion() {
  const auto [position, length] = m_pImpl->pendingInsert;
  if (length <= 0) return;
  // Emptied before the handler runs, so that a nested call finds length 0 and tells nothing twice.
  m_pImpl->pendingInsert = {0, 0};
  if (!m_pImpl->onTextChange) return;
  // An insertion at 10 of length 5 needs a text of at least 15 bytes; otherwise the handler gets
  // position -1, as for a whole change.
  if (position >= 0 && position + length <= GetTextLength())
    m_pImpl->onTextChange(position, GetTextRange(position, position + length), true);
  else
    m_pImpl->onTextChange(-1, {}, false);
}

std::string CRichEditCtrl::GetTextRange(long nStart, long nEnd) const {
  ScintillaWidget* sci = m_pImpl->sci.data();
  nStart = std::max(0L, nStart);
  nEnd = std::min(nEnd, GetTextLength());
  if (sci == nullptr || nEnd <= nStart) return {};
  // One byte more than the range, for the terminating zero the component writes; it is dropped
  // again below.
  std::string bytes(std::size_t(nEnd - nStart) + 1, '\0');
  sci->SendScintilla(SciBase::SCI_GETTEXTRANGE, nStart, nEnd, bytes.data());
  bytes.pop_back();
  return bytes;
}

// Returns 0 outside the text, which a zero byte in the text gives as well.
char CRichEditCtrl::GetByteAt(long nPos) const {
  if (nPos < 0 || nPos >= GetTextLength()) return 0;
  return static_cast<char>(Call(SciBase::SCI_GETCHARAT, static_cast<unsigned long>(nPos)));
}

void CRichEditCtrl::TellWholeChange() {
  // The whole-change notice covers a noted insertion, whose position may no longer fit the text.
  m_pImpl->pendingInsert = {0, 0};
  if (m_pImpl->onTextChange) m_pImpl->onTextChange(-1, {}, false);
  if (m_pImpl->onCaretMove) m_pImpl->onCaretMove();
}

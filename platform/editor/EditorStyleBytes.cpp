// Style bytes for a map whose first long line came by an edit: the component fixes them when
// a document is made, so the map moves to a new document with its text and undo steps.
#include <vector>

#include "platform/editor/CRichEditCtrl.h"
#include "platform/editor/EditorAccessibility.h"
#include "platform/editor/HistoryCopy.h"
#include "platform/editor/LongLines.h"
#include "platform/qt/RichEditImpl.h"

void CRichEditCtrl::GiveStyleBytes() {
  ScintillaWidget* sci = m_pImpl->sci.data();
  if (sci == nullptr || (Call(SciBase::SCI_GETDOCUMENTOPTIONS) & SciBase::SC_DOCUMENTOPTION_STYLES_NONE) == 0) return;
  const std::size_t longest = longlines::LongLineLength(GetBufferView());
  if (longest == 0) return;
  void* const old = GetDocPointer();
  void* const doc = MakeDocument(true);
  if (old == nullptr || doc == nullptr) return;
  // Where each window's selection and scroll were, to put back in the new document.
  struct Place {
    CRichEditCtrl* view;
    long anchor, caret, firstLine, xOffset;
  };
  std::vector<Place> places;
  for (CRichEditCtrl* v : m_pDoc->views)
    if (!v->m_pImpl->sci.isNull())
      places.push_back({v, v->Call(SciBase::SCI_GETANCHOR), v->Call(SciBase::SCI_GETCURRENTPOS),
                        v->Call(SciBase::SCI_GETFIRSTVISIBLELINE), v->Call(SciBase::SCI_GETXOFFSET)});
  {
    // The windows are not told of the steps undone on the way, only of the whole change.
    QuietModifications quiet(*this);
    const historycopy::Copied copied = historycopy::CopyWithUndo(old, doc);
    if (!copied.ok) {
      sci->SendScintilla(SciBase::SCI_RELEASEDOCUMENT, 0UL, doc);
      return;
    }
    if (!copied.savePointKept) m_pDoc->forcedModified = true;
    for (const Place& p : places) {
      p.view->m_pImpl->sci->SendScintilla(SciBase::SCI_SETDOCPOINTER, 0UL, doc);
      p.view->Call(SciBase::SCI_SETPOSITIONCACHE, longlines::PositionCacheSize(longest));
    }
    sci->SendScintilla(SciBase::SCI_RELEASEDOCUMENT, 0UL, doc);
    longlines::StyleLoadedText(*sci, GetBufferView());
    for (const Place& p : places) {
      p.view->Call(SciBase::SCI_SETSELECTION, static_cast<unsigned long>(p.caret), p.anchor);
      p.view->Call(SciBase::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(p.firstLine));
      p.view->Call(SciBase::SCI_SETXOFFSET, static_cast<unsigned long>(p.xOffset));
    }
  }
  // The notices the new document needs, in place of those the quiet edit put back.
  for (const Place& p : places) RefreshModificationEvents(p.view->m_pImpl->sci.data());
}

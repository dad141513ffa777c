// Style bytes for a map whose first long line came by an edit: the component fixes them when
// a document is made, so the map moves to a new document with its text and undo steps.
#include <QApplication>
#include <QClipboard>
#include <algorithm>
#include <vector>

#include "platform/editor/CRichEditCtrl.h"
#include "platform/editor/EditorAccessibility.h"
#include "platform/editor/HistoryCopy.h"
#include "platform/editor/LongLines.h"
#include "platform/qt/RichEditImpl.h"

void CRichEditCtrl::GiveStyleBytes(std::size_t longest) {
  ScintillaWidget* sci = m_pImpl->sci.data();
  if (sci == nullptr || (Call(SciBase::SCI_GETDOCUMENTOPTIONS) & SciBase::SC_DOCUMENTOPTION_STYLES_NONE) == 0) return;
  longest = std::max(longest, longlines::LongLineLength(GetBufferView()));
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
    // A whole-text replace's step holds no text in the component: its patch is taken back.
    const historycopy::Copied copied = historycopy::CopyWithUndo(old, doc, [this](long token) {
      const auto found = m_pDoc->rewrites.find(token);
      if (found != m_pDoc->rewrites.end()) ApplyPatch(found->second.patch, false);
    });
    if (!copied.ok) {
      sci->SendScintilla(SciBase::SCI_RELEASEDOCUMENT, 0UL, doc);
      return;
    }
    // Their steps are plain edits in the new document now.
    m_pDoc->rewrites.clear();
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

void CRichEditCtrl::StyleBeforePaste() {
  if ((Call(SciBase::SCI_GETDOCUMENTOPTIONS) & SciBase::SC_DOCUMENTOPTION_STYLES_NONE) == 0) return;
  const QString text = QApplication::clipboard()->text();
  // The longest line of the text in UTF-16 units, never more than its bytes.
  qsizetype longest = 0, line = 0;
  for (const QChar c : text) {
    line = (c == QLatin1Char('\n') || c == QLatin1Char('\r')) ? 0 : line + 1;
    longest = std::max(longest, line);
  }
  long start = 0, end = 0;
  GetSel(start, end);
  const long row = Call(SciBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
  const long around = Call(SciBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(row + 1)) -
                      Call(SciBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(row));
  const auto joined = static_cast<std::size_t>(longest + around);
  if (joined >= longlines::kLongLine) GiveStyleBytes(joined);
}

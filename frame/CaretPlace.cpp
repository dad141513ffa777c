// The caret's place in the map's structure, shown in a pane of the status bar.
// A member of CGlyndoraView (frame/GlyndoraView.h lists where the others live).
#include "frame/GlyndoraView.h"
#include "frame/MainFrm.h"
#include "platform/app/CWinApp.h"
#include "platform/editor/CRichEditCtrl.h"
#include "res/resource.h"

namespace {

// A text up to this size is read again as soon as the event loop runs; a larger one
// after a quiet spell, so that a burst of edits makes one reading.
constexpr long kSmallText = 8L << 20;
constexpr int kQuietMs = 300;

}  // namespace

void CGlyndoraView::WatchPlace() {
  CRichEditCtrl& edit = GetRichEditCtrl();
  edit.SetTextChangeHandler([this](long position, std::string_view bytes, bool inserted) {
    m_structure.Changing(GetRichEditCtrl().GetByteAt(position - 1), position, bytes, inserted);
    if (!m_structure.Current()) RebuildSoon();
  });
  edit.SetCaretMoveHandler([this]() { ShowPlace(); });
  RebuildSoon();
}

void CGlyndoraView::RebuildSoon() {
  const int delay = GetRichEditCtrl().GetTextLength() <= kSmallText ? 0 : kQuietMs;
  m_rebuild.Start(delay, [this]() {
    GetRichEditCtrl().TellPendingInsertion();
    m_structure.Build(GetRichEditCtrl().GetBufferView());
    ShowPlace();
  });
}

std::string CGlyndoraView::PlaceText() const {
  GetRichEditCtrl().TellPendingInsertion();
  long start = 0, end = 0;
  GetRichEditCtrl().GetSel(start, end);
  return m_structure.PlaceText(std::size_t(end));
}

void CGlyndoraView::ShowPlace() {
  auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
  if (frame == nullptr || frame->GetActiveFrame()->GetActiveView() != this) return;
  CStatusBar& bar = frame->m_wndStatusBar;
  bar.SetPaneText(bar.CommandToIndex(ID_INDICATOR_PLACE), PlaceText());
}

void CGlyndoraView::ClearPlace() {
  m_rebuild.Stop();
  auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
  if (frame == nullptr || frame->GetActiveFrame()->GetActiveView() != this) return;
  CStatusBar& bar = frame->m_wndStatusBar;
  bar.SetPaneText(bar.CommandToIndex(ID_INDICATOR_PLACE), std::string());
}

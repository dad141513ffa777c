// Tools > Number Brushes on the active map.
// A member of CGlyndoraView (frame/GlyndoraView.h lists where the others live).
#include "frame/GlyndoraView.h"
#include "platform/app/CWinApp.h"
#include "platform/editor/CRichEditCtrl.h"
#include "platform/frames/CControlBar.h"
#include "platform/frames/CFrameWnd.h"
#include "tools/numbering/NumberBrushes.h"

void CGlyndoraView::OnToolsNumberBrushes() {
  CRichEditCtrl& edit = GetRichEditCtrl();
  auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  auto status = [frame](const char* text) {
    if (frame) frame->SetMessageText(text);
  };
  // The bar looked up once: the progress text is set for every line.
  CStatusBar* bar = frame != nullptr ? dynamic_cast<CStatusBar*>(frame->GetMessageBar()) : nullptr;
  // The line count, once, for the progress texts.
  const long lineCount = static_cast<long>(edit.SendMessage(EM_GETLINECOUNT));
  BeginWaitCursor();
  status("Numbering brushes...");
  // Every line, with its progress text, into the new text.
  // The editor's bytes are split into the same lines as the editor's own; every line but
  // the last is read as ending in CR LF.
  std::string newText = NumberBrushes(edit.GetBufferView(), [&](std::size_t index, std::size_t) {
    if (bar) bar->SetPaneText0Counts("Numbering brushes... %ld/%ld lines", static_cast<long>(index), lineCount);
  });
  // The text replaced in one piece, as one undo step.
  edit.ReplaceAllText(newText);
  status("Brush numbering completed");
  EndWaitCursor();
}

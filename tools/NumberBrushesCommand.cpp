// Tools > Number Brushes on the active map.
#include <cstdio>

#include "frame/GlyndoraView.h"
#include "platform/CFrameWnd.h"
#include "platform/CWinApp.h"
#include "platform/editor/CRichEditCtrl.h"
#include "tools/numbering/NumberBrushes.h"

void CGlyndoraView::OnToolsNumberBrushes() {
  CRichEditCtrl& edit = GetRichEditCtrl();
  auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  auto status = [frame](const char* text) {
    if (frame) frame->SetMessageText(text);
  };
  // The line count, once, for the progress texts.
  const long lineCount = static_cast<long>(edit.SendMessage(EM_GETLINECOUNT));
  BeginWaitCursor();
  status("Numbering brushes...");
  // Every line, with its progress text, into the new text.
  // The editor's bytes are split into the same lines as the editor's own; every line but
  // the last is read as ending in CR LF.
  std::string newText = NumberBrushes(edit.GetBufferView(), [&](std::size_t index, std::size_t) {
    char text[96];
    std::snprintf(text, sizeof text, "Numbering brushes... %d/%ld lines", static_cast<int>(index), lineCount);
    status(text);
  });
  // The text replaced in one piece, as one undo step.
  edit.ReplaceAllText(newText);
  status("Brush numbering completed");
  EndWaitCursor();
}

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
  // 1. The line count, once.
  const long lineCount = static_cast<long>(edit.SendMessage(EM_GETLINECOUNT));
  // 2, 3.
  BeginWaitCursor();
  status("Numbering brushes...");
  // 4. Every line, with its progress text, into the new text.
  // The editor's bytes are split into the same lines as the editor's own; every line but
  // the last is read as ending in CR LF.
  std::string newText = NumberBrushes(edit.GetBufferView(), [&](std::size_t index, std::size_t) {
    char text[96];
    std::snprintf(text, sizeof text, "Numbering brushes... %d/%ld lines", static_cast<int>(index), lineCount);
    status(text);
  });
  // 5. The text replaced in one piece.
  edit.ReplaceAllText(newText);
  // 6, 7.
  status("Brush numbering completed");
  EndWaitCursor();
}

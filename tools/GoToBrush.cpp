// Tools > Go To Brush on the active map: finds and selects a numbering comment.
// A member of CGlyndoraView (frame/GlyndoraView.h lists where the others live).
#include <cstdio>

#include "frame/GlyndoraView.h"
#include "platform/app/CWinApp.h"
#include "platform/editor/CRichEditCtrl.h"
#include "platform/frames/CFrameWnd.h"
#include "tools/GoToBrushDlg.h"
#include "tools/numbering/Annotations.h"

void CGlyndoraView::OnToolsGoToBrush() {
  // A fresh dialog each time; anything but OK leaves everything as it was.
  CGoToBrushDlg dlg;
  if (dlg.DoModal() != IDOK) return;
  const BOOL bAndBrush = dlg.m_bAndBrush;
  const int nEntity = dlg.m_nEntity;
  const int nBrush = dlg.m_nBrush;
  auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  auto status = [frame](const char* text) {
    if (frame) frame->SetMessageText(text);
  };
  BeginWaitCursor();
  // The pattern is the comment without its leading space, so it also matches the
  // comment of a repeated run, which a space follows.
  char text[96];
  char pattern[64];
  if (bAndBrush) {
    std::snprintf(text, sizeof text, "Searching for Brush %d-%d...", nEntity, nBrush);
    std::snprintf(pattern, sizeof pattern, annotations::kBrushPatternFormat.data(), nEntity, nBrush);
  } else {
    std::snprintf(text, sizeof text, "Searching for Entity %d...", nEntity);
    std::snprintf(pattern, sizeof pattern, annotations::kEntityPatternFormat.data(), nEntity);
  }
  status(text);
  // From the start of the text, matching case and whole words: entity 1 does not
  // stop at entity 12, brush 3-1 not at brush 3-10.
  CRichEditCtrl& edit = GetRichEditCtrl();
  edit.SetSel(0, 0);
  if (!FindTextSimple(pattern, TRUE, TRUE)) {
    // Still under the wait cursor.
    AfxMessageBox("Could not find specified brush or entity.", MB_ICONEXCLAMATION);
  }
  status("Search complete");
  EndWaitCursor();
}

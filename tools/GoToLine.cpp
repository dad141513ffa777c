// Tools > Go To Line on the active map: selects a whole line, its line end included.
// A member of CGlyndoraView (frame/GlyndoraView.h lists where the others live).
#include <climits>
#include <cstdio>

#include "frame/GlyndoraView.h"
#include "platform/app/CWinApp.h"
#include "platform/editor/CRichEditCtrl.h"
#include "platform/frames/CFrameWnd.h"
#include "tools/GoToLineDlg.h"

void CGlyndoraView::OnToolsGoToLine() {
  // The dialog always opens showing line 0.
  const int nLine = 0;
  CGoToLineDlg dlg;
  dlg.m_nLine = nLine;
  if (dlg.DoModal() != IDOK) return;
  // A pasted negative number means the first line.
  int n = dlg.m_nLine;
  if (n < 0) n = 0;
  // -1 for a line that does not exist; the largest int has no next line.
  CRichEditCtrl& edit = GetRichEditCtrl();
  const long start = edit.LineIndex(n);
  const long end = n < INT_MAX ? edit.LineIndex(n + 1) : -1;
  // Passed as they are: (-1, -1) selects nothing, (start, -1) runs to the end.
  edit.SetSel(start, end);
  char text[32];
  std::snprintf(text, sizeof text, "Line %d", n);
  if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd())) frame->SetMessageText(text);
}

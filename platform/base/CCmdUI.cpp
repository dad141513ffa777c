#include "platform/base/CCmdUI.h"

#include "platform/base/CCmdTarget.h"

void CCmdUI::Enable(BOOL bOn) {
  // Any non-zero value enables; the state is kept as exactly TRUE or FALSE.
  m_bEnabled = bOn ? TRUE : FALSE;
  m_bEnableChanged = TRUE;
}

// A request without a widget has no check mark to show.
void CCmdUI::SetCheck(int) {}

void CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler) {
  m_bEnableChanged = FALSE;
  if (pTarget == nullptr) {
    Enable(FALSE);
    return;
  }
  if (pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr) && m_bEnableChanged) return;
  if (bDisableIfNoHandler) {
    AFX_CMDHANDLERINFO info;
    Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
  }
}

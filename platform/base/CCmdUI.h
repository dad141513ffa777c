// The enabling request for one command, asked along the command route.
#pragma once

#include "platform/base/AfxTypes.h"

class CCmdTarget;

class CCmdUI {
 public:
  explicit CCmdUI(UINT nID) : m_nID(nID) {}
  virtual ~CCmdUI() = default;

  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);
  // Lets the objects after the current one on the route decide the command's state.
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Asks pTarget's route; without a rule the command is enabled when some object binds it.
  void DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler = TRUE);

  UINT m_nID;
  BOOL m_bEnabled = TRUE;
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;
};

// The enabling request for one menu item or toolbar button (platform only).
#pragma once

#include <QAction>

#include "platform/base/CCmdUI.h"

// Sets only what changed, so an idle update that finds every state as it was touches no
// widget and wakes nothing.
class CActionCmdUI : public CCmdUI {
 public:
  CActionCmdUI(UINT nID, QAction* action) : CCmdUI(nID), m_action(action) {}
  void Enable(BOOL bOn) override {
    CCmdUI::Enable(bOn);
    if (m_action->isEnabled() != (bOn != FALSE)) m_action->setEnabled(bOn != FALSE);
  }
  void SetCheck(int nCheck) override {
    CCmdUI::SetCheck(nCheck);
    if (!m_action->isCheckable()) m_action->setCheckable(true);
    if (m_action->isChecked() != (nCheck != 0)) m_action->setChecked(nCheck != 0);
  }

 private:
  QAction* m_action;
};

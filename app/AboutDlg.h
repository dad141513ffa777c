// The About box.
#pragma once

#include "platform/dialogs/CDialog.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
};

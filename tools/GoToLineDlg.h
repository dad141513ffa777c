// The Go To Line dialog: a 0-based line number.
#pragma once

#include "platform/dialogs/CDialog.h"

class CGoToLineDlg : public CDialog {
 public:
  explicit CGoToLineDlg(CWnd* pParent = nullptr);

  int m_nLine;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};

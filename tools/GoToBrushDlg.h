// The Go To Brush dialog: an entity number and, with "And Brush" set, a brush number.
#pragma once

#include "platform/dialogs/CDialog.h"

class CGoToBrushDlg : public CDialog {
 public:
  explicit CGoToBrushDlg(CWnd* pParent = nullptr);

  BOOL m_bAndBrush;
  int m_nBrush;
  int m_nEntity;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // The check box enables the brush number; a disabled brush edit keeps its text.
  void OnAndBrush();

  DECLARE_MESSAGE_MAP()
};

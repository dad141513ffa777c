/*
 * Ties one edit to m_nLine, which starts at 0; the caller deals with negative numbers.
 */
#include "tools/GoToLineDlg.h"

#include "res/resource.h"

CGoToLineDlg::CGoToLineDlg(CWnd* pParent) : CDialog(IDD_GOTOLINE, pParent), m_nLine(0) {}

void CGoToLineDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_LINE, m_nLine);
}

BOOL CGoToLineDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  return TRUE;
}

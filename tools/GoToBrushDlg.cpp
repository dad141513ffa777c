#include "tools/GoToBrushDlg.h"

#include "res/resource.h"

BEGIN_MESSAGE_MAP(CGoToBrushDlg, CDialog)
  ON_BN_CLICKED(IDC_ANDBRUSH, CGoToBrushDlg::OnAndBrush)
END_MESSAGE_MAP()

CGoToBrushDlg::CGoToBrushDlg(CWnd* pParent)
    : CDialog(IDD_GOTOBRUSH, pParent), m_bAndBrush(FALSE), m_nBrush(0), m_nEntity(0) {}

void CGoToBrushDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_ANDBRUSH, m_bAndBrush);
  // The brush number is read even while its edit is disabled.
  DDX_Text(pDX, IDC_BRUSH, m_nBrush);
  DDX_Text(pDX, IDC_ENTITY, m_nEntity);
}

BOOL CGoToBrushDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (CWnd* brush = GetDlgItem(IDC_BRUSH)) brush->EnableWindow(FALSE);
  return TRUE;
}

void CGoToBrushDlg::OnAndBrush() {
  CWnd* box = GetDlgItem(IDC_ANDBRUSH);
  if (box == nullptr) return;
  m_bAndBrush = static_cast<BOOL>(box->SendMessage(BM_GETCHECK));
  if (CWnd* brush = GetDlgItem(IDC_BRUSH)) brush->EnableWindow(m_bAndBrush);
}

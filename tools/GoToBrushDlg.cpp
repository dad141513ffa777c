/*
 * Lets text pasted into the entity field fill the whole dialog: OnChangeEntity has
 * GoToBrushFromText split it, then sets the check box, the brush number and the entity number. The
 * brush edit is enabled just when the box is checked, so both handlers set m_bAndBrush and the
 * edit's state together. DoDataExchange ties the three controls to the members the caller reads.
 */
#include "tools/GoToBrushDlg.h"

#include "res/resource.h"
#include "tools/GoToBrushText.h"

#include <string>

BEGIN_MESSAGE_MAP(CGoToBrushDlg, CDialog)
  ON_BN_CLICKED(IDC_ANDBRUSH, CGoToBrushDlg::OnAndBrush)
  ON_EN_CHANGE(IDC_ENTITY, CGoToBrushDlg::OnChangeEntity)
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

void CGoToBrushDlg::OnChangeEntity() {
  CWnd* entity = GetDlgItem(IDC_ENTITY);
  CWnd* box = GetDlgItem(IDC_ANDBRUSH);
  CWnd* brush = GetDlgItem(IDC_BRUSH);
  if (entity == nullptr || box == nullptr || brush == nullptr) return;
  const auto target = GoToBrushFromText(entity->GetWindowText());
  // A plain number ends here, so ordinary typing leaves the box and the brush number as the user
  // set them.
  if (!target) return;
  m_bAndBrush = target->andBrush ? TRUE : FALSE;
  // The box is set by a message, not a click, so the edit is enabled here and not left to
  // OnAndBrush.
  box->SendMessage(BM_SETCHECK, m_bAndBrush ? BST_CHECKED : BST_UNCHECKED);
  brush->EnableWindow(m_bAndBrush);
  if (target->andBrush) brush->SetWindowText(std::to_string(target->brush).c_str());
  // The field's own text again: a plain number, which changes nothing more.
  entity->SetWindowText(std::to_string(target->entity).c_str());
}

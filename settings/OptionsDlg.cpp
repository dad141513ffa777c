/*
 * Edits the dialog's public fields directly: the font and colour choosers write their result into
 * a field and then refresh the control that shows it. The directory is the exception, copied into
 * its control at the start and read back in OnOK. A font or colour chosen before Cancel therefore
 * stays in the fields, so the caller may use them only when the dialog returned IDOK. Swatches are
 * coloured by OnCtlColor, which takes the current field at paint time.
 */
#include "settings/OptionsDlg.h"

#include <algorithm>

#include "platform/dialogs/CColorDialog.h"
#include "platform/dialogs/CFontDialog.h"
#include "platform/window/TextFit.h"
#include "res/resource.h"
#include "settings/FontFormat.h"

BEGIN_MESSAGE_MAP(COptionsDlg, CDialog)
  ON_BN_CLICKED(IDC_CHOOSEFONT, COptionsDlg::OnChooseFont)
  ON_BN_CLICKED(IDC_CHOOSEFGCOL, COptionsDlg::OnChooseFgCol)
  ON_BN_CLICKED(IDC_CHOOSEBGCOL, COptionsDlg::OnChooseBgCol)
  ON_WM_DESTROY()
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

COptionsDlg::COptionsDlg(CWnd* pParent) : CDialog(IDD_OPTIONS, pParent) {
  m_pBgBrush = std::make_unique<CBrush>(COLORREF{0xFFFFFF});
  m_pFgBrush = std::make_unique<CBrush>(COLORREF{0});
}

COptionsDlg::~COptionsDlg() = default;

void COptionsDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

BOOL COptionsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (CWnd* pDir = GetDlgItem(IDC_DEFMAPDIR)) pDir->SetWindowText(m_strDefMapDir.c_str());
  ShowFontDescription();
  return TRUE;
}

// A height of -16 at 96 pixels per inch is MulDiv(72, -16, 96) = -12, shown as 12 pt.
void COptionsDlg::FormatFontDescription(const LOGFONT& lf, std::string& strDescription) {
  CDC* pDC = GetDC();
  int dpi = pDC->GetDeviceCaps(LOGPIXELSY);
  ReleaseDC(pDC);
  strDescription = ::FormatFontDescription(lf, dpi);
}

void COptionsDlg::OnChooseFont() {
  CFontDialog dlg(nullptr, CF_SCREENFONTS | CF_EFFECTS, nullptr, nullptr);
  // Screen fonts that exist, no effects group, opening on the font being edited.
  dlg.m_cf.Flags &= ~CF_EFFECTS;
  dlg.m_cf.Flags |= CF_FORCEFONTEXIST | CF_INITTOLOGFONTSTRUCT;
  dlg.m_cf.lpLogFont = &m_lfFont;
  if (dlg.DoModal() != IDOK) return;
  dlg.GetCurrentFont(&m_lfFont);
  ShowFontDescription();
}

void COptionsDlg::ShowFontDescription() {
  std::string description;
  FormatFontDescription(m_lfFont, description);
  // Weight and size always show; a face too long for the line gives up its middle.
  const std::size_t faceLength = std::min(DescribedFace(m_lfFont).size(), description.size());
  // The description begins with the described face, so its length is the cut: "Sans, Bold, 12 pt"
  // splits into "Sans" and ", Bold, 12 pt".
  if (CWnd* pDesc = GetDlgItem(IDC_FONTDESC))
    SetWindowTextElided(pDesc, description.substr(0, faceLength), description.substr(faceLength));
}

void COptionsDlg::OnChooseFgCol() { ChooseColor(m_crFgCol, IDC_FGCOL); }

void COptionsDlg::OnChooseBgCol() { ChooseColor(m_crBgCol, IDC_BGCOL); }

// crField refers to the member itself, so OnCtlColor already finds the new colour when the redraw
// below asks for it.
void COptionsDlg::ChooseColor(COLORREF& crField, int nSwatchID) {
  CColorDialog dlg(crField, CC_FULLOPEN | CC_ANYCOLOR, this);
  if (dlg.DoModal() != IDOK) return;
  crField = dlg.GetColor();
  // Repaint now: the paint asks OnCtlColor, which brings the new colour.
  if (CWnd* pSwatch = GetDlgItem(nSwatchID))
    pSwatch->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

HBRUSH COptionsDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  HBRUSH hbr = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  // A null window counts as control 0, which falls to the default case.
  switch (pWnd != nullptr ? pWnd->GetDlgCtrlID() : 0) {
    case IDC_DEFMAPDIR: pDC->SetBkColor(0xFFFFFF); return hbr;
    case IDC_FGCOL:
      // The returned handle still belongs to the member, which keeps the brush alive after this
      // call while the swatch is painted.
      m_pFgBrush = std::make_unique<CBrush>(m_crFgCol);
      pDC->SetBkColor(m_crFgCol);
      pDC->SetTextColor(0xFFFFFF);
      return *m_pFgBrush;
    case IDC_BGCOL:
      m_pBgBrush = std::make_unique<CBrush>(m_crBgCol);
      pDC->SetBkColor(m_crBgCol);
      pDC->SetTextColor(0xFFFFFF);
      return *m_pBgBrush;
    default: return hbr;
  }
}

void COptionsDlg::OnOK() {
  // Taken as typed: no trimming, no test that the directory exists; empty is allowed.
  if (CWnd* pDir = GetDlgItem(IDC_DEFMAPDIR)) m_strDefMapDir = pDir->GetWindowText();
  // The base call closes the dialog, so the directory must be read before it.
  CDialog::OnOK();
}

void COptionsDlg::OnDestroy() {
  CDialog::OnDestroy();
  m_pBgBrush.reset();
  m_pFgBrush.reset();
}

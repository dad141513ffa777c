// The Options dialog: font, text colour, background colour and default map directory.
// The caller fills the four public fields, runs the dialog and reads them back after OK.
#pragma once

#include <memory>
#include <string>

#include "platform/dialogs/CDialog.h"
#include "platform/window/Gdi.h"

class COptionsDlg : public CDialog {
 public:
  explicit COptionsDlg(CWnd* pParent = nullptr);
  ~COptionsDlg() override;

  // "Face, Weight[ Italic], N pt" at the resolution of the dialog's window.
  void FormatFontDescription(const LOGFONT& lf, std::string& strDescription);

  LOGFONT m_lfFont{};
  std::string m_strDefMapDir;
  COLORREF m_crFgCol = 0;
  COLORREF m_crBgCol = 0;
  // Paint the text-colour (1010) and background-colour (1011) swatches; remade on every paint.
  std::unique_ptr<CBrush> m_pFgBrush;
  std::unique_ptr<CBrush> m_pBgBrush;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  void OnChooseFont();
  void OnChooseFgCol();
  void OnChooseBgCol();
  void OnDestroy();
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

 private:
  void ChooseColor(COLORREF& crField, int nSwatchID);
  // Control 1005 shows the description of m_lfFont, on one line.
  void ShowFontDescription();

  DECLARE_MESSAGE_MAP()
};

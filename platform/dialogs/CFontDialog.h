// The common font dialog: the user picks a screen font, starting from a LOGFONT.
#pragma once

#include "platform/base/AfxTypes.h"

class CDC;
class CWnd;

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_PRINTERFONTS = 0x00000002;
constexpr DWORD CF_BOTH = CF_SCREENFONTS | CF_PRINTERFONTS;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_EFFECTS = 0x00000100;
constexpr DWORD CF_FIXEDPITCHONLY = 0x00004000;
constexpr DWORD CF_FORCEFONTEXIST = 0x00010000;
constexpr DWORD CF_SCALABLEONLY = 0x00020000;

struct CHOOSEFONT {
  DWORD lStructSize = sizeof(CHOOSEFONT);
  CWnd* hwndOwner = nullptr;
  LPLOGFONT lpLogFont = nullptr;
  int iPointSize = 0;  // tenths of a point, set when the dialog ends with OK
  DWORD Flags = 0;
  COLORREF rgbColors = 0;
};

class CFontDialog {
 public:
  explicit CFontDialog(LPLOGFONT lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                       CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);
  virtual ~CFontDialog();
  CFontDialog(const CFontDialog&) = delete;  // the record points into the object
  CFontDialog& operator=(const CFontDialog&) = delete;

  // Runs the dialog: IDOK when a font was chosen, IDCANCEL otherwise.
  virtual INT_PTR DoModal();
  // The chosen font (before DoModal: the initial one).
  void GetCurrentFont(LPLOGFONT lplf) const;

  CHOOSEFONT m_cf;

 private:
  LOGFONT m_lf{};  // the font the dialog fills when lpLogFont is not given
};

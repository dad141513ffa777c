// The common colour dialog: the user picks a colour, starting from a given one.
#pragma once

#include "platform/base/AfxTypes.h"

class CWnd;

constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
constexpr DWORD CC_SHOWHELP = 0x00000008;
constexpr DWORD CC_SOLIDCOLOR = 0x00000080;
constexpr DWORD CC_ANYCOLOR = 0x00000100;

struct CHOOSECOLOR {
  DWORD lStructSize = sizeof(CHOOSECOLOR);
  CWnd* hwndOwner = nullptr;
  COLORREF rgbResult = 0;
  DWORD Flags = 0;
};

class CColorDialog {
 public:
  explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
  virtual ~CColorDialog();

  // Runs the dialog, opening on m_cc.rgbResult: IDOK when a colour was chosen.
  virtual INT_PTR DoModal();
  // The chosen colour (before DoModal: the initial one).
  COLORREF GetColor() const { return m_cc.rgbResult; }

  CHOOSECOLOR m_cc;
};

// Device contexts and solid brushes: the little of the graphics services the program uses.
#pragma once

#include "platform/base/AfxTypes.h"
#include "platform/base/CCmdTarget.h"

class CWnd;

class CBrush {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF cr) : m_cr(cr) {}
  COLORREF GetColor() const { return m_cr; }
  operator HBRUSH() const { return reinterpret_cast<HBRUSH>(const_cast<CBrush*>(this)); }
  static const CBrush* FromHandle(HBRUSH h) { return reinterpret_cast<const CBrush*>(h); }

 private:
  COLORREF m_cr = 0;
};

// A device context of a window: its resolution and the colours a control paints with.
class CDC {
 public:
  explicit CDC(CWnd* pWnd) : m_pWnd(pWnd) {}
  int GetDeviceCaps(int nIndex) const;
  COLORREF SetBkColor(COLORREF cr) {
    COLORREF old = m_crBk;
    m_crBk = cr;
    return old;
  }
  COLORREF SetTextColor(COLORREF cr) {
    COLORREF old = m_crText;
    m_crText = cr;
    m_bTextSet = true;
    return old;
  }
  COLORREF GetTextColor() const { return m_crText; }
  bool IsTextColorSet() const { return m_bTextSet; }

 private:
  CWnd* m_pWnd;
  COLORREF m_crBk = 0xFFFFFF;
  COLORREF m_crText = 0;
  bool m_bTextSet = false;
};

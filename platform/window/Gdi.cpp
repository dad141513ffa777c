// The device context's resolution.
#include "platform/window/Gdi.h"

#include <QWidget>

#include "platform/window/CWnd.h"

int CDC::GetDeviceCaps(int nIndex) const {
  QWidget* w = m_pWnd ? m_pWnd->GetWidget() : nullptr;
  // Without a window or its widget, the vertical resolution falls back to 96.
  if (nIndex == LOGPIXELSY) return w ? w->logicalDpiY() : 96;
  return 0;
}

// Colours between the library's COLORREF (0x00BBGGRR) and Qt's QColor (platform only).
#pragma once

#include <QColor>

#include "platform/base/AfxTypes.h"

inline QColor QColorFromColorRef(COLORREF cr) { return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr)); }

inline COLORREF ColorRefFromQColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  return RGB(BYTE(rgb.red()), BYTE(rgb.green()), BYTE(rgb.blue()));
}

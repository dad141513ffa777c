// Conversions between the library's font record and Qt's fonts, so that what the program
// reads of a LOGFONT survives a trip through a Qt dialog (colours: QtColor.h).
#pragma once

#include <QFont>

#include "platform/base/AfxTypes.h"

class QWidget;

constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_SCRIPT = 0x40;
constexpr BYTE FF_DECORATIVE = 0x50;

// The vertical pixels per logical inch of the screen a widget is on (the primary screen
// without a widget).
int LogicalDpiY(const QWidget* pWidget);

// The font the editing control shows when it is given no face or no size: the system's
// fixed-width font, at 10 points where the system gives no size.
QFont DefaultEditorFont();

// The Qt font of a LOGFONT: face, size (-lfHeight * 72 / dpi points), weight, italic,
// underline, strike-out and the family hint of lfPitchAndFamily. A height of 0 keeps
// Qt's default size, an empty face Qt's default family.
QFont QFontFromLogFont(const LOGFONT& lf, int dpi);

// The LOGFONT of a Qt font, starting from lfBase: what the Qt font does not describe
// (width, escapement, precision, quality ...) comes from lfBase, and so do the character
// set, pitch and family and the face bytes when the family is the one of lfBase. Each
// other member is taken from the Qt font only where it differs from lfBase's, so a font
// that comes back unchanged gives lfBase byte for byte.
LOGFONT LogFontFromQFont(const QFont& font, int dpi, const LOGFONT& lfBase);

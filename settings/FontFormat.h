// The font size, the editor's character format and the one-line description of a font.
#pragma once

#include <string>

#include "platform/base/AfxTypes.h"

// The point size of a font height at the given pixels per inch: -MulDiv(72, lfHeight, dpi).
LONG PointSizeFromHeight(LONG lfHeight, int dpi);

// The editor's character format for a font and text colour: size (twips), colour, face,
// character set, bold (weight exactly 700) and italic (lfItalic exactly 1).
CHARFORMAT MakeCharFormat(const LOGFONT& lf, COLORREF crText, int dpi);

// The face as a description names it: without the foundry that a font system may add in
// brackets ("Nimbus Sans [UKWN]" is "Nimbus Sans").
std::string DescribedFace(const LOGFONT& lf);

// "Face, Weight[ Italic], N pt", e.g. "Sans, Bold Italic, 12 pt"; the face as DescribedFace.
std::string FormatFontDescription(const LOGFONT& lf, int dpi);

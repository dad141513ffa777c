// The colours of selected text in the editor, chosen so that the selection reads well and
// stands apart from the rest of the text whatever the text and background colours are.
#pragma once

#include "platform/base/AfxTypes.h"

struct SelectionColours {
  COLORREF fore;
  COLORREF back;
};

// The grey the editing component puts behind a selection, in place of the chosen
// background, while another program holds the X selection. The chosen text colour stays.
constexpr COLORREF kLostSelectionGrey = RGB(0xB0, 0xB0, 0xB0);

// The contrast ratio of two colours, from 1 (the same) to 21 (black and white).
double ContrastRatio(COLORREF a, COLORREF b);

// Dark selected text, which reads on the chosen background and on kLostSelectionGrey, on
// a background that stands apart from the editor's: the desktop's highlight colours when
// they are such a pair; else the text and background colours swapped (a light text on a
// dark background); else the darker of the two colours, or black, on the desktop's
// highlight colour or a lighter tint of it; else black on white or on mid grey.
SelectionColours ChooseSelectionColours(COLORREF text, COLORREF background, COLORREF highlight,
                                        COLORREF highlightedText);

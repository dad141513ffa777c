// The colours of selected text in the editor, chosen so that the selection reads well and
// stands apart from the rest of the text whatever the text and background colours are.
#pragma once

#include "platform/AfxTypes.h"

struct SelectionColours {
  COLORREF fore;
  COLORREF back;
};

// The contrast ratio of two colours, from 1 (the same) to 21 (black and white).
double ContrastRatio(COLORREF a, COLORREF b);

// The desktop's highlight colours when they read well and stand apart from the editor's
// background; otherwise the text and background colours swapped; otherwise black on white
// or white on black, whichever stands further from the background.
SelectionColours ChooseSelectionColours(COLORREF text, COLORREF background, COLORREF highlight,
                                        COLORREF highlightedText);

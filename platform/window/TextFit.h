// Texts that must be read whole in a control one line high.
#pragma once

#include <string>

#include "platform/base/AfxTypes.h"

class CWnd;

// Sets the window's text to head followed by tail. When that is wider than the window,
// head loses characters from its middle, marked by an ellipsis, until the line fits, and
// the whole text becomes the window's tool tip and accessible name. TRUE when the text
// was set.
BOOL SetWindowTextElided(CWnd* pWnd, const std::string& head, const std::string& tail);

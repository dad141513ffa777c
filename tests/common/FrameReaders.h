// What the main frame shows, read from its widgets: the menu resource on its menu bar
// and the buttons on its toolbar.
#pragma once

#include "platform/base/AfxTypes.h"

class CMainFrame;

namespace testing_support {

// The id of the menu resource whose top-level items the frame's menu bar shows; 0 when
// it shows none of them.
UINT ShownMenuID(const CMainFrame* frame);

// The buttons on the frame's toolbar, separators not counted.
int ToolbarButtonCount(const CMainFrame* frame);

}  // namespace testing_support

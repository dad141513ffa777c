// Notices the main window's native window being destroyed by another program (a window
// manager's kill of the window, `xdotool windowclose`), which Qt does not report.
#pragma once

#include <functional>

class QWidget;

// Calls onLost from the event loop when the native window of window is destroyed by
// someone else than the program; the watch lives as long as window.
void AfxWatchForMainWindowLoss(QWidget* window, std::function<void()> onLost);

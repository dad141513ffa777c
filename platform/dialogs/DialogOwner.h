// The widget that owns a common dialog.
#pragma once

class CWnd;
class QWidget;

// The owner's widget; without one the running modal dialog, else the main window.
QWidget* DialogOwnerWidget(CWnd* pOwner);

// A modal dialog's frame: a caption with the system menu and the close box, no minimise or
// maximise (the window manager must not hide a dialog that the program waits for).
void AfxSetModalFrame(QWidget* pDialog);

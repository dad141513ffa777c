// The widget that owns a common dialog.
#pragma once

class CWnd;
class QWidget;

// The owner's widget; without one the running modal dialog, else the main window.
QWidget* DialogOwnerWidget(CWnd* pOwner);

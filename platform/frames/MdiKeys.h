// The keys of map windows that the multiple-document frame itself handles, before the
// accelerator tables: Ctrl+F4 closes the active map window, Ctrl+F6 and Ctrl+Shift+F6 go to
// the next and the previous one, Alt+- opens the active one's system menu.
#pragma once

class CMDIFrameWnd;

void AfxInstallMdiKeys(CMDIFrameWnd* pFrame);

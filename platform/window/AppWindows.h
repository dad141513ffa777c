// What every window class may ask of the running application without knowing it: its
// main window and its message boxes (captioned with the application's title). Defined
// with the application (platform/app/CWinApp.cpp), declared here so that documents,
// templates and frames need not include the application's class.
#pragma once

#include "platform/base/AfxTypes.h"

class CWnd;

CWnd* AfxGetMainWnd();
int AfxMessageBox(LPCTSTR lpszText, UINT nType = 0, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = 0, UINT nIDHelp = 0);

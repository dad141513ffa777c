// The main window: toolbar, status bar and the area of the map windows.
#pragma once

#include "platform/frames/CControlBar.h"
#include "platform/frames/CMDIFrameWnd.h"

class CMainFrame : public CMDIFrameWnd {
 public:
  CMainFrame();
  ~CMainFrame() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnToolsOptions();

  CStatusBar m_wndStatusBar;
  CToolBar m_wndToolBar;

 protected:
  DECLARE_MESSAGE_MAP()
};

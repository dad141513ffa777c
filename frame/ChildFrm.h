// The window of one map inside the main window.
#pragma once

#include "platform/base/CRuntimeClass.h"
#include "platform/frames/CMDIChildWnd.h"

class CChildFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CChildFrame)
 public:
  CChildFrame();
  ~CChildFrame() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
};

// Views: the window that shows a document inside a frame.
#pragma once

#include "platform/base/CRuntimeClass.h"
#include "platform/window/CWnd.h"

class CDocument;
class CFrameWnd;

class CView : public CWnd {
 public:
  CView();
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  CFrameWnd* GetParentFrame() const { return m_pFrame; }

  // Makes the view's window inside pFrame's client area.
  virtual BOOL Create(CFrameWnd* pFrame);
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual void OnInitialUpdate();
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CCmdTarget* pHint);

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  void OnUpdateNextPane(CCmdUI* pCmdUI);
  void OnNextPane() {}

  // Set by the frame that makes the view.
  CDocument* m_pDocument = nullptr;
  CFrameWnd* m_pFrame = nullptr;

 protected:
  DECLARE_MESSAGE_MAP()
};

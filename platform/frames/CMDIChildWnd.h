// A map window: a frame inside the main window holding one view of a document.
#pragma once

#include "platform/frames/CFrameWnd.h"

class CMDIFrameWnd;
class QMdiSubWindow;

class CMDIChildWnd : public CFrameWnd {
 public:
  CMDIChildWnd();
  ~CMDIChildWnd() override;

  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
  CView* GetActiveView() const override { return m_pView; }
  CDocument* GetActiveDocument() const override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) override;
  CFrameWnd* GetOuterFrame() const override;
  BOOL OnClose() override;
  void MDIActivate();
  QMdiSubWindow* GetSubWindow() const;
  UINT GetMenuID() const { return m_nIDResource; }
  // Destroys the view and the window now, without asking anything.
  BOOL DestroyWindow() override;
  int m_nWindow = 0;  // ":1", ":2" when a document has several windows
  // Whether the window has had its initial update: before it, while its map is still
  // loading, it is neither the active map window nor in the window list.
  bool IsInitialised() const { return m_bInitialised; }
  // Numbers every window of pDoc and retitles them.
  static void NumberWindowsOf(CDocument* pDoc);

 protected:
  CMDIFrameWnd* m_pMDIFrame = nullptr;
  CView* m_pView = nullptr;
  bool m_bDestroying = false;
  bool m_bInitialised = false;
};

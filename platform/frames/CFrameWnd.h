// Frame windows: a window with a menu, accelerators and bars, and the command route through
// its view and document. The main window and the map windows derive from it.
#pragma once

#include <string>
#include <vector>

#include "platform/window/CWnd.h"

class CView;
class CDocument;
class CControlBar;
class CStatusBar;
class QMainWindow;
class QMenuBar;
struct CRuntimeClass;
class CMenuBuilder;

struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
};

class CFrameWnd : public CWnd {
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

  // Status bar text; an empty or null text shows the idle text.
  void SetMessageText(LPCTSTR lpszText);
  void SetMessageText(UINT nID);
  CWnd* GetMessageBar() const;

  void EnableDocking(DWORD dwDockStyle);
  void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, const void* lpRect = nullptr);
  CControlBar* GetControlBar(UINT nID) const;
  void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
  void RegisterControlBar(CControlBar* pBar);

  virtual CView* GetActiveView() const;
  virtual CDocument* GetActiveDocument() const;
  virtual CFrameWnd* GetActiveFrame() { return this; }
  // The frame this one sits in (a map window's main frame), or nullptr.
  virtual CFrameWnd* GetOuterFrame() const { return nullptr; }
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
  void ActivateFrame(int nCmdShow = -1);
  virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);

  // Sends command nID along the route if it is enabled; returns whether it ran.
  BOOL SendCommand(UINT nID);
  BOOL IsCommandEnabled(UINT nID);
  // Refreshes the toolbar and indicator panes (called when the event loop goes idle).
  virtual void OnIdleUpdateCmdUI();

  BOOL OnBarCheck(UINT nID);
  void OnUpdateControlBarMenu(CCmdUI* pCmdUI);

  // Closing: the main frame asks about every modified document first.
  virtual BOOL OnClose();
  // The command route; it is the same from every frame (see CFrameWnd.cpp).
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  QMainWindow* GetMainWindow() const;
  QMenuBar* GetMenuBar() const;
  UINT m_nIDResource = 0;
  std::string m_strTitle;

 protected:
  std::vector<CControlBar*> m_bars;
  CStatusBar* FindStatusBar() const;
  friend class CMenuBuilder;

  DECLARE_MESSAGE_MAP()
};

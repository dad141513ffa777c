// Frame windows: the main window (with its menu, accelerators and bars) and map windows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/CWnd.h"

class CView;
class CDocument;
class CDocTemplate;
class CControlBar;
class CStatusBar;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QMenuBar;
class QMenu;
class QAction;
struct MenuRecord;
struct AccelTableRecord;
struct CRuntimeClass;
class CMDIChildWnd;
class CMenuBuilder;

struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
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
  UINT m_nIDHelp = 0;
  UINT m_nIDResource = 0;
  std::string m_strTitle;

 protected:
  std::vector<CControlBar*> m_bars;
  CStatusBar* FindStatusBar() const;
  friend class CMenuBuilder;

  DECLARE_MESSAGE_MAP()
};

class CMDIFrameWnd : public CFrameWnd {
 public:
  CMDIFrameWnd();
  ~CMDIFrameWnd() override;

  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
  CMDIChildWnd* MDIGetActive() const;
  std::vector<CMDIChildWnd*> GetChildFrames() const;
  CView* GetActiveView() const override;
  CDocument* GetActiveDocument() const override;
  CFrameWnd* GetActiveFrame() override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  void OnIdleUpdateCmdUI() override;
  BOOL OnClose() override;

  QMdiArea* GetMdiArea() const { return m_pMdiArea; }
  // Shows the menu of resource nIDMenu (the active map window's, or the frame's own).
  void SetActiveMenu(UINT nIDMenu);
  // The menu shown; tests check it follows the active window.
  UINT GetActiveMenuID() const { return m_nActiveMenu; }
  void RebuildRecentFileMenus();
  void OnChildActivated();
  void AddChild(CMDIChildWnd* pChild);
  void RemoveChild(CMDIChildWnd* pChild);

  void OnWindowNew();
  void OnWindowCascade();
  void OnWindowTile();
  void OnWindowArrange();
  void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);

 protected:
  QMdiArea* m_pMdiArea = nullptr;
  UINT m_nActiveMenu = 0;
  std::vector<CMDIChildWnd*> m_children;
  std::unique_ptr<CMenuBuilder> m_pMenus;

  DECLARE_MESSAGE_MAP()
};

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

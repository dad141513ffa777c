// The main window: the frame that holds the map windows, its menus and their recent files.
#pragma once

#include <memory>
#include <vector>

#include "platform/frames/CFrameWnd.h"

class CMDIChildWnd;
class CMenuBuilder;
class QMdiArea;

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

// Menus built from menu records, their enabling, prompts, recent files and window list.
#pragma once

#include <map>
#include <vector>

#include "platform/base/AfxTypes.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class CFrameWnd;
class CMDIFrameWnd;
struct MenuRecord;
struct MenuItemRecord;

class CMenuBuilder {
 public:
  explicit CMenuBuilder(CFrameWnd* pFrame);
  ~CMenuBuilder();

  // Puts the menus of resource nIDMenu into bar, building them the first time.
  BOOL Show(QMenuBar* bar, UINT nIDMenu);
  // Refreshes the recent-file entries of every built menu.
  void RebuildRecentFiles();
  // The top-level menus of resource nIDMenu, built on demand.
  const std::vector<QMenu*>& Menus(UINT nIDMenu);
  // Asks the command route for each item's state.
  void UpdateMenu(QMenu* menu);

  static UINT CommandOf(const QAction* action);

 private:
  QMenu* BuildPopup(const MenuItemRecord& item, QWidget* parent);
  void RefreshWindowList(QMenu* menu);
  void RefreshRecentFiles(QMenu* menu);

  CFrameWnd* m_pFrame;
  std::map<UINT, std::vector<QMenu*>> m_built;
};

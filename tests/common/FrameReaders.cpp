/*
 * Reads the live Qt widgets of the main frame, and names its menu by comparing titles with the
 * resource records.
 */
#include "FrameReaders.h"

#include <QAction>
#include <QMenuBar>
#include <QToolBar>
#include <string>
#include <vector>

#include "frame/MainFrm.h"
#include "res/Resources.h"

namespace testing_support {

UINT ShownMenuID(const CMainFrame* frame) {
  std::vector<std::string> shown;
  for (const QAction* top : frame->GetMenuBar()->actions())
    if (top->menu() != nullptr) shown.push_back(top->text().toStdString());
  // Titles must agree in number, order and text, ampersands included; when two menus have equal
  // titles, the first one wins.
  for (const MenuRecord& menu : GetGlyndoraResources().menus) {
    std::vector<std::string> titles;
    for (const MenuItemRecord& item : menu.items)
      if (item.flags & MF_POPUP) titles.emplace_back(item.text);
    if (titles == shown) return menu.id;
  }
  return 0;
}

int ToolbarButtonCount(const CMainFrame* frame) {
  int count = 0;
  for (const QAction* a : frame->m_wndToolBar.GetToolBar()->actions())
    if (!a->isSeparator()) ++count;
  return count;
}

}  // namespace testing_support

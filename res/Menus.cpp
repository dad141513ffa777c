// The menus: 128 with no map window open, 129 while a map window is active, and 6,
// the container's part of the menu bar while an embedded object is active in place.
// Each item names its command; its text and shown key come from the command's row
// (res/Commands.cpp) and accelerator table 128.
#include "platform/base/StdIds.h"
#include "res/Commands.h"
#include "res/ResourceTables.h"
#include "res/resource.h"

namespace {

MenuItemRecord Item(UINT id) { return {MF_STRING, id, MenuItemText(id), {}}; }
constexpr MenuItemRecord Separator() { return {MF_SEPARATOR, 0, "", {}}; }
constexpr MenuItemRecord Popup(const char* text, std::span<const MenuItemRecord> items) {
  return {MF_POPUP, 0, text, items};
}
// Replaced by the recent-file list; stays disabled while the list is empty.
constexpr MenuItemRecord RecentFilePlaceholder() {
  return {MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1, "Recent File", {}};
}

}  // namespace

std::span<const MenuRecord> GlyndoraMenus() {
  // ---- menu 128 ----
  static const MenuItemRecord kMainFile[] = {
      Item(ID_FILE_NEW), Item(ID_FILE_OPEN), Separator(), RecentFilePlaceholder(), Separator(), Item(ID_APP_EXIT),
  };
  static const MenuItemRecord kView[] = {
      Item(ID_VIEW_TOOLBAR),
      Item(ID_VIEW_STATUS_BAR),
  };
  static const MenuItemRecord kMainTools[] = {
      Item(ID_TOOLS_OPTIONS),
  };
  static const MenuItemRecord kHelp[] = {
      Item(ID_HELP_FINDER),
      Separator(),
      Item(ID_APP_ABOUT),
  };
  static const MenuItemRecord kMainMenu[] = {
      Popup("&File", kMainFile),
      Popup("&View", kView),
      Popup("&Tools", kMainTools),
      Popup("&Help", kHelp),
  };

  // ---- menu 129, and the File and Window popups of menu 6 ----
  static const MenuItemRecord kMapFile[] = {
      Item(ID_FILE_NEW), Item(ID_FILE_OPEN),      Item(ID_FILE_CLOSE), Item(ID_FILE_SAVE), Item(ID_FILE_SAVE_AS),
      Separator(),       RecentFilePlaceholder(), Separator(),         Item(ID_APP_EXIT),
  };
  static const MenuItemRecord kMapEdit[] = {
      Item(ID_EDIT_UNDO), Separator(), Item(ID_EDIT_CUT), Item(ID_EDIT_COPY), Item(ID_EDIT_PASTE),
  };
  static const MenuItemRecord kMapTools[] = {
      Item(ID_TOOLS_NUMBERBRUSHES),    Separator(), Item(ID_TOOLS_GOTOBRUSH),
      Item(ID_TOOLS_GOTOLINE),         Separator(), Item(ID_TOOLS_OPTIONS),
      Item(ID_TOOLS_COMPILERMESSAGES),
  };
  static const MenuItemRecord kMapWindow[] = {
      Item(ID_WINDOW_NEW),
      Item(ID_WINDOW_CASCADE),
      Item(ID_WINDOW_TILE_HORZ),
      Item(ID_WINDOW_ARRANGE),
  };
  static const MenuItemRecord kMapMenu[] = {
      Popup("&File", kMapFile),   Popup("&Edit", kMapEdit),     Popup("&View", kView),
      Popup("&Tools", kMapTools), Popup("&Window", kMapWindow), Popup("&Help", kHelp),
  };

  // ---- menu 6: the two separators mark where the embedded object's menus go ----
  static const MenuItemRecord kInPlaceMenu[] = {
      Popup("&File", kMapFile),
      Separator(),
      Separator(),
      Popup("&Window", kMapWindow),
  };

  static const MenuRecord kMenus[] = {
      {IDR_MAINFRAME, kMainMenu},
      {IDR_MAPTYPE, kMapMenu},
      {IDR_CNTR_INPLACE, kInPlaceMenu},
  };
  return kMenus;
}

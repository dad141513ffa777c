// The menus: 128 with no map window open, 129 while a map window is active, and 6,
// the container's part of the menu bar while an embedded object is active in place.
#include "platform/base/StdIds.h"
#include "res/ResourceTables.h"
#include "res/resource.h"

namespace {

constexpr MenuItemRecord Item(UINT id, const char* text) { return {MF_STRING, id, text, {}}; }
constexpr MenuItemRecord Separator() { return {MF_SEPARATOR, 0, "", {}}; }
constexpr MenuItemRecord Popup(const char* text, std::span<const MenuItemRecord> items) {
  return {MF_POPUP, 0, text, items};
}
// Replaced by the recent-file list; stays disabled while the list is empty.
constexpr MenuItemRecord RecentFilePlaceholder() {
  return {MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1, "Recent File", {}};
}

// ---- menu 128 ----
constexpr MenuItemRecord kMainFile[] = {
    Item(ID_FILE_NEW, "&New\tCtrl+N"),
    Item(ID_FILE_OPEN, "&Open...\tCtrl+O"),
    Separator(),
    RecentFilePlaceholder(),
    Separator(),
    Item(ID_APP_EXIT, "E&xit"),
};
constexpr MenuItemRecord kView[] = {
    Item(ID_VIEW_TOOLBAR, "&Toolbar"),
    Item(ID_VIEW_STATUS_BAR, "&Status Bar"),
};
constexpr MenuItemRecord kMainTools[] = {
    Item(ID_TOOLS_OPTIONS, "&Options..."),
};
constexpr MenuItemRecord kHelp[] = {
    Item(ID_HELP_FINDER, "&Help Topics"),
    Separator(),
    Item(ID_APP_ABOUT, "&About Glyndora for Windows..."),
};
constexpr MenuItemRecord kMainMenu[] = {
    Popup("&File", kMainFile),
    Popup("&View", kView),
    Popup("&Tools", kMainTools),
    Popup("&Help", kHelp),
};

// ---- menu 129, and the File and Window popups of menu 6 ----
constexpr MenuItemRecord kMapFile[] = {
    Item(ID_FILE_NEW, "&New\tCtrl+N"),
    Item(ID_FILE_OPEN, "&Open...\tCtrl+O"),
    Item(ID_FILE_CLOSE, "&Close"),
    Item(ID_FILE_SAVE, "&Save\tCtrl+S"),
    Item(ID_FILE_SAVE_AS, "Save &As..."),
    Separator(),
    RecentFilePlaceholder(),
    Separator(),
    Item(ID_APP_EXIT, "E&xit"),
};
constexpr MenuItemRecord kMapEdit[] = {
    Item(ID_EDIT_UNDO, "&Undo\tCtrl+Z"),   Separator(),
    Item(ID_EDIT_CUT, "Cu&t\tCtrl+X"),     Item(ID_EDIT_COPY, "&Copy\tCtrl+C"),
    Item(ID_EDIT_PASTE, "&Paste\tCtrl+V"),
};
constexpr MenuItemRecord kMapTools[] = {
    Item(ID_TOOLS_NUMBERBRUSHES, "&Number Brushes\tAlt-N"),
    Separator(),
    Item(ID_TOOLS_GOTOBRUSH, "&Go To Brush...\tAlt-G"),
    Item(ID_TOOLS_GOTOLINE, "Go To &Line...\tAlt-L"),
    Separator(),
    Item(ID_TOOLS_OPTIONS, "&Options..."),
};
constexpr MenuItemRecord kMapWindow[] = {
    Item(ID_WINDOW_NEW, "&New Window"),
    Item(ID_WINDOW_CASCADE, "&Cascade"),
    Item(ID_WINDOW_TILE_HORZ, "&Tile"),
    Item(ID_WINDOW_ARRANGE, "&Arrange Icons"),
};
constexpr MenuItemRecord kMapMenu[] = {
    Popup("&File", kMapFile),   Popup("&Edit", kMapEdit),     Popup("&View", kView),
    Popup("&Tools", kMapTools), Popup("&Window", kMapWindow), Popup("&Help", kHelp),
};

// ---- menu 6: the two separators mark where the embedded object's menus go ----
constexpr MenuItemRecord kInPlaceMenu[] = {
    Popup("&File", kMapFile),
    Separator(),
    Separator(),
    Popup("&Window", kMapWindow),
};

constexpr MenuRecord kMenus[] = {
    {IDR_MAINFRAME, kMainMenu},
    {IDR_MAPTYPE, kMapMenu},
    {IDR_CNTR_INPLACE, kInPlaceMenu},
};

}  // namespace

std::span<const MenuRecord> GlyndoraMenus() { return kMenus; }

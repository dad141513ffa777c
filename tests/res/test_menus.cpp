// The three menus: items, texts with their shown keys, order, separators and the
// disabled recent-file placeholder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KeyNames.h"
#include "platform/base/StdIds.h"
#include "res/Resources.h"
#include "res/resource.h"

namespace {

const MenuRecord* FindMenu(UINT id) {
  for (const MenuRecord& m : GetGlyndoraResources().menus)
    if (m.id == id) return &m;
  return nullptr;
}

// One line per item, popups indented, tabs shown as \t: "  &Save\tCtrl+S = 57603".
void Render(std::span<const MenuItemRecord> items, int depth, std::string& out) {
  for (const MenuItemRecord& item : items) {
    out.append(2 * static_cast<std::size_t>(depth), ' ');
    if (item.flags & MF_SEPARATOR) {
      out += "----\n";
      continue;
    }
    std::string text = item.text;
    for (std::size_t p; (p = text.find('\t')) != std::string::npos;) text.replace(p, 1, "\\t");
    out += text;
    if (item.flags & MF_POPUP) {
      out += "\n";
      Render(item.popup, depth + 1, out);
      continue;
    }
    out += " = " + std::to_string(item.id);
    if (item.flags & MF_GRAYED) out += " (disabled)";
    out += "\n";
  }
}

std::string Render(UINT id) {
  const MenuRecord* m = FindMenu(id);
  if (m == nullptr) return "(no menu " + std::to_string(id) + ")";
  std::string out;
  Render(m->items, 0, out);
  return out;
}

constexpr const char* kMainMenu = R"(&File
  &New\tCtrl+N = 57600
  &Open...\tCtrl+O = 57601
  ----
  Recent File = 57616 (disabled)
  ----
  E&xit = 57665
&View
  &Toolbar = 59392
  &Status Bar = 59393
&Tools
  &Options... = 32774
&Help
  &Help Topics = 57667
  ----
  &About Glyndora for Windows... = 57664
)";

constexpr const char* kMapFile = R"(&File
  &New\tCtrl+N = 57600
  &Open...\tCtrl+O = 57601
  &Close = 57602
  &Save\tCtrl+S = 57603
  Save &As... = 57604
  ----
  Recent File = 57616 (disabled)
  ----
  E&xit = 57665
)";

constexpr const char* kMapWindow = R"(&Window
  &New Window = 57648
  &Cascade = 57650
  &Tile = 57651
  &Arrange Icons = 57649
)";

const std::string kMapMenu = std::string(kMapFile) + R"(&Edit
  &Undo\tCtrl+Z = 57643
  ----
  Cu&t\tCtrl+X = 57635
  &Copy\tCtrl+C = 57634
  &Paste\tCtrl+V = 57637
&View
  &Toolbar = 59392
  &Status Bar = 59393
&Tools
  &Number Brushes\tAlt-N = 32772
  ----
  &Go To Brush...\tAlt-G = 32773
  Go To &Line...\tAlt-L = 32771
  ----
  &Options... = 32774
  &Compiler Messages...\tAlt-M = 32775
)" + kMapWindow + R"(&Help
  &Help Topics = 57667
  ----
  &About Glyndora for Windows... = 57664
)";

// The group between the two top-level separators is where an embedded object's own
// menus are merged in; it is empty here.
const std::string kInPlaceMenu = std::string(kMapFile) + "----\n----\n" + kMapWindow;

}  // namespace

TEST(Menus, ItemsTextsAndOrderOfEachMenu) {
  struct Case {
    UINT id;
    std::string expected;
  };
  const Case cases[] = {
      {IDR_MAINFRAME, kMainMenu},
      {IDR_MAPTYPE, kMapMenu},
      {IDR_CNTR_INPLACE, kInPlaceMenu},
  };
  for (const Case& c : cases) EXPECT_EQ(Render(c.id), c.expected) << "menu " << c.id;
  EXPECT_EQ(GetGlyndoraResources().menus.size(), std::size(cases));
}

// Separators and popups carry no command, and every popup has items, so a menu
// builder never sends 0 or shows an empty drop-down.
TEST(Menus, SeparatorsAndPopupsCarryNoCommand) {
  for (const MenuRecord& m : GetGlyndoraResources().menus) {
    std::vector<std::span<const MenuItemRecord>> pending{m.items};
    while (!pending.empty()) {
      auto items = pending.back();
      pending.pop_back();
      for (const MenuItemRecord& item : items) {
        ASSERT_NE(item.text, nullptr) << "menu " << m.id;
        if (item.flags & (MF_SEPARATOR | MF_POPUP)) {
          EXPECT_EQ(item.id, 0u) << "menu " << m.id << " " << item.text;
        } else {
          EXPECT_NE(item.id, 0u) << "menu " << m.id << " " << item.text;
          EXPECT_TRUE(item.popup.empty()) << item.text;
        }
        if (item.flags & MF_POPUP) {
          EXPECT_FALSE(item.popup.empty()) << "menu " << m.id << " " << item.text;
          pending.push_back(item.popup);
        }
      }
    }
  }
}

// The key a menu item shows after its tab is one of its command's keys in table 128, and
// an item whose command has a key there shows one: the Tools items write it with a hyphen
// ("Alt-G"), the others with a plus sign ("Ctrl+S").
TEST(Menus, EveryShownKeyIsItsCommandsKey) {
  const AccelTableRecord* table = nullptr;
  for (const AccelTableRecord& t : GetGlyndoraResources().accelerators)
    if (t.id == IDR_MAINFRAME) table = &t;
  ASSERT_NE(table, nullptr);
  int hints = 0;
  for (const MenuRecord& m : GetGlyndoraResources().menus) {
    std::vector<std::span<const MenuItemRecord>> pending{m.items};
    while (!pending.empty()) {
      auto items = pending.back();
      pending.pop_back();
      for (const MenuItemRecord& item : items) {
        if (item.flags & MF_POPUP) pending.push_back(item.popup);
        if (item.flags & (MF_POPUP | MF_SEPARATOR)) continue;
        std::vector<std::string> keys;
        for (const AccelRecord& a : table->entries)
          if (a.cmd == item.id) keys.push_back(testing_support::KeyName(a));
        const std::string text = item.text;
        const std::size_t tab = text.find('\t');
        SCOPED_TRACE("menu " + std::to_string(m.id) + ": " + text);
        if (tab == std::string::npos) {
          EXPECT_TRUE(keys.empty()) << "the item shows none of its keys, " << keys.front();
          continue;
        }
        std::string hint = text.substr(tab + 1);
        const bool tool = item.id == ID_TOOLS_NUMBERBRUSHES || item.id == ID_TOOLS_GOTOBRUSH ||
                          item.id == ID_TOOLS_GOTOLINE || item.id == ID_TOOLS_COMPILERMESSAGES;
        const std::size_t joint = hint.find(tool ? '-' : '+');
        ASSERT_NE(joint, std::string::npos) << "the key is written with the wrong joint";
        hint[joint] = '+';
        EXPECT_NE(std::find(keys.begin(), keys.end(), hint), keys.end()) << "no key " << hint << " for the command";
        ++hints;
      }
    }
  }
  EXPECT_GT(hints, 0);
}

// Every command a menu item, a key or a toolbar button issues, in one table: where the user
// finds it, which class handles it along the real route and whether it is enabled, with a
// map window active and with none. The table is compared with the snapshot
// tests/shell/command_table.txt, which is also the place to look up where a command lives;
// a difference prints the rows that differ.
//
// "map": a map file opened as File > Open does, nothing selected, the clipboard empty.
// "no map": a fresh start with an empty profile (so the recent-file list is empty).
//
// After changing a menu, a key, a button or a handler on purpose, rewrite the snapshot with
//   GLYNDORA_UPDATE_COMMAND_TABLE=1 ./tests/test_shell --gtest_filter='CommandTable.*'
// from the build folder, and read its diff before committing it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "Fixtures.h"
#include "KeyNames.h"
#include "app/GlyndoraApp.h"
#include "frame/MainFrm.h"
#include "platform/base/StdIds.h"
#include "platform/frames/MenuBuilder.h"
#include "platform/resources/ResourceRecords.h"
#include "res/Resources.h"
#include "res/resource.h"

using testing_support::AppFixture;

namespace {

const std::string kSnapshot = std::string(GLYNDORA_SOURCE_DIR) + "/tests/shell/command_table.txt";
const char* const kUpdateVariable = "GLYNDORA_UPDATE_COMMAND_TABLE";

// Commands that nothing handles by design; their menu items stay disabled.
const std::set<UINT> kHandledByNothing = {ID_HELP_FINDER};

enum State { kMap = 0, kNoMap = 1 };
const char* const kStateName[] = {"map", "no map"};

struct Row {
  std::map<std::string, std::set<State>> menuPaths;
  std::map<UINT, std::vector<std::string>> keys;  // by accelerator table
  int button = 0;                                 // 1-based among the buttons; 0 for none
  std::string handler[2] = {"?", "?"};            // "?" until asked in that state
  bool enabled[2] = {false, false};
};

// "&Save\tCtrl+S" as the path shows it: "Save" (the key has its own column).
std::string Label(const QAction* a) {
  std::string text = a->text().toStdString();
  text = text.substr(0, text.find('\t'));
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&') continue;
    out += text[i];
  }
  return out;
}

bool GrayedInResource(std::span<const MenuItemRecord> items, UINT id) {
  for (const MenuItemRecord& item : items) {
    if ((item.flags & MF_POPUP) && GrayedInResource(item.popup, id)) return true;
    if (!(item.flags & (MF_POPUP | MF_SEPARATOR)) && item.id == id && (item.flags & MF_GRAYED)) return true;
  }
  return false;
}

class TableBuilder {
 public:
  std::map<UINT, Row> rows;

  // Starts with a row for every command a resource issues and the keys of every table.
  TableBuilder() {
    for (UINT id : IssuedByResources()) rows[id];
    for (const AccelTableRecord& table : GetGlyndoraResources().accelerators)
      for (const AccelRecord& a : table.entries) rows[a.cmd].keys[table.id].push_back(testing_support::KeyName(a));
  }

  // Walks the menus and the toolbar of fx in state s and asks the route about every command.
  void Walk(AppFixture& fx, State s) {
    CMainFrame* frame = fx.Frame();
    const MenuRecord* shown = AfxFindMenu(frame->GetActiveMenuID());
    ASSERT_NE(shown, nullptr);
    for (QAction* top : frame->GetMenuBar()->actions())
      if (top->menu() != nullptr) WalkMenu(fx, s, top->menu(), Label(top), shown->items);

    frame->OnIdleUpdateCmdUI();
    int button = 0;
    for (QAction* a : frame->m_wndToolBar.GetToolBar()->actions()) {
      if (a->isSeparator()) continue;
      ++button;
      UINT id = CMenuBuilder::CommandOf(a);
      rows[id].button = button;
      EXPECT_EQ(a->isEnabled(), fx.IsEnabled(id) != FALSE)
          << kStateName[s] << ": button " << button << " does not show the route's state of " << id;
    }

    for (auto& [id, row] : rows) {
      const char* handler = frame->GetCommandHandlerClass(id);
      row.handler[s] = handler != nullptr ? handler : "-";
      row.enabled[s] = fx.IsEnabled(id) != FALSE;
    }
  }

  // Every command any resource issues, including the in-place menu that no state here shows.
  static std::set<UINT> IssuedByResources() {
    std::set<UINT> out;
    auto collect = [&out](auto& self, std::span<const MenuItemRecord> items) -> void {
      for (const MenuItemRecord& item : items) {
        if (item.flags & MF_POPUP)
          self(self, item.popup);
        else if (!(item.flags & MF_SEPARATOR))
          out.insert(item.id);
      }
    };
    const ResourceSet& r = GetGlyndoraResources();
    for (const MenuRecord& m : r.menus) collect(collect, m.items);
    for (const AccelTableRecord& t : r.accelerators)
      for (const AccelRecord& a : t.entries) out.insert(a.cmd);
    for (const ToolbarRecord& tb : r.toolbars)
      for (UINT id : tb.items)
        if (id != ID_SEPARATOR) out.insert(id);
    return out;
  }

 private:
  void WalkMenu(AppFixture& fx, State s, QMenu* menu, const std::string& path,
                std::span<const MenuItemRecord> resource) {
    emit menu->aboutToShow();  // as opening it does: the route sets every item's state
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      if (a->menu() != nullptr) {
        WalkMenu(fx, s, a->menu(), path + " > " + Label(a), resource);
        continue;
      }
      UINT id = CMenuBuilder::CommandOf(a);
      if (id == 0) continue;  // the window list: it activates windows, it issues no command
      // Recent-file entries show a file's name; the path names the place instead.
      bool recent = id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST;
      std::string where = path + " > " + (recent ? "Recent File" : Label(a));
      rows[id].menuPaths[where].insert(s);
      EXPECT_EQ(a->isEnabled(), fx.IsEnabled(id) != FALSE)
          << kStateName[s] << ": " << where << " does not show the route's state";
      bool routed = fx.Frame()->GetCommandHandlerClass(id) != nullptr;
      EXPECT_TRUE(routed || kHandledByNothing.count(id) || GrayedInResource(resource, id))
          << kStateName[s] << ": nothing handles " << where << " (" << id << ")";
    }
  }
};

std::string Pad(std::string s, std::size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

std::string Join(const std::vector<std::string>& parts, const char* sep) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : sep) + p;
  return out;
}

// Fixed column widths, so that one changed row leaves the others as they were.
std::string Line(const std::vector<std::string>& cells) {
  static const std::size_t widths[] = {6, 38, 24, 15, 7, 30, 0};
  std::string out;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    out += i + 1 < cells.size() ? Pad(cells[i], widths[i]) + "| " : cells[i];
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::vector<std::string> Render(const std::map<UINT, Row>& rows) {
  std::vector<std::string> lines = {
      "# Every command a menu item, key or toolbar button issues; written by tests/shell/test_command_table.cpp.",
      "# 'map': a map window active; 'no map': none open. A menu item marked (map) is only in the map window's menu.",
      "# keys: the main accelerator table; in-place keys: the table used while an embedded object is active in place.",
      "# button: its place among the toolbar's buttons. handled by: the class whose message table binds the command",
      "# along the route from the main frame; '-': nothing does, so the command is disabled.",
      Line({"# id", "menu", "keys", "in-place keys", "button", "handled by (map / no map)", "enabled (map / no map)"}),
  };

  for (const auto& [id, row] : rows) {
    std::vector<std::string> menus;
    for (const auto& [path, states] : row.menuPaths)
      menus.push_back(states.size() == 2 ? path : path + " (" + kStateName[*states.begin()] + ")");
    auto keysOf = [&row](UINT table) {
      auto it = row.keys.find(table);
      return it == row.keys.end() ? std::string() : Join(it->second, ", ");
    };
    lines.push_back(
        Line({std::to_string(id), Join(menus, "; "), keysOf(IDR_MAINFRAME), keysOf(IDR_CNTR_INPLACE),
              row.button ? std::to_string(row.button) : "", row.handler[kMap] + " / " + row.handler[kNoMap],
              std::string(row.enabled[kMap] ? "yes" : "no") + " / " + (row.enabled[kNoMap] ? "yes" : "no")}));
  }
  return lines;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The rows that differ, keyed by their first cell: "-" the snapshot's, "+" today's.
std::string Differences(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
  auto keyOf = [](const std::string& line) {
    std::string key = line.substr(0, line.find('|'));
    while (!key.empty() && key.back() == ' ') key.pop_back();
    return key;
  };
  std::vector<std::string> order;
  std::map<std::string, std::string> was, now;
  for (const std::string& l : expected)
    if (was.emplace(keyOf(l), l).second) order.push_back(keyOf(l));
  for (const std::string& l : actual)
    if (now.emplace(keyOf(l), l).second && !was.count(keyOf(l))) order.push_back(keyOf(l));
  std::ostringstream out;
  for (const std::string& key : order) {
    auto w = was.find(key), n = now.find(key);
    if (w != was.end() && n != now.end() && w->second == n->second) continue;
    if (w != was.end()) out << "- " << w->second << "\n";
    if (n != now.end()) out << "+ " << n->second << "\n";
  }
  return out.str();
}

}  // namespace

TEST(CommandTable, EveryMenuItemKeyAndButtonMatchesTheSnapshot) {
  QApplication::clipboard()->clear();
  AppFixture fx;
  ASSERT_TRUE(fx.Started());
  TableBuilder table;
  table.Walk(fx, kNoMap);
  ASSERT_NE(fx.App().OpenDocumentFile(testing_support::MapFile("q1/tb_cube.map").c_str()), nullptr);
  ASSERT_EQ(fx.Frame()->GetActiveMenuID(), IDR_MAPTYPE);
  table.Walk(fx, kMap);

  for (const auto& [id, row] : table.rows)
    EXPECT_TRUE(!row.menuPaths.empty() || !row.keys.empty() || row.button != 0)
        << id << " is issued by a resource but by no menu item, key or button the user can reach";

  const std::vector<std::string> actual = Render(table.rows);
  const std::vector<std::string> expected = ReadLines(kSnapshot);
  const std::string diff = Differences(expected, actual);
  if (std::getenv(kUpdateVariable) != nullptr) {
    std::ofstream out(kSnapshot, std::ios::trunc);
    for (const std::string& l : actual) out << l << "\n";
    ASSERT_TRUE(out.good()) << "cannot write " << kSnapshot;
    if (!diff.empty()) std::cout << "rewrote " << kSnapshot << ":\n" << diff;
    return;
  }
  ASSERT_FALSE(expected.empty()) << kSnapshot << " is missing or empty; write it with " << kUpdateVariable << "=1";
  EXPECT_TRUE(diff.empty()) << "the command table differs from " << kSnapshot << " (rewrite it on purpose with "
                            << kUpdateVariable << "=1):\n"
                            << diff;
}

// The accelerator tables and the toolbar layout.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "KeyNames.h"
#include "platform/base/StdIds.h"
#include "res/Resources.h"
#include "res/resource.h"

using testing_support::KeyName;

namespace {

const AccelTableRecord* FindTable(UINT id) {
  for (const AccelTableRecord& t : GetGlyndoraResources().accelerators)
    if (t.id == id) return &t;
  return nullptr;
}

using Entries = std::vector<std::pair<std::string, UINT>>;

// Keeps the table's order and turns each key into readable text. A missing table gives an empty
// list, so the comparison fails with a message instead of reading through null.
Entries EntriesOf(UINT id) {
  Entries out;
  if (const AccelTableRecord* t = FindTable(id))
    for (const AccelRecord& a : t->entries) out.emplace_back(KeyName(a), a.cmd);
  return out;
}

}  // namespace

// The command numbers are written out, so changing an id constant fails here even if the table
// still uses the constant. One command may have several keys: 57634 has Ctrl+C and Ctrl+Insert.
TEST(Accelerators, TablesInResourceOrder) {
  const Entries main = {
      {"Ctrl+A", 57642},
      {"Ctrl+C", 57634},
      {"Ctrl+F", 57636},
      {"Alt+G", 32773},
      {"Ctrl+H", 57641},
      {"Alt+L", 32771},
      {"Alt+M", 32775},
      {"Ctrl+N", 57600},
      {"Alt+N", 32772},
      {"Ctrl+O", 57601},
      {"Ctrl+S", 57603},
      {"Ctrl+V", 57637},
      {"Alt+Backspace", 57643},
      {"Shift+Delete", 57635},
      {"Esc", 32768},
      {"F1", 57670},
      {"Shift+F1", 57669},
      {"F3", 57640},
      {"F4", 32776},
      {"Shift+F4", 32777},
      {"F6", 57680},
      {"Shift+F6", 57681},
      {"Ctrl+Insert", 57634},
      {"Shift+Insert", 57637},
      {"Alt+Enter", 57860},
      {"Ctrl+X", 57635},
      {"Ctrl+Z", 57643},
  };
  const Entries inPlace = {
      {"Ctrl+N", 57600},   {"Ctrl+O", 57601},   {"Ctrl+S", 57603}, {"F6", 57680},
      {"Shift+F6", 57681}, {"Shift+F1", 57669}, {"F1", 57670},     {"Esc", 32768},
  };
  EXPECT_EQ(EntriesOf(IDR_MAINFRAME), main);
  EXPECT_EQ(EntriesOf(IDR_CNTR_INPLACE), inPlace);
  // The map document type has no table of its own.
  EXPECT_EQ(FindTable(IDR_MAPTYPE), nullptr);
}

TEST(Accelerators, FlagsOfEachTable) {
  for (const AccelTableRecord& t : GetGlyndoraResources().accelerators) {
    for (const AccelRecord& a : t.entries) {
      SCOPED_TRACE("table " + std::to_string(t.id) + " " + KeyName(a));
      EXPECT_TRUE(a.fVirt & FVIRTKEY);
      // Table 128 never highlights the menu bar; in table 6 only Esc leaves it alone.
      bool noInvert = t.id == IDR_MAINFRAME || a.key == VK_ESCAPE;
      // Compared in both directions: a flag that is set where it should not be fails just like a
      // missing one.
      EXPECT_EQ((a.fVirt & FNOINVERT) != 0, noInvert);
    }
  }
}

TEST(Accelerators, NoKeyBoundTwiceInOneTable) {
  for (const AccelTableRecord& t : GetGlyndoraResources().accelerators) {
    // A fresh set for each table, because the same key may well be in both, as Ctrl+N is.
    std::set<std::pair<int, WORD>> seen;
    for (const AccelRecord& a : t.entries) {
      // Only the modifiers count. With FVIRTKEY or FNOINVERT left in, two entries for the same key
      // could pass as different. Ctrl+N and Alt+N share a key but differ here, 8 against 16.
      int mods = a.fVirt & (FSHIFT | FCONTROL | FALT);
      EXPECT_TRUE(seen.insert({mods, a.key}).second) << "table " << t.id << ": " << KeyName(a) << " twice";
    }
  }
}

TEST(Toolbar, ButtonsInOrderWithSeparators) {
  // Stops the test unless there is exactly one toolbar, since the next line takes the first.
  ASSERT_EQ(GetGlyndoraResources().toolbars.size(), 1u);
  const ToolbarRecord& tb = GetGlyndoraResources().toolbars[0];
  EXPECT_EQ(tb.id, IDR_MAINFRAME);
  EXPECT_EQ(tb.buttonWidth, 16);
  EXPECT_EQ(tb.buttonHeight, 15);
  // Each 0 is a separator. The other 13 entries are the buttons, in the order of the images in the
  // toolbar strip.
  const std::vector<UINT> expected = {57600, 57601, 57603, 57604, 0,     57635, 57634, 57637, 0,
                                      32772, 32773, 32771, 0,     32774, 0,     57664, 57669};
  EXPECT_EQ(std::vector<UINT>(tb.items.begin(), tb.items.end()), expected);
}

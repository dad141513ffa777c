// The prompts of the commands: every command a menu item, key or button issues shows one
// unless it is one of those that have none. Which commands exist, where they are and who
// handles them: tests/shell/command_table.txt.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/base/StdIds.h"
#include "res/Resources.h"
#include "res/resource.h"

namespace {

// Commands without a string, so without a prompt.
const std::set<UINT> kWithoutPrompt = {ID_CANCEL_EDIT_CNTR, ID_OLE_EDIT_PROPERTIES};

// One command together with the place that issues it, so a failure can name the menu, key table or
// toolbar. The same id may occur several times, once for each place.
struct Issued {
  UINT id;
  std::string where;
};

// Goes depth first and lengthens the path at each level, so an item reads "menu 128 > &File >
// E&xit". A popup adds only its items and a separator adds nothing, since neither is a command.
void CollectMenu(std::span<const MenuItemRecord> items, const std::string& where, std::vector<Issued>& out) {
  for (const MenuItemRecord& item : items) {
    if (item.flags & MF_POPUP)
      CollectMenu(item.popup, where + " > " + item.text, out);
    else if (!(item.flags & MF_SEPARATOR))
      out.push_back({item.id, where + " > " + item.text});
  }
}

// Gathers the commands of menus, accelerators and toolbars in that order. Duplicates stay in: New
// is listed for its menu item, its Ctrl+N key and its button, and each is checked.
std::vector<Issued> AllIssuedCommands() {
  const ResourceSet& r = GetGlyndoraResources();
  std::vector<Issued> out;
  for (const MenuRecord& m : r.menus) CollectMenu(m.items, "menu " + std::to_string(m.id), out);
  for (const AccelTableRecord& t : r.accelerators)
    for (const AccelRecord& a : t.entries) out.push_back({a.cmd, "accelerators " + std::to_string(t.id)});
  for (const ToolbarRecord& tb : r.toolbars)
    for (UINT id : tb.items)
      if (id != ID_SEPARATOR) out.push_back({id, "toolbar " + std::to_string(tb.id)});
  return out;
}

class Commands : public ::testing::Test {
 protected:
  // AfxLoadString is given only an id, so the resource set has to be installed before a test body
  // runs.
  void SetUp() override { AfxSetResources(GetGlyndoraResources()); }
};

}  // namespace

TEST_F(Commands, EveryIssuedCommandHasAPromptUnlessItHasNone) {
  for (const Issued& c : AllIssuedCommands()) {
    std::string s;
    BOOL found = AfxLoadString(c.id, s);
    // The exempt ids are checked too: once one of them gets a string, this fails and the id has to
    // leave kWithoutPrompt.
    if (kWithoutPrompt.count(c.id)) {
      EXPECT_FALSE(found) << c.where << ": " << c.id << " should have no string";
    } else {
      // A string that exists but is empty counts as a missing prompt.
      EXPECT_TRUE(found && !s.empty()) << c.where << ": no prompt for " << c.id;
    }
  }
}

// A button's string is "status prompt\ntooltip"; both parts must be there.
TEST_F(Commands, ToolbarButtonsHavePromptAndTooltip) {
  struct Case {
    UINT id;
    const char* prompt;
    const char* tooltip;
  };
  const Case cases[] = {
      {ID_FILE_NEW, "Create a new MAP file", "New"},
      {ID_FILE_OPEN, "Open an existing MAP file", "Open"},
      {ID_FILE_SAVE, "Save the active MAP file", "Save"},
      {ID_FILE_SAVE_AS, "Save the active MAP file with a new name", "Save As"},
      {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard", "Cut"},
      {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard", "Copy"},
      {ID_EDIT_PASTE, "Insert Clipboard contents", "Paste"},
      {ID_TOOLS_NUMBERBRUSHES, "Number the brushes in the MAP file by brush and entity", "Number Brushes"},
      {ID_TOOLS_GOTOBRUSH, "Go to a specific entity or brush", "Go To Brush"},
      {ID_TOOLS_GOTOLINE, "Go to a specific line number in the MAP file", "Go To Line"},
      {ID_TOOLS_OPTIONS, "Changes program options", "Options"},
      {ID_APP_ABOUT, "Display program information, version number and copyright", "About"},
      {ID_CONTEXT_HELP, "Display help for clicked on buttons, menus and windows", "Help"},
  };
  std::size_t buttons = 0;
  for (UINT id : GetGlyndoraResources().toolbars[0].items)
    if (id != ID_SEPARATOR) ++buttons;
  // The loop below visits only the listed cases, so this count is what catches a button added
  // without a row here. Separators are left out: 17 toolbar items less 4 separators give 13.
  EXPECT_EQ(buttons, std::size(cases));
  for (const Case& c : cases) {
    std::string s = AfxLoadString(c.id);
    EXPECT_EQ(s, std::string(c.prompt) + "\n" + c.tooltip) << c.id;
  }
}

TEST_F(Commands, EveryRecentFileEntryHasTheSamePromptWithoutTooltip) {
  // Relies on the recent-file ids being consecutive; the last one is included.
  for (UINT id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_LAST; ++id)
    EXPECT_EQ(AfxLoadString(id), "Open this MAP file") << id;
}

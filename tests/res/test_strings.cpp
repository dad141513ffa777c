// The string table: titles, the map document string, status-bar texts, system-menu
// prompts and messages, looked up as the class library looks them up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/StdIds.h"
#include "res/Resources.h"
#include "res/resource.h"

namespace {

class Strings : public ::testing::Test {
 protected:
  // Installs the table that the lookups by bare id in these tests read from.
  void SetUp() override { AfxSetResources(GetGlyndoraResources()); }
};

// Splits at line feeds and keeps empty fields, so positions stay meaningful. The list starts with
// one empty string, which gives back() something to append to from the first character: "" yields
// one field, "\nMap" yields an empty one and "Map".
std::vector<std::string> Fields(const std::string& s) {
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == '\n')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

}  // namespace

// Covers strings that the walk over issued commands would not reach, such as titles, indicators
// and prompts of commands without a menu item, key or button. The texts are compared whole,
// including the line feed before a tooltip.
TEST_F(Strings, TitlesMessagesAndStatusTexts) {
  struct Case {
    UINT id;
    const char* text;
  };
  const Case cases[] = {
      {IDP_OLE_INIT_FAILED, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
      {IDP_FAILED_TO_CREATE, "Failed to create object.  Make sure the object is entered in the system registry."},
      {IDR_MAINFRAME, "Glyndora for Windows"},
      {AFX_IDS_APP_TITLE, "Glyndora for Windows"},
      {AFX_IDS_IDLEMESSAGE, "For Help, press F1"},
      {AFX_IDS_HELPMODEMESSAGE, "Select an object on which to get Help"},
      {ID_INDICATOR_EXT, "EXT"},
      {ID_INDICATOR_CAPS, "CAP"},
      {ID_INDICATOR_NUM, "NUM"},
      {ID_INDICATOR_SCRL, "SCRL"},
      {ID_INDICATOR_OVR, "OVR"},
      {ID_INDICATOR_REC, "REC"},
      // prompts of commands that nothing issues
      {ID_EDIT_CLEAR, "Erase the selection\nErase"},
      {ID_EDIT_CLEAR_ALL, "Erase everything\nErase All"},
      {ID_EDIT_PASTE_LINK, "Insert Clipboard contents and a link to its source\nPaste Link"},
      {ID_EDIT_PASTE_SPECIAL, "Insert Clipboard contents with options\nPaste Special"},
      {ID_EDIT_REDO, "Redo the previously undone action\nRedo"},
      {ID_WINDOW_TILE_VERT, "Arrange windows as non-overlapping tiles\nTile Windows"},
      {ID_WINDOW_SPLIT, "Split the active window into panes\nSplit"},
      {ID_HELP_INDEX, "Opens Help\nHelp Topics"},
      {ID_HELP_USING, "Display instructions about how to use help\nHelp"},
      {ID_OLE_INSERT_NEW, "Insert new embedded object\nNew Object"},
      {ID_OLE_EDIT_LINKS, "Edit linked objects\nEdit Links"},
      {ID_OLE_EDIT_CONVERT, "Convert object to different type\nConvert Object"},
      {57872, "Activate embedded or linked object"},
      {57875, "Activate embedded or linked object"},
      {61215, "Activate this window"},
  };
  for (const Case& c : cases) EXPECT_EQ(AfxLoadString(c.id), c.text) << c.id;
  // Only the first four object verbs have a prompt.
  std::string s;
  // The verb prompts checked above run from 57872 to 57875, so this is the first id past them. The
  // form with two arguments is used because its result tells whether the string exists.
  EXPECT_FALSE(AfxLoadString(57876, s));
}

// System command 0xF000 + 16 n shows string 61184 + n.
TEST_F(Strings, SystemMenuPromptsFollowTheCommandNumbering) {
  struct Case {
    UINT command;
    const char* text;
  };
  const Case cases[] = {
      {SC_SIZE, "Change the window size"},
      {SC_MOVE, "Change the window position"},
      {SC_MINIMIZE, "Reduce the window to an icon"},
      {SC_MAXIMIZE, "Enlarge the window to full size"},
      {SC_NEXTWINDOW, "Switch to the next MAP file window"},
      {SC_PREVWINDOW, "Switch to the previous MAP file window"},
      {SC_CLOSE, "Close the active window and prompts to save MAP files"},
      {SC_RESTORE, "Restore the window to normal size"},
      {SC_TASKLIST, "Activate Task List"},
  };
  // SC_SIZE is 0xF000 and gives 61184 itself; SC_CLOSE is 0xF060, so 96 / 16 = 6 and the string is
  // 61190. Dividing by 16 loses nothing, because the commands are 16 apart. String 61215, checked
  // in the test above, belongs to n = 31, which none of these nine commands reaches.
  for (const Case& c : cases) EXPECT_EQ(AfxLoadString(61184 + (c.command - 0xF000) / 16), c.text) << c.command;
}

// The fields are told apart by position alone, so the empty first one has to keep its place:
// without its line feed "Map" would move to the front. Comparing whole vectors checks the number
// of fields along with their texts.
TEST_F(Strings, MapDocumentStringHasItsSevenFields) {
  const std::vector<std::string> expected = {
      "", "Map", "MAP File", "MAP Files (*.map)", ".map", "Glyndora.Document", "Glyndora Document",
  };
  EXPECT_EQ(Fields(AfxLoadString(IDR_MAPTYPE)), expected);
}

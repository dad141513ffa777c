// The command rows, and the texts made from them.
#include "res/Commands.h"

#include <map>

#include "platform/base/StdIds.h"
#include "res/ResourceTables.h"
#include "res/resource.h"

namespace {

// A row's key is looked up in accelerator table 128 by key and command together, so a key not
// bound there to the same command leaves the menu item without one. The menu text is assigned to a
// std::string and must not be null: rows without a menu item use "". Only the prompt may be
// nullptr.
constexpr CommandRecord kCommands[] = {
    // Tools
    {ID_TOOLS_NUMBERBRUSHES, "&Number Brushes", '-', 'N',
     "Number the brushes in the MAP file by brush and entity\nNumber Brushes"},
    {ID_TOOLS_GOTOBRUSH, "&Go To Brush...", '-', 'G', "Go to a specific entity or brush\nGo To Brush"},
    {ID_TOOLS_GOTOLINE, "Go To &Line...", '-', 'L', "Go to a specific line number in the MAP file\nGo To Line"},
    {ID_TOOLS_OPTIONS, "&Options...", 0, 0, "Changes program options\nOptions"},
    {ID_TOOLS_COMPILERMESSAGES, "&Compiler Messages...", '-', 'M',
     "List the places in the MAP file that a compile log names\nCompiler Messages"},
    {ID_TOOLS_NEXTMESSAGE, "", 0, 0, "Go to the place of the next compiler message\nNext Message"},
    {ID_TOOLS_PREVMESSAGE, "", 0, 0, "Go to the place of the previous compiler message\nPrevious Message"},
    // File
    {ID_FILE_NEW, "&New", '+', 'N', "Create a new MAP file\nNew"},
    {ID_FILE_OPEN, "&Open...", '+', 'O', "Open an existing MAP file\nOpen"},
    {ID_FILE_CLOSE, "&Close", 0, 0, "Close the active MAP file\nClose"},
    {ID_FILE_SAVE, "&Save", '+', 'S', "Save the active MAP file\nSave"},
    {ID_FILE_SAVE_AS, "Save &As...", 0, 0, "Save the active MAP file with a new name\nSave As"},
    {ID_APP_EXIT, "E&xit", 0, 0, "Quit the application; prompts to save MAP files\nExit"},
    // Edit
    {ID_EDIT_UNDO, "&Undo", '+', 'Z', "Undo the last action\nUndo"},
    {ID_EDIT_CUT, "Cu&t", '+', 'X', "Cut the selection and put it on the Clipboard\nCut"},
    {ID_EDIT_COPY, "&Copy", '+', 'C', "Copy the selection and put it on the Clipboard\nCopy"},
    {ID_EDIT_PASTE, "&Paste", '+', 'V', "Insert Clipboard contents\nPaste"},
    {ID_EDIT_FIND, "", 0, 0, "Find the specified text\nFind"},
    {ID_EDIT_REPLACE, "", 0, 0, "Replace specific text with different text\nReplace"},
    {ID_EDIT_REPEAT, "", 0, 0, "Repeat the last action\nRepeat"},
    {ID_EDIT_SELECT_ALL, "", 0, 0, "Select the entire MAP file\nSelect All"},
    // View
    {ID_VIEW_TOOLBAR, "&Toolbar", 0, 0, "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, "&Status Bar", 0, 0, "Show or hide the status bar\nToggle StatusBar"},
    // Window
    {ID_WINDOW_NEW, "&New Window", 0, 0, "Open another window for the active MAP file\nNew Window"},
    {ID_WINDOW_CASCADE, "&Cascade", 0, 0, "Arrange windows so they overlap\nCascade Windows"},
    {ID_WINDOW_TILE_HORZ, "&Tile", 0, 0, "Arrange windows as non-overlapping tiles\nTile Windows"},
    {ID_WINDOW_ARRANGE, "&Arrange Icons", 0, 0, "Arrange icons at the bottom of the window\nArrange Icons"},
    // Help
    {ID_HELP_FINDER, "&Help Topics", 0, 0, "List Help topics\nHelp Topics"},
    {ID_APP_ABOUT, "&About Glyndora for Windows...", 0, 0,
     "Display program information, version number and copyright\nAbout"},
    {ID_CONTEXT_HELP, "", 0, 0, "Display help for clicked on buttons, menus and windows\nHelp"},
    {ID_HELP, "", 0, 0, "Display help for current task or command\nHelp"},
    // Panes and embedded objects
    {ID_NEXT_PANE, "", 0, 0, "Switch to the next window pane\nNext Pane"},
    {ID_PREV_PANE, "", 0, 0, "Switch back to the previous window pane\nPrevious Pane"},
    {ID_CANCEL_EDIT_CNTR, "", 0, 0, nullptr},
    {ID_OLE_EDIT_PROPERTIES, "", 0, 0, nullptr},
};

// Each command has one row.
constexpr bool IdsUnique() {
  // Each row is compared just with the rows after it, so every pair is met once.
  for (std::size_t i = 0; i < std::size(kCommands); ++i)
    for (std::size_t j = i + 1; j < std::size(kCommands); ++j)
      if (kCommands[i].id == kCommands[j].id) return false;
  return true;
}
// Checked at compile time, since FindCommand stops at the first match and would never reach a
// second row with the same id.
static_assert(IdsUnique(), "a command has two rows");

// Gives nullptr for an id without a row, such as ID_EDIT_REDO, so the caller must test the result.
const CommandRecord* FindCommand(UINT nID) {
  for (const CommandRecord& c : kCommands)
    if (c.id == nID) return &c;
  return nullptr;
}

// The entry of accelerator table 128 that binds key to the command, or nullptr.
const AccelRecord* MainKey(UINT nID, WORD key) {
  // Both the command and the key have to match. 'N' alone is ambiguous: with Ctrl it is
  // ID_FILE_NEW, with Alt ID_TOOLS_NUMBERBRUSHES. The command alone is too, as ID_EDIT_COPY is
  // bound to both 'C' and VK_INSERT. Modifiers are not compared; they are read from the entry
  // found.
  for (const AccelTableRecord& table : GlyndoraAccelerators())
    if (table.id == IDR_MAINFRAME)
      for (const AccelRecord& entry : table.entries)
        if (entry.cmd == nID && entry.key == key) return &entry;
  return nullptr;
}

// Keys whose code is not a printable character need a name here; a new accelerator on such a key
// needs a case of its own.
std::string KeyName(WORD key) {
  switch (key) {
    case VK_BACK: return "Backspace";
    case VK_TAB: return "Tab";
    case VK_RETURN: return "Enter";
    case VK_ESCAPE: return "Esc";
    case VK_INSERT: return "Insert";
    case VK_DELETE: return "Delete";
    default: break;
  }
  // Function keys have consecutive codes, F1 to F24, so the number is the distance from VK_F1 plus
  // one: VK_F4 is 3 past VK_F1 and gives "F4".
  if (key >= VK_F1 && key < VK_F1 + 24) return "F" + std::to_string(key - VK_F1 + 1);
  // The virtual-key codes of letters and digits equal their ASCII codes, so 'S' becomes "S" by a
  // plain cast.
  return std::string(1, static_cast<char>(key));
}

}  // namespace

std::span<const CommandRecord> GlyndoraCommands() { return kCommands; }

// Modifiers are written in the fixed order Ctrl, Alt, Shift, whatever the order of the flags in
// the table. The entry for Shift with VK_F4 and the joint '+' gives "Shift+F4"; an entry without
// modifiers gives just the key name.
std::string KeyText(const AccelRecord& key, char joint) {
  std::string text;
  if (key.fVirt & FCONTROL) text.append("Ctrl").push_back(joint);
  if (key.fVirt & FALT) text.append("Alt").push_back(joint);
  if (key.fVirt & FSHIFT) text.append("Shift").push_back(joint);
  return text + KeyName(key.key);
}

// Builds a command's text on the first request and returns the stored string afterwards. An id
// without a row gets an empty string, never nullptr, and that result is stored too.
const char* MenuItemText(UINT nID) {
  static std::map<UINT, std::string> texts;  // nodes stay put: the pointers stay valid
  // One lookup both finds the entry and creates it when absent; added tells whether the text still
  // has to be built.
  auto [it, added] = texts.try_emplace(nID);
  if (added) {
    const CommandRecord* command = FindCommand(nID);
    if (command != nullptr) {
      it->second = command->menuText;
      // The row picks which binding is shown when a command has several: ID_EDIT_UNDO has Alt with
      // VK_BACK and Ctrl with 'Z', and its row names 'Z', so the item reads "&Undo", a tab and
      // "Ctrl+Z".
      const AccelRecord* key = command->menuKey != 0 ? MainKey(nID, command->menuKey) : nullptr;
      if (key != nullptr) it->second += "\t" + KeyText(*key, command->keyJoint);
    }
  }
  // The pointer refers to the stored string, so an entry must not be changed or erased once its
  // text has been handed out.
  return it->second.c_str();
}

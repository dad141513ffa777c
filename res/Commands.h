// The program's commands, each declared once: its id, the text of its menu items, how a
// menu item writes its key, and its prompt. The menus and the string table are made
// from these rows; the keys are those of accelerator table 128 (res/Accelerators.cpp)
// and the buttons those of toolbar 128 (res/Toolbar.cpp), both by id. Handlers stay in
// the message tables of their classes.
#pragma once

#include <span>
#include <string>

#include "platform/resources/ResourceRecords.h"

struct CommandRecord {
  UINT id;
  const char* menuText;  // the item's text without its key: "&Go To Brush..."; "" when no menu shows it
  char keyJoint;         // how the item writes its key: '-' ("Alt-G"), '+' ("Ctrl+S")
  WORD menuKey;          // the key the item shows, with the modifiers it has in table 128; 0: none
  const char* prompt;    // the status-bar text, "\n" and the tool tip; nullptr: no prompt
};

std::span<const CommandRecord> GlyndoraCommands();

// The text of the menu items of command nID: its menu text, then a tab and the row's key
// as accelerator table 128 binds it to the command. Lives as long as the program.
const char* MenuItemText(UINT nID);

// A key as the menus write it, the modifiers joined to the key by joint: "Ctrl+S", "Alt-G".
std::string KeyText(const AccelRecord& key, char joint);

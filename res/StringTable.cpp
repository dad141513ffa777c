// The string table: titles, the map document string, the prompts ("status text\ntooltip") of
// commands without a row of their own, status-bar texts and messages; the prompts of the
// commands in res/Commands.cpp are added from their rows.
#include <vector>

#include "platform/base/StdIds.h"
#include "res/Commands.h"
#include "res/ResourceTables.h"
#include "res/resource.h"

namespace {

// Prompts of the system-menu commands: command 0xF000 + 16 n has string 61184 + n.
constexpr UINT kSystemPromptBase = 61184;
// The system commands are 16 apart, so the division gives consecutive strings: SC_MOVE is 0xF010,
// which is 16 past SC_SIZE and gives 61185, and SC_CLOSE is 0xF060, which gives 61190. The
// subtraction is unsigned, so the argument must not be below SC_SIZE.
constexpr UINT SystemPrompt(UINT nSysCmd) { return kSystemPromptBase + (nSysCmd - SC_SIZE) / 16; }
// Prompt of the map-window entries in the Window menu.
constexpr UINT kWindowListPrompt = 61215;

// Shared by the sixteen recent-file commands, whose ids run on from ID_FILE_MRU_FILE1. It has no
// "\n", and so no tool tip part.
constexpr const char kOpenRecent[] = "Open this MAP file";
// Shared by the four verb commands from ID_OLE_VERB_FIRST on.
constexpr const char kActivateObject[] = "Activate embedded or linked object";

// Commands with a row in res/Commands.cpp get their prompt from that row and must not be listed
// here as well. In the IDR_MAPTYPE string the position of each field between line breaks carries
// its meaning: there are seven fields, the first of them empty, so the leading "\n" has to stay.
// %1 and %2 mark where a message takes its arguments.
constexpr StringRecord kStrings[] = {
    {IDP_OLE_INIT_FAILED, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
    {IDP_FAILED_TO_CREATE, "Failed to create object.  Make sure the object is entered in the system registry."},
    {IDP_PROFILE_NOT_SAVED, "The settings and the recent files could not be saved in %1: %2."},
    {IDP_RESTORE_INTERRUPTED_SAVE,
     "The last save of %1 did not finish: the file may hold part of the new text and part of the old.\n\n"
     "Its text from before that save is kept in %2.\n\n"
     "Put that text back?  (No opens the file as it is; the copy is kept until the map is saved.)"},
    {IDR_MAINFRAME, "Glyndora for Windows"},
    {IDR_MAPTYPE, "\nMap\nMAP File\nMAP Files (*.map)\n.map\nGlyndora.Document\nGlyndora Document"},

    {AFX_IDS_APP_TITLE, "Glyndora for Windows"},
    {AFX_IDS_IDLEMESSAGE, "For Help, press F1"},
    {AFX_IDS_HELPMODEMESSAGE, "Select an object on which to get Help"},

    {ID_FILE_MRU_FILE1 + 0, kOpenRecent},
    {ID_FILE_MRU_FILE1 + 1, kOpenRecent},
    {ID_FILE_MRU_FILE1 + 2, kOpenRecent},
    {ID_FILE_MRU_FILE1 + 3, kOpenRecent},
    {ID_FILE_MRU_FILE1 + 4, kOpenRecent},
    {ID_FILE_MRU_FILE1 + 5, kOpenRecent},
    {ID_FILE_MRU_FILE1 + 6, kOpenRecent},
    {ID_FILE_MRU_FILE1 + 7, kOpenRecent},
    {ID_FILE_MRU_FILE1 + 8, kOpenRecent},
    {ID_FILE_MRU_FILE1 + 9, kOpenRecent},
    {ID_FILE_MRU_FILE1 + 10, kOpenRecent},
    {ID_FILE_MRU_FILE1 + 11, kOpenRecent},
    {ID_FILE_MRU_FILE1 + 12, kOpenRecent},
    {ID_FILE_MRU_FILE1 + 13, kOpenRecent},
    {ID_FILE_MRU_FILE1 + 14, kOpenRecent},
    {ID_FILE_MRU_FILE1 + 15, kOpenRecent},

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
    {ID_OLE_VERB_FIRST + 0, kActivateObject},
    {ID_OLE_VERB_FIRST + 1, kActivateObject},
    {ID_OLE_VERB_FIRST + 2, kActivateObject},
    {ID_OLE_VERB_FIRST + 3, kActivateObject},

    {ID_INDICATOR_EXT, "EXT"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_INDICATOR_OVR, "OVR"},
    {ID_INDICATOR_REC, "REC"},

    {SystemPrompt(SC_SIZE), "Change the window size"},
    {SystemPrompt(SC_MOVE), "Change the window position"},
    {SystemPrompt(SC_MINIMIZE), "Reduce the window to an icon"},
    {SystemPrompt(SC_MAXIMIZE), "Enlarge the window to full size"},
    {SystemPrompt(SC_NEXTWINDOW), "Switch to the next MAP file window"},
    {SystemPrompt(SC_PREVWINDOW), "Switch to the previous MAP file window"},
    {SystemPrompt(SC_CLOSE), "Close the active window and prompts to save MAP files"},
    {SystemPrompt(SC_RESTORE), "Restore the window to normal size"},
    {SystemPrompt(SC_TASKLIST), "Activate Task List"},
    {kWindowListPrompt, "Activate this window"},
};

// A lookup finds the first record of an id, so every id appears once (the command rows'
// ids are checked against these by the tests).
constexpr bool IdsUnique() {
  // The ids are compared as computed values, so a clash between a SystemPrompt result and an id
  // written by name is found too.
  for (std::size_t i = 0; i < std::size(kStrings); ++i)
    for (std::size_t j = i + 1; j < std::size(kStrings); ++j)
      if (kStrings[i].id == kStrings[j].id) return false;
  return true;
}
// Covers this array alone, at compile time; the records added from the command rows come in at run
// time and are outside this check.
static_assert(IdsUnique(), "a string id is listed twice");

}  // namespace

// Joins the fixed strings and the command prompts into one table on the first call. The vector is
// static and const, so the returned span stays valid and later calls give the same records.
std::span<const StringRecord> GlyndoraStringTable() {
  static const std::vector<StringRecord> kTable = [] {
    // The fixed strings go in first, so a lookup that takes the first match would prefer them to a
    // command's prompt with the same id.
    std::vector<StringRecord> table(std::begin(kStrings), std::end(kStrings));
    // A row with a null prompt adds no record: ID_CANCEL_EDIT_CNTR and ID_OLE_EDIT_PROPERTIES
    // therefore have no string at all, rather than an empty one.
    for (const CommandRecord& command : GlyndoraCommands())
      if (command.prompt != nullptr) table.push_back({command.id, command.prompt});
    return table;
  }();
  // The vector converts to a span over its own elements; nothing is copied.
  return kTable;
}

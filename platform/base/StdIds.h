// The class library's standard command, window and string identifiers.
#pragma once

#include "platform/base/AfxTypes.h"

// Fixes the numbers by which commands, bars, status indicators and prompt strings are known. They
// are compile-time constants in groups, and some groups carry a rule: the recent-file commands are
// a closed range, and the prompts of system commands are found by arithmetic. Commands and windows
// are separate kinds of identifier, so one value may occur in both. Zero marks a separator, so no
// command here has it.
constexpr UINT ID_SEPARATOR = 0;

constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
// First and last of a run, both included: 57631 - 57616 + 1 = 16 commands.
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
constexpr UINT ID_FILE_MRU_LAST = 57631;
constexpr UINT ID_EDIT_CLEAR = 57632;
constexpr UINT ID_EDIT_CLEAR_ALL = 57633;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_FIND = 57636;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_PASTE_LINK = 57638;
constexpr UINT ID_EDIT_PASTE_SPECIAL = 57639;
constexpr UINT ID_EDIT_REPEAT = 57640;
constexpr UINT ID_EDIT_REPLACE = 57641;
constexpr UINT ID_EDIT_SELECT_ALL = 57642;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;
constexpr UINT ID_WINDOW_NEW = 57648;
constexpr UINT ID_WINDOW_ARRANGE = 57649;
constexpr UINT ID_WINDOW_CASCADE = 57650;
constexpr UINT ID_WINDOW_TILE_HORZ = 57651;
constexpr UINT ID_WINDOW_TILE_VERT = 57652;
constexpr UINT ID_WINDOW_SPLIT = 57653;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_HELP_INDEX = 57666;
constexpr UINT ID_HELP_FINDER = 57667;
constexpr UINT ID_HELP_USING = 57668;
constexpr UINT ID_CONTEXT_HELP = 57669;
constexpr UINT ID_HELP = 57670;
constexpr UINT ID_NEXT_PANE = 57680;
constexpr UINT ID_PREV_PANE = 57681;
constexpr UINT ID_OLE_INSERT_NEW = 57856;
constexpr UINT ID_OLE_EDIT_LINKS = 57857;
constexpr UINT ID_OLE_EDIT_CONVERT = 57858;
constexpr UINT ID_OLE_EDIT_PROPERTIES = 57860;
constexpr UINT ID_OLE_VERB_FIRST = 57872;
constexpr UINT ID_VIEW_TOOLBAR = 59392;
constexpr UINT ID_VIEW_STATUS_BAR = 59393;
// The same value as ID_VIEW_TOOLBAR, as the next is that of ID_VIEW_STATUS_BAR: in MFC the command
// that shows or hides a bar is the bar's own window id, so each pair must change together.
constexpr UINT AFX_IDW_TOOLBAR = 59392;
constexpr UINT AFX_IDW_STATUS_BAR = 59393;

constexpr UINT ID_INDICATOR_EXT = 59136;
constexpr UINT ID_INDICATOR_CAPS = 59137;
constexpr UINT ID_INDICATOR_NUM = 59138;
constexpr UINT ID_INDICATOR_SCRL = 59139;
constexpr UINT ID_INDICATOR_OVR = 59140;
constexpr UINT ID_INDICATOR_REC = 59141;

constexpr UINT AFX_IDS_APP_TITLE = 57344;
constexpr UINT AFX_IDS_IDLEMESSAGE = 57345;
constexpr UINT AFX_IDS_SCFIRST = 61184;   // the prompt of SC_SIZE; SC_SIZE + 16 n has AFX_IDS_SCFIRST + n
constexpr UINT AFX_IDS_MDICHILD = 61215;  // the prompt of a Window-menu entry
constexpr UINT AFX_IDS_HELPMODEMESSAGE = 57346;
constexpr UINT AFX_IDS_OPENFILE = 61440;
constexpr UINT AFX_IDS_SAVEFILE = 61441;
constexpr UINT AFX_IDS_ALLFILTER = 61442;
constexpr UINT AFX_IDS_SAVEFILECOPY = 61444;

// System commands (prompts are strings 61184 + n for command 0xF000 + 16 n).
constexpr UINT SC_SIZE = 0xF000;
constexpr UINT SC_MOVE = 0xF010;
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_MAXIMIZE = 0xF030;
constexpr UINT SC_NEXTWINDOW = 0xF040;
constexpr UINT SC_PREVWINDOW = 0xF050;
constexpr UINT SC_CLOSE = 0xF060;
// The values jump here, and the prompt follows the value, not the place in this list: (0xF120 -
// 0xF000) / 16 = 18, so string 61202.
constexpr UINT SC_RESTORE = 0xF120;
constexpr UINT SC_TASKLIST = 0xF130;

// Control notifications.
constexpr UINT BN_CLICKED = 0;

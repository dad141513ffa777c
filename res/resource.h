// The program's command, resource and control identifiers. The class library's
// standard ones (ID_FILE_NEW, IDOK, ...) live in platform/base/StdIds.h.
#pragma once

#include "platform/base/AfxTypes.h"

// ---- resources ------------------------------------------------------------
constexpr UINT IDR_CNTR_INPLACE = 6;  // menu and accelerators while an object is active in place
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDP_OLE_INIT_FAILED = 100;
constexpr UINT IDP_FAILED_TO_CREATE = 102;
constexpr UINT IDP_PROFILE_NOT_SAVED = 103;         // %1 the profile's file, %2 why
constexpr UINT IDP_RESTORE_INTERRUPTED_SAVE = 104;  // a map whose last save did not finish
constexpr UINT IDR_MAINFRAME = 128;                 // main frame menu, accelerators, toolbar, icon, title
constexpr UINT IDR_MAPTYPE = 129;                   // map document menu, icon and document string
constexpr UINT IDB_ABOUT_PICTURE = 131;
constexpr UINT IDD_GOTOBRUSH = 132;
constexpr UINT IDD_GOTOLINE = 133;
constexpr UINT IDD_OPTIONS = 134;
constexpr UINT IDD_COMPILERMESSAGES = 135;

// ---- commands -------------------------------------------------------------
constexpr UINT ID_CANCEL_EDIT_CNTR = 32768;
constexpr UINT ID_TOOLS_GOTOLINE = 32771;
constexpr UINT ID_TOOLS_NUMBERBRUSHES = 32772;
constexpr UINT ID_TOOLS_GOTOBRUSH = 32773;
constexpr UINT ID_TOOLS_OPTIONS = 32774;
constexpr UINT ID_TOOLS_COMPILERMESSAGES = 32775;
constexpr UINT ID_TOOLS_NEXTMESSAGE = 32776;  // F4: the next compiler message
constexpr UINT ID_TOOLS_PREVMESSAGE = 32777;  // Shift+F4: the previous one

// The status-bar pane that shows the caret's entity and brush.
constexpr UINT ID_INDICATOR_PLACE = 59160;

// ---- dialog controls ----------------------------------------------------------
constexpr int IDC_STATIC = -1;  // a control without an id

// Go To Brush
constexpr int IDC_ANDBRUSH = 1000;  // check box "And Brush"
constexpr int IDC_ENTITY = 1001;    // entity number
constexpr int IDC_BRUSH = 1002;     // brush number

// Go To Line
constexpr int IDC_LINE = 1003;  // line number

// Options
constexpr int IDC_CHOOSEFONT = 3;    // "Font..."
constexpr int IDC_CHOOSEFGCOL = 4;   // "Choose Color..." for the text colour
constexpr int IDC_CHOOSEBGCOL = 5;   // "Choose Color..." for the background colour
constexpr int IDC_FONTDESC = 1005;   // the font description
constexpr int IDC_DEFMAPDIR = 1008;  // the default map directory
constexpr int IDC_FGCOL = 1010;      // text-colour swatch
constexpr int IDC_BGCOL = 1011;      // background-colour swatch

// Compiler Messages
constexpr int IDC_LOG = 1012;       // the pasted compile log
constexpr int IDC_OPENLOG = 1013;   // "Open Log..."
constexpr int IDC_MESSAGES = 1014;  // the located messages

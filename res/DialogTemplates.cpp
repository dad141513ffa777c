// The dialog templates: About (100), Go To Brush (132), Go To Line (133) and
// Options (134). Positions and sizes are dialog units; the order of the controls is
// the tab order.
#include "platform/base/StdIds.h"
#include "res/ResourceTables.h"
#include "res/resource.h"

namespace {

// Every control is a visible child of its dialog.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// A modal frame with caption and system menu, in the template's own font.
constexpr DWORD kModalDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
static_assert(kModalDialog == 0x80C800C0);

constexpr const char kFontFace[] = "MS Sans Serif";
constexpr int kFontPoints = 8;

using K = DlgItemKind;

// ---- 100: About ----
constexpr DWORD kPictureStyle = kChild | SS_BITMAP;
static_assert(kPictureStyle == 0x5000000E);

constexpr DlgItemRecord kAboutItems[] = {
    {K::Picture, IDC_STATIC, "", 12, 11, 136, 64, kPictureStyle, WS_EX_CLIENTEDGE, IDB_ABOUT_PICTURE},
    {K::Label, IDC_STATIC, "Glyndora For Windows Version 2.0", 156, 7, 131, 8,
     kChild | SS_LEFT | SS_NOPREFIX | WS_GROUP},
    {K::PushButton, IDOK, "OK", 122, 87, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
};

// ---- 132: Go To Brush ----
constexpr DlgItemRecord kGoToBrushItems[] = {
    {K::PushButton, IDOK, "OK", 14, 90, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {K::PushButton, IDCANCEL, "Cancel", 78, 90, 50, 14, kChild | WS_TABSTOP},
    {K::CheckBox, IDC_ANDBRUSH, "And Brush", 19, 64, 51, 10, kChild | BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_TABSTOP},
    {K::Label, IDC_STATIC, "Entity", 19, 22, 50, 8, kChild | SS_RIGHT | WS_GROUP},
    {K::Edit, IDC_ENTITY, "", 76, 17, 60, 14, kChild | ES_NUMBER | ES_RIGHT | WS_BORDER | WS_TABSTOP},
    {K::Edit, IDC_BRUSH, "", 76, 60, 60, 14, kChild | ES_NUMBER | ES_RIGHT | WS_BORDER | WS_TABSTOP},
    {K::Label, IDC_STATIC, "Use 0 for the Entity value if searching for a world brush.", 7, 38, 129, 18,
     kChild | SS_LEFT | WS_GROUP},
};

// ---- 133: Go To Line ----
constexpr DlgItemRecord kGoToLineItems[] = {
    {K::PushButton, IDOK, "OK", 10, 74, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {K::PushButton, IDCANCEL, "Cancel", 70, 74, 50, 14, kChild | WS_TABSTOP},
    {K::Label, IDC_STATIC, "Go To Line Number", 7, 7, 117, 9, kChild | SS_LEFT | WS_GROUP},
    {K::Edit, IDC_LINE, "", 7, 18, 117, 14, kChild | ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {K::Label, IDC_STATIC, "Lines are numbered consecutively in the MAP file, starting from 0.", 7, 43, 117, 27,
     kChild | SS_LEFT | WS_GROUP},
};

// ---- 134: Options ----
// The Font... and both Choose Color... buttons carry the default-button style as the
// dialog was designed; the second Choose Color... is left out of the tab order.
constexpr DlgItemRecord kOptionsItems[] = {
    {K::PushButton, IDOK, "OK", 65, 145, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {K::PushButton, IDCANCEL, "Cancel", 131, 145, 50, 14, kChild | WS_TABSTOP},
    {K::GroupBox, IDC_STATIC, "Font", 7, 7, 233, 31, kChild},
    {K::PushButton, IDC_CHOOSEFONT, "Font...", 172, 17, 62, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {K::Label, IDC_FONTDESC, "Default", 13, 19, 151, 11, kChild | SS_LEFT | WS_GROUP},
    {K::GroupBox, IDC_STATIC, "Colors", 7, 41, 233, 57, kChild},
    {K::PushButton, IDC_CHOOSEFGCOL, "Choose Color...", 172, 55, 62, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {K::PushButton, IDC_CHOOSEBGCOL, "Choose Color...", 172, 75, 62, 14, kChild | BS_DEFPUSHBUTTON},
    {K::Label, IDC_STATIC, "Text Color", 13, 57, 65, 11, kChild | SS_RIGHT | WS_GROUP},
    {K::Label, IDC_STATIC, "Background Color", 13, 76, 65, 12, kChild | SS_RIGHT | WS_GROUP},
    {K::GroupBox, IDC_STATIC, "Default Map Directory", 7, 104, 233, 35, kChild},
    {K::Edit, IDC_DEFMAPDIR, "", 14, 117, 220, 15, kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {K::Edit, IDC_FGCOL, "", 94, 55, 62, 14, kChild | ES_READONLY | WS_BORDER | WS_TABSTOP},
    {K::Edit, IDC_BGCOL, "", 94, 75, 62, 14, kChild | ES_READONLY | WS_BORDER | WS_TABSTOP},
};

// ---- 135: Compiler Messages ----
// Enter on a message presses Go To; Return in the log starts a new line.
constexpr DlgItemRecord kCompilerMessagesItems[] = {
    {K::Label, IDC_STATIC, "Paste a compile log, or open a log file:", 7, 7, 240, 8, kChild | SS_LEFT | WS_GROUP},
    {K::Edit, IDC_LOG, "", 7, 18, 306, 70, kChild | ES_MULTILINE | WS_BORDER | WS_TABSTOP},
    {K::PushButton, IDC_OPENLOG, "Open Log...", 7, 93, 60, 14, kChild | WS_TABSTOP},
    {K::Label, IDC_STATIC, "Messages (Enter goes to one, F4 to the next):", 7, 114, 240, 8,
     kChild | SS_LEFT | WS_GROUP},
    {K::ListBox, IDC_MESSAGES, "", 7, 125, 306, 80, kChild | WS_BORDER | WS_TABSTOP},
    {K::PushButton, IDOK, "Go To", 199, 212, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {K::PushButton, IDCANCEL, "Close", 263, 212, 50, 14, kChild | WS_TABSTOP},
};

constexpr DialogTemplateRecord kDialogs[] = {
    {IDD_ABOUTBOX, "About Glyndora For Windows", 294, 108, kFontFace, kFontPoints, kModalDialog, kAboutItems},
    {IDD_GOTOBRUSH, "Go To Brush", 143, 111, kFontFace, kFontPoints, kModalDialog, kGoToBrushItems},
    {IDD_GOTOLINE, "Go To Line", 131, 95, kFontFace, kFontPoints, kModalDialog, kGoToLineItems},
    {IDD_OPTIONS, "Options", 247, 166, kFontFace, kFontPoints, kModalDialog, kOptionsItems},
    {IDD_COMPILERMESSAGES, "Compiler Messages", 320, 233, kFontFace, kFontPoints, kModalDialog, kCompilerMessagesItems},
};

}  // namespace

std::span<const DialogTemplateRecord> GlyndoraDialogTemplates() { return kDialogs; }

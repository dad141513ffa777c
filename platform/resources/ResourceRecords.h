// The records in which the program hands its resources to the class library:
// strings, menus, accelerator tables, toolbars, dialog templates and images.
#pragma once

#include <span>

#include "platform/base/AfxTypes.h"

// ---- strings --------------------------------------------------------------
struct StringRecord {
  UINT id;
  const char* text;
};

// ---- menus ----------------------------------------------------------------
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;

struct MenuItemRecord {
  UINT flags;
  UINT id;                                // command id; 0 for a popup or a separator
  const char* text;                       // "&Save\tCtrl+S": text, tab, shown key
  std::span<const MenuItemRecord> popup;  // items of a popup
};

struct MenuRecord {
  UINT id;
  std::span<const MenuItemRecord> items;  // the top-level items
};

// ---- accelerator tables ------------------------------------------------------
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

// Virtual keys used by the tables.
constexpr WORD VK_BACK = 0x08;
constexpr WORD VK_TAB = 0x09;
constexpr WORD VK_RETURN = 0x0D;
constexpr WORD VK_ESCAPE = 0x1B;
constexpr WORD VK_INSERT = 0x2D;
constexpr WORD VK_DELETE = 0x2E;
constexpr WORD VK_F1 = 0x70;
constexpr WORD VK_F3 = 0x72;
constexpr WORD VK_F4 = 0x73;
constexpr WORD VK_F6 = 0x75;

struct AccelRecord {
  BYTE fVirt;
  WORD key;  // a virtual key; letters as 'A'..'Z'
  WORD cmd;
};

struct AccelTableRecord {
  UINT id;
  std::span<const AccelRecord> entries;
};

// ---- toolbars -------------------------------------------------------------
struct ToolbarRecord {
  UINT id;
  int buttonWidth;
  int buttonHeight;
  std::span<const UINT> items;  // command ids in order; ID_SEPARATOR (0) for a separator
};

// ---- dialog templates -------------------------------------------------------
// Window and control styles that the templates use.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_AUTOCHECKBOX = 0x3;
constexpr DWORD BS_LEFTTEXT = 0x20;
constexpr DWORD ES_RIGHT = 0x2;
constexpr DWORD ES_MULTILINE = 0x4;
constexpr DWORD ES_AUTOHSCROLL = 0x80;
constexpr DWORD ES_READONLY = 0x800;
constexpr DWORD ES_NUMBER = 0x2000;
constexpr DWORD SS_LEFT = 0x0;
constexpr DWORD SS_RIGHT = 0x2;
constexpr DWORD SS_NOPREFIX = 0x80;
constexpr DWORD SS_BITMAP = 0xE;
constexpr DWORD WS_EX_CLIENTEDGE = 0x200;

enum class DlgItemKind { PushButton, CheckBox, Label, Edit, GroupBox, Picture, ListBox };

struct DlgItemRecord {
  DlgItemKind kind;
  int id;  // -1 for a control without an id
  const char* text;
  short x, y, cx, cy;  // dialog units
  DWORD style;
  DWORD exStyle = 0;
  UINT imageId = 0;  // the bitmap of a picture
};

struct DialogTemplateRecord {
  UINT id;
  const char* caption;
  short cx, cy;  // dialog units
  const char* fontFace;
  int fontPoints;
  DWORD style;
  std::span<const DlgItemRecord> items;  // template order = tab order
};

// ---- images -----------------------------------------------------------------
enum class ImageKind { Bitmap, Icon };

struct ImageRecord {
  ImageKind kind;
  UINT id;
  // A Qt resource path, ":/res/...". An icon has one record that lists the files of
  // all its sizes, largest first, separated by ';' (":/res/a32.xpm;:/res/a16.xpm").
  const char* path;
};

// ---- the whole set ------------------------------------------------------------
struct ResourceSet {
  std::span<const StringRecord> strings;
  std::span<const MenuRecord> menus;
  std::span<const AccelTableRecord> accelerators;
  std::span<const ToolbarRecord> toolbars;
  std::span<const DialogTemplateRecord> dialogs;
  std::span<const ImageRecord> images;
};

// The resources that the library looks things up in; set once by the program.
void AfxSetResources(const ResourceSet& resources);

// Looks up a string: the program's table first, then the library's own texts.
BOOL AfxLoadString(UINT nID, std::string& out);
std::string AfxLoadString(UINT nID);

// String nIDS with "%1" replaced by lpsz1 and "%2" by lpsz2.
void AfxFormatString2(std::string& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2);

// A command's prompt string split at its "\n": the status-bar text, then the tool tip.
struct CommandPrompt {
  std::string status;
  std::string tip;
};
CommandPrompt AfxLoadPrompt(UINT nID);
const MenuRecord* AfxFindMenu(UINT nID);
const AccelTableRecord* AfxFindAccelerators(UINT nID);
const ToolbarRecord* AfxFindToolbar(UINT nID);
const DialogTemplateRecord* AfxFindDialog(UINT nID);
const ImageRecord* AfxFindImage(ImageKind kind, UINT nID);

// The dialog templates: every control with its id, kind, text, place and the style
// bits its dialog relies on; tab order and the default button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/StdIds.h"
#include "res/Resources.h"
#include "res/resource.h"

namespace {

using K = DlgItemKind;

// What one control must look like. Style bits named in neither mask are not checked, so a row
// states only what matters to its dialog. Several controls share the id -1, which is why rows are
// matched by position and not by id.
struct Row {
  int id;
  DlgItemKind kind;
  const char* text;
  short x, y, cx, cy;
  DWORD required;   // style bits the control must have
  DWORD forbidden;  // style bits it must not have
};

// One dialog with its rows in template order. That order is also the tab order, so moving a row
// here means a different dialog.
struct Template {
  UINT id;
  const char* caption;
  short cx, cy;
  std::vector<Row> rows;
};

constexpr DWORD kTab = WS_TABSTOP;
// This is the value 1 within the button type, not an independent flag: BS_AUTOCHECKBOX is 3 and
// contains it. The bit therefore says something about the default button only in push-button rows.
constexpr DWORD kDef = BS_DEFPUSHBUTTON;

// The table is built on the first call and shared by later ones. A new dialog needs an entry here,
// because the number of dialogs is compared as well.
const std::vector<Template>& Expected() {
  // clang-format off
  static const std::vector<Template> t = {
      {IDD_ABOUTBOX, "About Glyndora For Windows", 294, 108, {
          {-1, K::Picture, "", 12, 11, 136, 64, SS_BITMAP, kTab},
          {-1, K::Label, "Glyndora For Windows Version 2.0", 156, 7, 131, 8, SS_NOPREFIX | WS_GROUP, kTab},
          {IDOK, K::PushButton, "OK", 122, 87, 50, 14, kDef | kTab | WS_GROUP, 0},
      }},
      {IDD_GOTOBRUSH, "Go To Brush", 143, 111, {
          {IDOK, K::PushButton, "OK", 14, 90, 50, 14, kDef | kTab, 0},
          {IDCANCEL, K::PushButton, "Cancel", 78, 90, 50, 14, kTab, kDef},
          {1000, K::CheckBox, "And Brush", 19, 64, 51, 10, BS_AUTOCHECKBOX | BS_LEFTTEXT | kTab, 0},
          {-1, K::Label, "Entity", 19, 22, 50, 8, SS_RIGHT | WS_GROUP, kTab},
          {1001, K::Edit, "", 76, 17, 60, 14, ES_NUMBER | ES_RIGHT | WS_BORDER | kTab, ES_AUTOHSCROLL},
          {1002, K::Edit, "", 76, 60, 60, 14, ES_NUMBER | ES_RIGHT | WS_BORDER | kTab, ES_AUTOHSCROLL | WS_DISABLED},
          {-1, K::Label, "Use 0 for the Entity value if searching for a world brush.", 7, 38, 129, 18, WS_GROUP,
           SS_RIGHT | kTab},
      }},
      {IDD_GOTOLINE, "Go To Line", 131, 95, {
          {IDOK, K::PushButton, "OK", 10, 74, 50, 14, kDef | kTab, 0},
          {IDCANCEL, K::PushButton, "Cancel", 70, 74, 50, 14, kTab, kDef},
          {-1, K::Label, "Go To Line Number", 7, 7, 117, 9, WS_GROUP, SS_RIGHT | kTab},
          {1003, K::Edit, "", 7, 18, 117, 14, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | kTab, ES_RIGHT},
          {-1, K::Label, "Lines are numbered consecutively in the MAP file, starting from 0.", 7, 43, 117, 27,
           WS_GROUP, SS_RIGHT | kTab},
      }},
      {IDD_OPTIONS, "Options", 247, 166, {
          {IDOK, K::PushButton, "OK", 65, 145, 50, 14, kDef | kTab, 0},
          {IDCANCEL, K::PushButton, "Cancel", 131, 145, 50, 14, kTab, kDef},
          {-1, K::GroupBox, "Font", 7, 7, 233, 31, 0, kTab},
          {3, K::PushButton, "Font...", 172, 17, 62, 14, kDef | kTab, 0},
          {1005, K::Label, "Default", 13, 19, 151, 11, WS_GROUP, SS_RIGHT | kTab},
          {-1, K::GroupBox, "Colors", 7, 41, 233, 57, 0, kTab},
          {4, K::PushButton, "Choose Color...", 172, 55, 62, 14, kDef | kTab, 0},
          {5, K::PushButton, "Choose Color...", 172, 75, 62, 14, kDef, kTab},
          {-1, K::Label, "Text Color", 13, 57, 65, 11, SS_RIGHT | WS_GROUP, kTab},
          {-1, K::Label, "Background Color", 13, 76, 65, 12, SS_RIGHT | WS_GROUP, kTab},
          {-1, K::GroupBox, "Default Map Directory", 7, 104, 233, 35, 0, kTab},
          {1008, K::Edit, "", 14, 117, 220, 15, ES_AUTOHSCROLL | WS_BORDER | kTab, ES_READONLY | ES_NUMBER},
          {1010, K::Edit, "", 94, 55, 62, 14, ES_READONLY | WS_BORDER | kTab, 0},
          {1011, K::Edit, "", 94, 75, 62, 14, ES_READONLY | WS_BORDER | kTab, 0},
      }},
      {IDD_COMPILERMESSAGES, "Compiler Messages", 320, 233, {
          {-1, K::Label, "Paste a compile log, or open a log file:", 7, 7, 240, 8, WS_GROUP, kTab},
          {IDC_LOG, K::Edit, "", 7, 18, 306, 70, ES_MULTILINE | WS_BORDER | kTab, ES_READONLY | ES_NUMBER},
          {IDC_OPENLOG, K::PushButton, "Open Log...", 7, 93, 60, 14, kTab, kDef},
          {-1, K::Label, "Messages (Enter goes to one, F4 to the next):", 7, 114, 240, 8, WS_GROUP, kTab},
          {IDC_MESSAGES, K::ListBox, "", 7, 125, 306, 80, WS_BORDER | kTab, 0},
          {IDOK, K::PushButton, "Go To", 199, 212, 50, 14, kDef | kTab, 0},
          {IDCANCEL, K::PushButton, "Close", 263, 212, 50, 14, kTab, kDef},
      }},
  };
  // clang-format on
  return t;
}

// Gives the first record with this id, or null if there is none, so callers assert the result
// before they use it.
const DialogTemplateRecord* FindDialog(UINT id) {
  for (const DialogTemplateRecord& d : GetGlyndoraResources().dialogs)
    if (d.id == id) return &d;
  return nullptr;
}

}  // namespace

TEST(DialogTemplates, ControlsInTemplateOrderWithPlaceAndStyle) {
  // The loop below looks up only the expected dialogs; a surplus one in the resources would show
  // up just here.
  EXPECT_EQ(GetGlyndoraResources().dialogs.size(), Expected().size());
  for (const Template& t : Expected()) {
    SCOPED_TRACE("dialog " + std::to_string(t.id));
    const DialogTemplateRecord* d = FindDialog(t.id);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->caption, t.caption);
    EXPECT_EQ(d->cx, t.cx);
    EXPECT_EQ(d->cy, t.cy);
    EXPECT_STREQ(d->fontFace, "MS Sans Serif");
    EXPECT_EQ(d->fontPoints, 8);
    // Compared as a whole, unlike the control styles below, so one additional bit is a failure.
    EXPECT_EQ(d->style, 0x80C800C0u);  // pop-up, caption, system menu, modal frame, set-font
    // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(d->items.size(), t.rows.size());
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
      const Row& r = t.rows[i];
      const DlgItemRecord& c = d->items[i];
      SCOPED_TRACE("control " + std::to_string(i) + " \"" + r.text + "\"");
      EXPECT_EQ(c.id, r.id);
      EXPECT_EQ(c.kind, r.kind);
      EXPECT_STREQ(c.text, r.text);
      // Putting the four numbers in one vector makes a failure print the whole rectangle instead
      // of a single coordinate.
      EXPECT_EQ(std::vector<short>({c.x, c.y, c.cx, c.cy}), std::vector<short>({r.x, r.y, r.cx, r.cy}));
      // All required bits must be set, not just one of them. For kDef | kTab the mask is 0x10001,
      // and a style holding only 0x10000 fails.
      EXPECT_EQ(c.style & r.required, r.required);
      // Here a single forbidden bit is enough to fail.
      EXPECT_EQ(c.style & r.forbidden, 0u);
      // Every control is a visible child and lies inside its dialog.
      EXPECT_EQ(c.style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
      // The right and bottom edges may touch the dialog's edge but not pass it. The About label
      // ends at 156 + 131 = 287, within the width of 294.
      EXPECT_LE(c.x + c.cx, d->cx);
      EXPECT_LE(c.y + c.cy, d->cy);
    }
  }
}

// The dialogs open with the focus on OK, the first control with a tab stop, and Enter
// means OK. Compiler Messages opens on its log instead; its rows above make Go To (IDOK) its default.
TEST(DialogTemplates, OkIsTheFirstTabStopAndTheDefaultButton) {
  for (const DialogTemplateRecord& d : GetGlyndoraResources().dialogs) {
    SCOPED_TRACE("dialog " + std::to_string(d.id));
    if (d.id == IDD_COMPILERMESSAGES) continue;
    // Controls are searched in template order, so the first hit is where the tab order starts. In
    // the About box the picture and the label have no tab stop and are passed over, which leaves
    // OK, the third control.
    const DlgItemRecord* first = nullptr;
    for (const DlgItemRecord& c : d.items)
      if (c.style & WS_TABSTOP) {
        first = &c;
        break;
      }
    // A dialog without a tab stop leaves the pointer null, and the checks below would then read
    // through it.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, IDOK);
    EXPECT_EQ(first->kind, DlgItemKind::PushButton);
    EXPECT_TRUE(first->style & BS_DEFPUSHBUTTON);
  }
}

TEST(DialogTemplates, AboutPictureShowsTheAboutBitmap) {
  const DialogTemplateRecord* d = FindDialog(IDD_ABOUTBOX);
  ASSERT_NE(d, nullptr);
  // The picture is the first row of the About box in Expected(); putting another control before it
  // breaks this test.
  const DlgItemRecord& picture = d->items[0];
  // WS_CHILD | WS_VISIBLE | SS_BITMAP: 0x40000000 + 0x10000000 + 0x0E.
  EXPECT_EQ(picture.style, 0x5000000Eu);
  EXPECT_EQ(picture.exStyle, WS_EX_CLIENTEDGE);
  EXPECT_EQ(picture.imageId, IDB_ABOUT_PICTURE);
  bool found = false;
  // Both kind and id have to match, as a bitmap and an icon may share an id; IDR_MAINFRAME does.
  for (const ImageRecord& r : GetGlyndoraResources().images)
    found |= r.kind == ImageKind::Bitmap && r.id == IDB_ABOUT_PICTURE;
  EXPECT_TRUE(found);
}

// Styling a map's editor from the settings: every text and later typing take the font
// and text colour, the editor the background; selection, modified flag and undo survive.
#include <gtest/gtest.h>

#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QWidget>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "Fixtures.h"
#include "OptionsDriving.h"
#include "UnderWine.h"
#include "app/GlyndoraApp.h"
#include "doc/GlyndoraDoc.h"
#include "frame/GlyndoraView.h"
#include "platform/base/StdIds.h"
#include "platform/editor/CRichEditCtrl.h"
#include "platform/editor/SelectionColours.h"
#include "res/resource.h"

using namespace options_test;
using testing_support::AppFixture;

namespace {

std::string Cube() { return testing_support::MapFile("q1/tb_cube.map"); }

CGlyndoraView* OpenMap(AppFixture& fx, const char* path) {
  fx.App().OpenDocumentFile(path);
  return fx.ActiveView();
}

// Only stores the values. An open view takes them when ApplyAppearance is called; a view opened
// afterwards is expected to start with them, as the last two tests require.
void UseSettings(AppFixture& fx, const LOGFONT& lf, COLORREF fg, COLORREF bg) {
  CAppSettings* s = fx.App().GetSettings();
  s->SetFont(&lf);
  s->SetFgCol(fg);
  s->SetBgCol(bg);
}

}  // namespace

// Restyling may change the look and nothing else. The cases cross an untouched and an edited map
// with a range and a bare caret, because a restyle that selects all the text or goes through the
// undo history would show up in one of them.
TEST(ApplyAppearance, KeepsModifiedFlagSelectionAndUndoHistory) {
  struct Case {
    const char* name;
    bool edited;
    long selStart, selEnd;
  };
  const Case cases[] = {
      {"fresh map, selection 5 to 12", false, 5, 12},
      {"fresh map, caret at 7", false, 7, 7},
      {"edited map, selection 5 to 12", true, 5, 12},
      {"edited map, caret at 7", true, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppFixture fx;
    CGlyndoraView* view = OpenMap(fx, Cube().c_str());
    ASSERT_NE(view, nullptr);
    CRichEditCtrl& ctrl = view->GetRichEditCtrl();
    // Taken before the edit, while the copy below is taken after it: the restyle is measured
    // against the later one, the undo against this one.
    const std::string original = ctrl.StreamOutBytes();
    if (c.edited) {
      ctrl.SetSel(0, 0);
      ctrl.ReplaceSel("// edited\n");
    }
    const std::string before = ctrl.StreamOutBytes();
    // Set after the edit, since ReplaceSel moves the caret. In the edited cases the positions
    // count in the text that already has the new first line.
    ctrl.SetSel(c.selStart, c.selEnd);
    const BOOL canUndo = ctrl.CanUndo();

    UseSettings(fx, MakeLogFont("DejaVu Sans Mono", -16, 700, 1), RGB(200, 0, 0), RGB(0, 0, 90));
    view->ApplyAppearance();

    EXPECT_EQ(ctrl.StreamOutBytes(), before);
    EXPECT_EQ(ctrl.GetModify() != FALSE, c.edited);
    // The editor and the document each answer for the modified state, so both are asked.
    EXPECT_EQ(view->GetDocument()->IsModified() != FALSE, c.edited);
    long start = -1, end = -1;
    ctrl.GetSel(start, end);
    EXPECT_EQ(start, c.selStart);
    EXPECT_EQ(end, c.selEnd);
    EXPECT_EQ(ctrl.CanUndo(), canUndo);
    if (c.edited) {
      // The one step in the history is still the edit, and undoing it reaches the file.
      ctrl.Undo();
      EXPECT_EQ(ctrl.StreamOutBytes(), original);
      EXPECT_FALSE(ctrl.CanUndo());
      EXPECT_FALSE(ctrl.GetModify());
    }
  }
}

TEST(ApplyAppearance, AllTextTakesTheFontAndColoursOfTheSettings) {
  AppFixture fx;
  CGlyndoraView* view = OpenMap(fx, Cube().c_str());
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->GetWidget()->logicalDpiY(), 96) << "the sizes below are for 96 pixels per inch";
  CRichEditCtrl& ctrl = view->GetRichEditCtrl();
  // Underline is not the settings' business: text that has it keeps it.
  CHARFORMAT underline{};
  underline.cbSize = sizeof(CHARFORMAT);
  underline.dwMask = CFM_UNDERLINE;
  underline.dwEffects = CFE_UNDERLINE;
  // 0 to -1 selects the whole text, so all of it is underlined before the first case runs. The
  // selection is dropped again before the colours are looked at.
  ctrl.SetSel(0, -1);
  ctrl.SetSelectionCharFormat(underline);
  ctrl.SetSel(0, 0);

  struct Case {
    const char* name;
    LOGFONT font;
    COLORREF fg, bg;
    // The expected height in twips, 20 to the point. lfHeight in pixels is taken times 72/96,
    // rounded to whole points, and its sign is turned: -16 gives 12 points and 240; -11 gives
    // 8.25, so 8 and 160; -13 gives 9.75, so 10 and 200; a positive 16 gives -240.
    LONG yHeight;
    // Only the row with weight 700 and italic byte 1 expects bold and italic; weights 600 and 800
    // and italic byte 255 leave those bits off. Underline is in every row because the text was
    // given it above.
    DWORD effects;
  };
  // In sequence on one map: bold and italic text becomes regular when the font is not.
  const Case cases[] = {
      {"bold italic", MakeLogFont("DejaVu Sans Mono", -16, 700, 1), RGB(255, 40, 40), RGB(0, 0, 128), 240,
       CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE},
      {"weight 600, italic byte 255", MakeLogFont("DejaVu Serif", -11, 600, 255), RGB(0, 160, 0), RGB(250, 250, 210),
       160, CFE_UNDERLINE},
      {"weight 800", MakeLogFont("DejaVu Sans", -13, 800, 0), RGB(255, 255, 0), RGB(40, 40, 40), 200, CFE_UNDERLINE},
      {"positive height", MakeLogFont("DejaVu Sans", 16, 400, 0), RGB(0, 0, 0), RGB(255, 255, 255), -240,
       CFE_UNDERLINE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseSettings(fx, c.font, c.fg, c.bg);
    view->ApplyAppearance();
    const CHARFORMAT cf = EditorFormat(view);
    EXPECT_EQ(FaceOf(cf), c.font.lfFaceName);
    EXPECT_EQ(cf.yHeight, c.yHeight);
    // CFE_AUTOCOLOR is in the mask but in no row, so it must be off: with it set, the system's
    // text colour would apply in place of crTextColor.
    EXPECT_EQ(cf.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_AUTOCOLOR), c.effects);
    EXPECT_EQ(cf.crTextColor, c.fg);
    // The row with a negative yHeight has only its stored format checked, not its drawing.
    if (c.yHeight > 0) {
      QWidget* w = view->GetWidget();
      const QColor corner = w->grab().toImage().pixelColor(w->width() - 30, w->height() - 30);
      EXPECT_EQ(ToColorRef(corner), c.bg) << "background below the text";
      // Smoothed glyph edges blend into the background, so thin strokes may not reach the exact
      // text colour; hence the tolerance of 40 for each channel.
      EXPECT_TRUE(HasPixelNear(w, ToQColor(c.fg), 40)) << "no text drawn in the text colour";
    }
  }
}

TEST(ApplyAppearance, EmptyEditorGetsFormatAndBackgroundAndKeepsItsCaret) {
  AppFixture fx;
  ASSERT_TRUE(fx.Send(ID_FILE_NEW));
  CGlyndoraView* view = fx.ActiveView();
  ASSERT_NE(view, nullptr);
  CRichEditCtrl& ctrl = view->GetRichEditCtrl();
  // The point of the test is an editor with no character to carry a format, so it stops here if
  // the new document has text.
  ASSERT_EQ(ctrl.GetTextLength(), 0);

  UseSettings(fx, MakeLogFont("DejaVu Serif", -21, 700, 0), RGB(10, 20, 30), RGB(255, 128, 0));
  view->ApplyAppearance();

  // Starting at -1 makes the checks for 0 fail if GetSel writes nothing.
  long start = -1, end = -1;
  ctrl.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 0);
  EXPECT_FALSE(ctrl.GetModify());
  EXPECT_FALSE(ctrl.CanUndo());
  // With no text in the editor, the pixel in the middle can only show the background.
  EXPECT_EQ(ToColorRef(CentrePixel(view->GetWidget())), RGB(255, 128, 0));
  // Typing later takes the format.
  ctrl.ReplaceSel("{\n");
  const CHARFORMAT cf = EditorFormat(view);
  EXPECT_EQ(FaceOf(cf), "DejaVu Serif");
  EXPECT_EQ(cf.dwEffects & CFE_BOLD, CFE_BOLD);
  EXPECT_EQ(cf.crTextColor, RGB(10, 20, 30));
}

namespace {

struct Rendered {
  COLORREF back;  // the commonest colour
  COLORREF text;  // the colour furthest from it
};

// What the editor draws of the characters [start, end) of one line.
Rendered RenderedRange(CGlyndoraView* view, long start, long end) {
  auto* sci = qobject_cast<QsciScintillaBase*>(view->GetWidget());
  EXPECT_NE(sci, nullptr);
  // The function returns a value, so an ASSERT cannot leave it; the failure is recorded above and
  // an all-black result goes back.
  if (sci == nullptr) return {};
  // Scintilla gives these points in the coordinates of the text area, which is why the viewport is
  // grabbed below and not the whole widget.
  const int x0 = int(sci->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, start));
  const int x1 = int(sci->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, end));
  const int y0 = int(sci->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, start));
  const int h = int(sci->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL, 0L));
  const QImage img = sci->viewport()->grab().toImage();
  std::map<COLORREF, int> counts;
  // Within a pixel of the edges the box of a range may start or end on a fraction.
  for (int y = y0; y < y0 + h && y < img.height(); ++y)
    for (int x = x0 + 1; x < x1 - 1 && x < img.width(); ++x) ++counts[ToColorRef(img.pixelColor(x, y))];
  // A range two pixels wide or less leaves no column to count, and both colours then stay 0, which
  // is black.
  Rendered r{};
  int best = 0;
  // Glyph strokes cover less of the box than the space around them, so the commonest colour is
  // taken as the background.
  for (const auto& [cr, n] : counts)
    if (n > best) best = n, r.back = cr;
  // If the range shows a single colour, text stays equal to back. Their ratio is then 1, so
  // invisible text fails the 4.5 limit of the caller.
  r.text = r.back;
  for (const auto& [cr, n] : counts)
    if (ContrastRatio(cr, r.back) > ContrastRatio(r.text, r.back)) r.text = cr;
  return r;
}

}  // namespace

// The expected values follow the WCAG contrast ratio, (L1 + 0.05) / (L2 + 0.05) with the lighter
// luminance on top: white and black give 1.05 / 0.05 = 21, and a colour with itself gives 1.
TEST(SelectionColours, ContrastRatioOfKnownPairs) {
  struct Row {
    COLORREF a, b;
    double ratio;
  } rows[] = {
      {RGB(0, 0, 0), RGB(255, 255, 255), 21.0},
      {RGB(0x20, 0x20, 0x40), RGB(0x20, 0x20, 0x40), 1.0},
      {RGB(0xE0, 0xE0, 0xC0), RGB(0xC0, 0xC0, 0xC0), 1.35},  // light text on the old grey selection
      {RGB(0xE0, 0xE0, 0xC0), RGB(0x20, 0x20, 0x40), 11.62},
  };
  for (const Row& r : rows) {
    EXPECT_NEAR(ContrastRatio(r.a, r.b), r.ratio, 0.01) << std::hex << r.a << " on " << r.b;
    // Swapping the two colours must not change the ratio.
    EXPECT_NEAR(ContrastRatio(r.b, r.a), r.ratio, 0.01);
  }
}

// Over a grid of text and background colours and a few desktops' highlight colours.
TEST(SelectionColours, DarkReadableTextOnABackgroundApartFromTheEditorsForEveryPair) {
  // Six levels in three channels make 216 colours, so each desktop below is tried with 216 * 216 =
  // 46656 pairs of text and background.
  const BYTE levels[] = {0x00, 0x40, 0x80, 0xB0, 0xE0, 0xFF};
  std::vector<COLORREF> colours;
  for (BYTE r : levels)
    for (BYTE g : levels)
      for (BYTE b : levels) colours.push_back(RGB(r, g, b));
  // Each pair holds the highlighted text first and the highlight second. The last has one colour
  // for both, so it cannot be taken over as it stands and the choice has to find something else.
  const SelectionColours desktops[] = {{RGB(255, 255, 255), RGB(0x30, 0x8C, 0xC6)},
                                       {RGB(255, 255, 255), RGB(0, 0, 0x80)},
                                       {RGB(0, 0, 0), RGB(0xB0, 0xC8, 0xFF)},
                                       {RGB(0x20, 0x20, 0x20), RGB(0x20, 0x20, 0x20)}};
  int faults = 0;
  for (const SelectionColours& desktop : desktops)
    for (COLORREF text : colours)
      for (COLORREF back : colours) {
        const SelectionColours sel = ChooseSelectionColours(text, back, desktop.back, desktop.fore);
        // The selected text must reach 4.5 on two backgrounds: the selection's own and the grey
        // that can take its place. The selection only has to stand apart from the editor's
        // background, so 1.5 is enough there.
        const bool ok = ContrastRatio(sel.fore, sel.back) >= 4.5 &&
                        ContrastRatio(sel.fore, kLostSelectionGrey) >= 4.5 && ContrastRatio(sel.back, back) >= 1.5;
        // Every fault is counted but only the first five are printed, since one wrong rule could
        // fail thousands of pairs.
        if (!ok && ++faults <= 5)
          ADD_FAILURE() << std::hex << "text " << text << " on " << back << " gives " << sel.fore << " on " << sel.back;
      }
  EXPECT_EQ(faults, 0);
}

TEST(SelectionColours, SchemesKeepTheirOwnColoursWhereTheyCan) {
  const COLORREF blueHighlight = RGB(0x30, 0x8C, 0xC6), white = RGB(255, 255, 255), black = RGB(0, 0, 0);
  // In the dark row, swapping keeps the ratio of about 11.62 between the editor's two colours. In
  // the light row, white on the highlight reaches only about 3.7, under the 4.5 asked by the test
  // above, while black on it reaches about 5.7; so the editor's black text is expected on the
  // highlight.
  struct Row {
    const char* name;
    COLORREF text, back, highlight, highlightedText;
    SelectionColours expected;
  } rows[] = {
      {"dark scheme: swapped",
       RGB(0xE0, 0xE0, 0xC0),
       RGB(0x20, 0x20, 0x40),
       blueHighlight,
       white,
       {RGB(0x20, 0x20, 0x40), RGB(0xE0, 0xE0, 0xC0)}},
      {"light scheme: the text on the highlight", black, white, blueHighlight, white, {black, blueHighlight}},
      {"desktop pair with dark text",
       RGB(0x10, 0x10, 0x10),
       white,
       RGB(0xB0, 0xC8, 0xFF),
       black,
       {black, RGB(0xB0, 0xC8, 0xFF)}},
  };
  for (const Row& r : rows) {
    const SelectionColours sel = ChooseSelectionColours(r.text, r.back, r.highlight, r.highlightedText);
    EXPECT_EQ(sel.fore, r.expected.fore) << r.name;
    EXPECT_EQ(sel.back, r.expected.back) << r.name;
  }
}

TEST(ApplyAppearance, SelectedCommentReadsWellWithEveryTextAndBackgroundColour) {
  const QPalette palette = QApplication::palette();
  // Read from the running desktop, so that one case can use the highlight itself as the editor's
  // background. The selection then cannot simply take the highlight, as it would not show.
  const COLORREF highlight = ToColorRef(palette.color(QPalette::Highlight));
  const COLORREF highlightedText = ToColorRef(palette.color(QPalette::HighlightedText));
  struct Case {
    const char* name;
    COLORREF fg, bg;
  };
  const Case cases[] = {
      {"dark scheme", RGB(0xE0, 0xE0, 0xC0), RGB(0x20, 0x20, 0x40)},
      {"light scheme", RGB(0, 0, 0), RGB(255, 255, 255)},
      {"background in the desktop's highlight colour", highlightedText, highlight},
      {"grey on grey", RGB(0x80, 0x80, 0x80), RGB(0x90, 0x90, 0x90)},
      {"text in the background colour", RGB(0x40, 0x40, 0x40), RGB(0x40, 0x40, 0x40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppFixture fx;
    // The settings come before the map is opened and no ApplyAppearance call follows, so this also
    // checks that a new view takes them by itself.
    UseSettings(fx, MakeLogFont("DejaVu Sans Mono", -19, 700, 0), c.fg, c.bg);
    CGlyndoraView* view = OpenMap(fx, Cube().c_str());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(fx.Send(ID_TOOLS_NUMBERBRUSHES));
    CRichEditCtrl& ctrl = view->GetRichEditCtrl();
    // The comment of the world entity, as Go To Brush selects it.
    ctrl.SetSel(0, 0);
    ASSERT_TRUE(ctrl.FindAndSelect("// [QZ] Entity 0", TRUE, FALSE));
    long start = -1, end = -1;
    ctrl.GetSel(start, end);
    const long lineStart = ctrl.LineIndex(ctrl.LineFromChar(start));
    // The comment must not begin its line: the last check needs an unselected character in front
    // of it.
    ASSERT_LT(lineStart, start);

    const Rendered sel = RenderedRange(view, start, end);
    EXPECT_GE(ContrastRatio(sel.text, sel.back), 4.5) << std::hex << "text " << sel.text << " on " << sel.back;
    EXPECT_GE(ContrastRatio(sel.back, c.bg), 1.5) << "the selection does not stand apart from the background";
    // The grey that replaces the selection's background while another program holds the
    // X selection keeps the text colour.
    EXPECT_GE(ContrastRatio(sel.text, kLostSelectionGrey), 4.5) << std::hex << "text " << sel.text << " on grey";
    // The brace before the selection keeps the settings' colours.
    EXPECT_EQ(RenderedRange(view, lineStart, lineStart + 1).back, c.bg);
  }
}

// A fixed-pitch face kept in the profile but not installed here is drawn in another
// fixed-pitch face: the columns of the map still line up. A proportional one stays free.
TEST(ApplyAppearance, MissingFixedPitchFaceIsDrawnInAFixedPitchFace) {
  if (testing_support::WineWithoutFonts()) GTEST_SKIP() << testing_support::kWineWithoutFonts;
  // pitchAndFamily holds the pitch in its low bits and the family in its high ones. Either
  // FIXED_PITCH or FF_MODERN alone must be enough to get a fixed-pitch face.
  struct Row {
    const char* what;
    BYTE pitchAndFamily;
    bool fixed;
  } rows[] = {{"fixed pitch", FIXED_PITCH, true},
              {"modern family, default pitch", FF_MODERN, true},
              {"variable pitch, swiss family", VARIABLE_PITCH | 0x20, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    AppFixture fx;
    LOGFONT lf{};
    std::strcpy(lf.lfFaceName, "No Such Typewriter 4711");
    lf.lfHeight = -16;
    lf.lfWeight = 400;
    lf.lfPitchAndFamily = r.pitchAndFamily;
    UseSettings(fx, lf, 0x000000, 0xFFFFFF);
    ASSERT_TRUE(fx.Send(ID_FILE_NEW));
    auto* sci = qobject_cast<QsciScintillaBase*>(fx.ActiveView()->GetWidget());
    ASSERT_NE(sci, nullptr);
    // Scintilla measures the text in the default style without drawing it, so the empty new
    // document will do.
    auto width = [sci](const char* text) {
      return sci->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, QsciScintillaBase::STYLE_DEFAULT, text);
    };
    // Eight narrow and eight wide letters have the same width only when every character takes one
    // column; in a proportional face the difference adds up over the eight.
    if (r.fixed)
      EXPECT_EQ(width("iiiiiiii"), width("WWWWWWWW"));
    else
      EXPECT_NE(width("iiiiiiii"), width("WWWWWWWW"));
  }
}

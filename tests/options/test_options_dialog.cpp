// Tools > Options as a user meets it: what the dialog shows, what OK and Cancel do to the
// settings and the open maps, the font and colour choices, and when the profile learns it.
#include <gtest/gtest.h>

#include <Qsci/qsciscintillabase.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <string>

#include "AppFixture.h"
#include "Fixtures.h"
#include "ModalDriver.h"
#include "OptionsDriving.h"
#include "UnderWine.h"
#include "app/GlyndoraApp.h"
#include "doc/GlyndoraDoc.h"
#include "frame/GlyndoraView.h"
#include "platform/editor/CRichEditCtrl.h"
#include "res/resource.h"
#include "settings/OptionsDlg.h"

using namespace options_test;
using testing_support::AppFixture;
using testing_support::OnNextModal;

namespace {

// Drives the Options dialog inside a running application and checks what it shows, what it writes
// to the settings and how open maps change. Most tests hand RunOptions a lambda that works the
// dialog while it is up and must end with OK or Cancel, since only then does control come back for
// the checks on settings and views. Values flow from the settings into the dialog, from there back
// on OK, out to the views, and to the profile store at exit. Cases that loop build a fresh
// AppFixture each time, so no setting carries over from one to the next.
std::string Cube() { return testing_support::MapFile("q1/tb_cube.map"); }
std::string Fence() { return testing_support::MapFile("valve220/ew_q1_csg_detail_fence_detail_wall.map"); }

// The whole structure is compared as raw bytes, so a difference in any field counts, as does one
// in the bytes behind the face name's terminator.
std::string FontBytes(const LOGFONT& lf) { return std::string(reinterpret_cast<const char*>(&lf), sizeof(lf)); }

std::string SettingsFontBytes(AppFixture& fx) {
  LOGFONT lf;
  fx.App().GetSettings()->GetFont(&lf);
  return FontBytes(lf);
}

void Cancel(QWidget* options) { ClickButton(options, IDCANCEL); }
void Ok(QWidget* options) { ClickButton(options, IDOK); }

}  // namespace

// Point sizes follow from the font height at 96 pixels per inch: a height of -13 gives 13 * 72 /
// 96 = 9.75, shown as 10 pt, and -11 gives 8.25, shown as 8 pt. The weight 600 case pins down that
// a semi-bold font is still described as Normal.
TEST(OptionsDialog, ShowsTheSettingsWithSwatchesPaintedFromTheFirstPaint) {
  struct Case {
    const char* name;
    bool setFont;  // false: the font of a profile without "Font"
    LOGFONT font;
    COLORREF fg, bg;
    const char* description;
  };
  const Case cases[] = {
      {"profile without a font", false, {}, 0, 0xFFFFFF, ", Normal, 0 pt"},
      {"regular", true, MakeLogFont("Mono", -13, 400, 0), RGB(0, 0, 255), RGB(255, 255, 0), "Mono, Normal, 10 pt"},
      {"bold italic", true, MakeLogFont("Sans", -16, 700, 1), RGB(255, 0, 0), RGB(0, 64, 0),
       "Sans, Bold Italic, 12 pt"},
      {"weight 600 is not bold", true, MakeLogFont("Sans", -11, 600, 255), RGB(1, 2, 3), RGB(200, 100, 50),
       "Sans, Normal, 8 pt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppFixture fx;
    CAppSettings* s = fx.App().GetSettings();
    // Without this call the settings keep the font they start with, which is described by an empty
    // face name and 0 pt.
    if (c.setFont) s->SetFont(&c.font);
    s->SetFgCol(c.fg);
    s->SetBgCol(c.bg);
    RunOptions(fx, [&](QWidget* dlg) {
      EXPECT_EQ(dlg->logicalDpiY(), 96) << "the sizes above are for 96 pixels per inch";
      EXPECT_EQ(CtlText(dlg, IDC_FONTDESC), c.description);
      EXPECT_EQ(CtlText(dlg, IDC_DEFMAPDIR), CAppSettings::DefaultMapDir());
      // Reading a rendered pixel rather than a stored value shows that the swatch really was
      // painted in the colour from the settings.
      EXPECT_EQ(ToColorRef(CentrePixel(Ctl(dlg, IDC_FGCOL))), c.fg);
      EXPECT_EQ(ToColorRef(CentrePixel(Ctl(dlg, IDC_BGCOL))), c.bg);
      EXPECT_EQ(dlg->focusWidget(), Ctl(dlg, IDOK)) << "the focus starts on OK";
      Cancel(dlg);
    });
  }
}

// Restyling touches the text control, so this checks that it neither marks an unmodified map as
// changed nor loses a selection or caret. Two maps are open to show that OK reaches views other
// than the active one.
TEST(OptionsDialog, OkWithoutChangesWritesBackAndRestylesEveryOpenMap) {
  AppFixture fx;
  // The comma operator opens the map first and only then asks for the active view, so the pointer
  // belongs to the map just opened.
  CGlyndoraView* cube = (fx.App().OpenDocumentFile(Cube().c_str()), fx.ActiveView());
  CGlyndoraView* fence = (fx.App().OpenDocumentFile(Fence().c_str()), fx.ActiveView());
  ASSERT_NE(cube, nullptr);
  ASSERT_NE(fence, nullptr);
  ASSERT_NE(cube, fence);
  // One map edited with a selection, the other untouched with a caret.
  cube->GetRichEditCtrl().SetSel(0, 0);
  // The insertion is what makes this map modified; the selection is set after it, so offsets 5 to
  // 12 already count the added character.
  cube->GetRichEditCtrl().ReplaceSel("x");
  cube->GetRichEditCtrl().SetSel(5, 12);
  fence->GetRichEditCtrl().SetSel(7, 7);

  // The settings change behind the views' backs; OK brings the views up to date.
  const LOGFONT font = MakeLogFont("DejaVu Serif", -19, 700, 0);
  CAppSettings* s = fx.App().GetSettings();
  s->SetFont(&font);
  s->SetFgCol(RGB(0, 0, 200));
  s->SetBgCol(RGB(255, 255, 200));
  s->SetDefMapDir("/srv/maps");
  RunOptions(fx, [&](QWidget* dlg) { Ok(dlg); });

  EXPECT_EQ(s->GetFgCol(), RGB(0, 0, 200));
  EXPECT_EQ(s->GetBgCol(), RGB(255, 255, 200));
  EXPECT_EQ(s->GetDefMapDir(), "/srv/maps");
  EXPECT_EQ(SettingsFontBytes(fx), FontBytes(font));
  struct Expect {
    const char* name;
    CGlyndoraView* view;
    bool modified;
    long start, end;
  };
  // Each row gives the state that its view had before OK and must still have after it.
  for (const Expect& e : {Expect{"cube", cube, true, 5, 12}, Expect{"fence", fence, false, 7, 7}}) {
    SCOPED_TRACE(e.name);
    const CHARFORMAT cf = EditorFormat(e.view);
    EXPECT_EQ(FaceOf(cf), "DejaVu Serif");
    EXPECT_EQ(cf.crTextColor, RGB(0, 0, 200));
    EXPECT_EQ(cf.dwEffects & CFE_BOLD, CFE_BOLD);
    QWidget* w = e.view->GetWidget();
    // The map's text covers some pixels, so the most frequent colour is taken as the background
    // rather than that of a single point.
    EXPECT_EQ(ToColorRef(MostCommonColour(w)), RGB(255, 255, 200));
    EXPECT_EQ(e.view->GetDocument()->IsModified() != FALSE, e.modified);
    // Starting from -1, a value neither view expects, makes the checks fail if GetSel leaves the
    // variables alone.
    long start = -1, end = -1;
    e.view->GetRichEditCtrl().GetSel(start, end);
    EXPECT_EQ(start, e.start);
    EXPECT_EQ(end, e.end);
  }
}

// The choice is checked in two stages: while the dialog is open only its swatch is looked at, and
// after OK the settings and the open map must have followed.
TEST(OptionsDialog, ChoosingAColourRepaintsItsSwatchAtOnceAndOkKeepsIt) {
  struct Case {
    const char* name;
    int button, swatch;
    bool text;  // the text colour, else the background
  };
  const Case cases[] = {{"text colour", IDC_CHOOSEFGCOL, IDC_FGCOL, true},
                        {"background colour", IDC_CHOOSEBGCOL, IDC_BGCOL, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppFixture fx;
    CGlyndoraView* view = (fx.App().OpenDocumentFile(Cube().c_str()), fx.ActiveView());
    ASSERT_NE(view, nullptr);
    RunOptions(fx, [&](QWidget* dlg) {
      QWidget* swatch = Ctl(dlg, c.swatch);
      // The last argument tells whether the colour dialog is accepted; with false the same helper
      // cancels it.
      ChooseColour(dlg, c.button, "#20c040", true);
      // Before any further event: the swatch was repainted inside the button's handler.
      EXPECT_EQ(ToColorRef(swatch->palette().color(QPalette::Base)), RGB(0x20, 0xc0, 0x40));
      // The palette holds the new colour at this point, and this second check shows that rendering
      // the swatch uses it.
      EXPECT_EQ(ToColorRef(CentrePixel(swatch)), RGB(0x20, 0xc0, 0x40));
      Ok(dlg);
    });
    CAppSettings* s = fx.App().GetSettings();
    EXPECT_EQ(c.text ? s->GetFgCol() : s->GetBgCol(), RGB(0x20, 0xc0, 0x40));
    // The untouched colour must still be the default: white, 0xFFFFFF, for the background when the
    // text colour was chosen, and black, 0, for the text in the other case.
    EXPECT_EQ(c.text ? s->GetBgCol() : s->GetFgCol(), c.text ? 0xFFFFFFu : 0u) << "the other colour stays";
    if (c.text)
      EXPECT_EQ(EditorFormat(view).crTextColor, RGB(0x20, 0xc0, 0x40));
    else
      EXPECT_EQ(ToColorRef(CentrePixel(view->GetWidget())), RGB(0x20, 0xc0, 0x40));
  }
}

// A chosen colour lives in the dialog until OK, so Cancel has nothing to undo in the settings or
// the view. The second run shows that a new dialog starts from the settings and not from what the
// cancelled one held.
TEST(OptionsDialog, CancelDiscardsAColourAlreadyChosenAndTheNextOptionsShowsTheOldOne) {
  AppFixture fx;
  CGlyndoraView* view = (fx.App().OpenDocumentFile(Cube().c_str()), fx.ActiveView());
  ASSERT_NE(view, nullptr);
  const CHARFORMAT before = EditorFormat(view);
  RunOptions(fx, [&](QWidget* dlg) {
    ChooseColour(dlg, IDC_CHOOSEFGCOL, "#ff0000", true);
    // This confirms that the colour did reach the dialog, without which the checks after Cancel
    // would prove nothing.
    EXPECT_EQ(ToColorRef(CentrePixel(Ctl(dlg, IDC_FGCOL))), RGB(255, 0, 0));
    TypeInto(Ctl(dlg, IDC_DEFMAPDIR), "/elsewhere");
    Cancel(dlg);
  });
  EXPECT_EQ(fx.App().GetSettings()->GetFgCol(), 0u);
  EXPECT_EQ(fx.App().GetSettings()->GetDefMapDir(), CAppSettings::DefaultMapDir());
  EXPECT_EQ(EditorFormat(view).crTextColor, before.crTextColor);
  RunOptions(fx, [&](QWidget* dlg) {
    EXPECT_EQ(ToColorRef(CentrePixel(Ctl(dlg, IDC_FGCOL))), 0u);
    EXPECT_EQ(CtlText(dlg, IDC_DEFMAPDIR), CAppSettings::DefaultMapDir());
    Cancel(dlg);
  });
}

// The inner dialog is cancelled but Options itself is closed with OK. Anything the cancelled
// dialog had left behind would thus be written to the settings and show up in the checks that
// follow.
TEST(OptionsDialog, CancelledFontOrColourDialogChangesNothing) {
  if (testing_support::WineWithoutFonts()) GTEST_SKIP() << testing_support::kWineWithoutFonts;
  struct Case {
    const char* name;
    int button;
  };
  const Case cases[] = {
      {"font", IDC_CHOOSEFONT}, {"text colour", IDC_CHOOSEFGCOL}, {"background colour", IDC_CHOOSEBGCOL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppFixture fx;
    const LOGFONT font = MakeLogFont("DejaVu Sans", -16, 400, 0);
    fx.App().GetSettings()->SetFont(&font);
    RunOptions(fx, [&](QWidget* dlg) {
      if (c.button == IDC_CHOOSEFONT)
        ChooseFont(dlg, "DejaVu Serif", "Bold", 20, false);
      else
        ChooseColour(dlg, c.button, "#123456", false);
      // The description still gives the font set beforehand: a height of -16 is 16 * 72 / 96 = 12
      // pt.
      EXPECT_EQ(CtlText(dlg, IDC_FONTDESC), "DejaVu Sans, Normal, 12 pt");
      EXPECT_EQ(ToColorRef(CentrePixel(Ctl(dlg, IDC_FGCOL))), 0u);
      EXPECT_EQ(ToColorRef(CentrePixel(Ctl(dlg, IDC_BGCOL))), 0xFFFFFFu);
      Ok(dlg);
    });
    EXPECT_EQ(SettingsFontBytes(fx), FontBytes(font));
    EXPECT_EQ(fx.App().GetSettings()->GetFgCol(), 0u);
    EXPECT_EQ(fx.App().GetSettings()->GetBgCol(), 0xFFFFFFu);
  }
}

// One map is open when the font is chosen and another is opened afterwards, because the font
// reaches them by different ways: the first is restyled by OK, the second takes it from the
// settings as it opens.
TEST(OptionsDialog, ChosenFontIsDescribedKeptAndTakenByOpenAndLaterMaps) {
  if (testing_support::WineWithoutFonts()) GTEST_SKIP() << testing_support::kWineWithoutFonts;
  AppFixture fx;
  CGlyndoraView* early = (fx.App().OpenDocumentFile(Cube().c_str()), fx.ActiveView());
  ASSERT_NE(early, nullptr);
  RunOptions(fx, [&](QWidget* dlg) {
    ChooseFont(dlg, "DejaVu Serif", "Bold", 14, true);
    EXPECT_EQ(CtlText(dlg, IDC_FONTDESC), "DejaVu Serif, Bold, 14 pt");
    Ok(dlg);
  });
  LOGFONT lf;
  fx.App().GetSettings()->GetFont(&lf);
  EXPECT_STREQ(lf.lfFaceName, "DejaVu Serif");
  EXPECT_EQ(lf.lfWeight, 700);

  CGlyndoraView* later = (fx.App().OpenDocumentFile(Fence().c_str()), fx.ActiveView());
  ASSERT_NE(later, nullptr);
  ASSERT_NE(later, early);
  for (CGlyndoraView* view : {early, later}) {
    const CHARFORMAT cf = EditorFormat(view);
    EXPECT_EQ(FaceOf(cf), "DejaVu Serif");
    // The height of a character format is in twips, twenty to a point, so 14 pt must read 280.
    EXPECT_EQ(cf.yHeight, 14 * 20);
    // Masking with both flags checks that bold is set and italic is clear in one comparison.
    EXPECT_EQ(cf.dwEffects & (CFE_BOLD | CFE_ITALIC), CFE_BOLD);
  }

  // The font dialog opens on the font of the settings, and choosing it again keeps it.
  RunOptions(fx, [&](QWidget* dlg) {
    // The extra lambda looks at the font dialog's edit fields before it is accepted. They are
    // searched by content, so their order within the dialog does not matter.
    ChooseFont(dlg, "DejaVu Serif", "Bold", 14, true, [](QWidget* fontDlg) {
      QStringList texts;
      for (QLineEdit* e : fontDlg->findChildren<QLineEdit*>()) texts << e->text();
      EXPECT_TRUE(texts.contains("DejaVu Serif")) << texts.join('|').toStdString();
      EXPECT_TRUE(texts.contains("14")) << texts.join('|').toStdString();
    });
    Ok(dlg);
  });
  LOGFONT again;
  fx.App().GetSettings()->GetFont(&again);
  // Going from the stored font to the dialog and back must not alter a byte, or opening the font
  // dialog and pressing OK would slowly change the setting.
  EXPECT_EQ(FontBytes(again), FontBytes(lf));
}

// With an all-zero font in the settings the editor falls back to a font of its own. The test reads
// that font from the editor first, then accepts the font dialog untouched, and expects the same
// face and size to come back as the chosen font.
TEST(OptionsDialog, FirstRunFontDialogOkChoosesTheFontTheEditorShows) {
  if (testing_support::WineWithoutFonts()) GTEST_SKIP() << testing_support::kWineWithoutFonts;
  AppFixture fx;
  CGlyndoraView* view = (fx.App().OpenDocumentFile(Cube().c_str()), fx.ActiveView());
  ASSERT_NE(view, nullptr);
  // What the editor shows for the all-zero font of a fresh profile.
  auto* sci = qobject_cast<QsciScintillaBase*>(view->GetWidget());
  ASSERT_NE(sci, nullptr);
  char face[64] = {};
  sci->SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, QsciScintillaBase::STYLE_DEFAULT, face);
  // The size comes in hundredths of a point, so 1000 stands for 10 pt. It must be a whole number
  // of points because the text built below has no decimals.
  const long hundredths =
      sci->SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZEFRACTIONAL, QsciScintillaBase::STYLE_DEFAULT);
  ASSERT_EQ(hundredths % 100, 0) << "a whole point size";
  const std::string points = std::to_string(hundredths / 100);

  std::string described;
  RunOptions(fx, [&](QWidget* dlg) {
    ASSERT_EQ(CtlText(dlg, IDC_FONTDESC), ", Normal, 0 pt");
    // The driver is registered before the click, since the click returns only once the font dialog
    // has closed; registered later, it would come too late to press OK.
    OnNextModal([](QWidget* fontDlg) {
      QTest::mouseClick(fontDlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    ClickButton(dlg, IDC_CHOOSEFONT);
    described = CtlText(dlg, IDC_FONTDESC);
    Ok(dlg);
  });
  // Face names are compared without regard to case, as the editor and the font dialog may spell
  // the same family differently.
  EXPECT_EQ(QString::fromStdString(described).compare(QString("%1, Normal, %2 pt").arg(face).arg(points.c_str()),
                                                      Qt::CaseInsensitive),
            0)
      << described << " for the editor's " << face << " " << points;
  LOGFONT lf;
  fx.App().GetSettings()->GetFont(&lf);
  EXPECT_EQ(QString(lf.lfFaceName).compare(face, Qt::CaseInsensitive), 0) << lf.lfFaceName;
  const CHARFORMAT cf = EditorFormat(view);
  EXPECT_EQ(FaceOf(cf), lf.lfFaceName);
  // Hundredths of a point become twips by dividing by 100 and multiplying by 20, which is dividing
  // by 5: 1000 gives 200.
  EXPECT_EQ(cf.yHeight, hundredths / 5);
}

// A face name in brackets loses its foundry, and a description that is still too wide is shortened
// inside the face name. The style and size at the end stay visible, and the full text moves to the
// tooltip and the accessible name.
TEST(OptionsDialog, LongFontDescriptionIsReadableWhole) {
  if (testing_support::WineWithoutFonts()) GTEST_SKIP() << testing_support::kWineWithoutFonts;
  struct Case {
    const char* face;
    const char* whole;  // the description, all of which must be readable
    bool elided;        // too long for the line even without the foundry
  };
  const Case cases[] = {
      {"Nimbus Sans Narrow [UKWN]", "Nimbus Sans Narrow, Bold Italic, 12 pt", false},
      {"Abcdefghijklmnopqrstuvwxyz Wide", "Abcdefghijklmnopqrstuvwxyz Wide, Bold Italic, 12 pt", true},
      {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW, Bold Italic, 12 pt", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    AppFixture fx;
    const LOGFONT font = MakeLogFont(c.face, -16, 700, 1);
    fx.App().GetSettings()->SetFont(&font);
    RunOptions(fx, [&](QWidget* dlg) {
      QWidget* label = Ctl(dlg, IDC_FONTDESC);
      ASSERT_NE(label, nullptr);
      const QString shown = QString::fromStdString(CtlText(dlg, IDC_FONTDESC));
      // One line that the control holds whole.
      EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(shown), label->contentsRect().width())
          << shown.toStdString();
      EXPECT_TRUE(shown.endsWith(", Bold Italic, 12 pt")) << shown.toStdString();
      if (c.elided) {
        // U+2026 is the single ellipsis character; the three letters checked next show that the
        // start of the face name survives the cut.
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(shown.startsWith(QString(c.face).left(3))) << shown.toStdString();
        EXPECT_EQ(label->toolTip().toStdString(), c.whole);
        EXPECT_EQ(label->accessibleName().toStdString(), c.whole);
      } else {
        EXPECT_EQ(shown.toStdString(), c.whole);
        // Dropping the foundry alone does not count as shortening, so no tooltip is offered.
        EXPECT_TRUE(label->toolTip().isEmpty());
      }
      Cancel(dlg);
    });
  }
}

// The text goes into the settings without trimming, a check that the directory exists or any
// change of its separators.
TEST(OptionsDialog, DirectoryIsTakenAsTyped) {
  const char* cases[] = {"", "  /maps with spaces/  ", "/no/such/directory", "C:\\Quake\\id1\\maps"};
  for (const char* typed : cases) {
    SCOPED_TRACE(std::string("typed: '") + typed + "'");
    AppFixture fx;
    RunOptions(fx, [&](QWidget* dlg) {
      TypeInto(Ctl(dlg, IDC_DEFMAPDIR), QString::fromUtf8(typed));
      Ok(dlg);
    });
    EXPECT_EQ(fx.App().GetSettings()->GetDefMapDir(), typed);
  }
}

TEST(OptionsDialog, SettingsReachTheProfileOnlyAtExit) {
  if (testing_support::WineWithoutFonts()) GTEST_SKIP() << testing_support::kWineWithoutFonts;
  // The test owns the store and the application gets a wrapper around a plain pointer to it. The
  // store is declared first so that it outlives the fixture and can still be read after Exit.
  std::unique_ptr<ProfileStore> store = MakeMemoryProfileStore();
  AppFixture fx(std::make_unique<SharedStore>(store.get()));
  RunOptions(fx, [&](QWidget* dlg) {
    ChooseColour(dlg, IDC_CHOOSEFGCOL, "#123456", true);
    ChooseColour(dlg, IDC_CHOOSEBGCOL, "#fedcba", true);
    ChooseFont(dlg, "DejaVu Sans Mono", "Book", 11, true);
    TypeInto(Ctl(dlg, IDC_DEFMAPDIR), "/home/me/maps");
    Ok(dlg);
  });
  // OK has changed the settings in memory by now, yet the store must have no value for any of
  // these entries.
  for (const char* entry : {"FgCol", "BgCol"}) EXPECT_FALSE(store->ReadInt("Settings", entry).has_value()) << entry;
  EXPECT_FALSE(store->ReadString("Settings", "DefMapDir").has_value());
  EXPECT_FALSE(store->ReadBinary("Settings", "Font").has_value());

  // The font is taken from the settings before Exit, while the application is still running, to
  // compare with what gets stored.
  const std::string font = SettingsFontBytes(fx);
  fx.Exit();
  // A COLORREF keeps red in its lowest byte, so #123456 is stored as 0x563412 and #fedcba as
  // 0xbadcfe.
  EXPECT_EQ(store->ReadInt("Settings", "FgCol"), std::optional<std::int32_t>(0x563412));
  EXPECT_EQ(store->ReadInt("Settings", "BgCol"), std::optional<std::int32_t>(0xbadcfe));
  EXPECT_EQ(store->ReadString("Settings", "DefMapDir"), std::optional<std::string>("/home/me/maps"));
  auto stored = store->ReadBinary("Settings", "Font");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(std::string(stored->begin(), stored->end()), font);
  EXPECT_NE(font.find("DejaVu Sans Mono"), std::string::npos);
}

// The dialog object is built here directly, without the application's command, so that its brush
// members can be read both while its window exists and after it is gone.
TEST(OptionsDialog, BrushesFollowTheColoursAndGoWithTheWindow) {
  AppFixture fx;
  COptionsDlg dlg;
  dlg.m_lfFont = MakeLogFont("Mono", -13, 400, 0);
  dlg.m_crFgCol = RGB(9, 8, 7);
  dlg.m_crBgCol = RGB(70, 80, 90);
  // The driver has to be in place before DoModal, which does not return until the dialog is
  // closed.
  OnNextModal([&](QWidget* w) {
    // A rendering paints the swatches, which asks the dialog for their brushes.
    Ctl(w, IDC_FGCOL)->grab();
    Ctl(w, IDC_BGCOL)->grab();
    ASSERT_NE(dlg.m_pFgBrush, nullptr);
    ASSERT_NE(dlg.m_pBgBrush, nullptr);
    EXPECT_EQ(dlg.m_pFgBrush->GetColor(), RGB(9, 8, 7));
    EXPECT_EQ(dlg.m_pBgBrush->GetColor(), RGB(70, 80, 90));
    Cancel(w);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // The dialog object still exists here, so null pointers show that the brushes go when the window
  // ends and not merely with the object.
  EXPECT_EQ(dlg.m_pFgBrush, nullptr);
  EXPECT_EQ(dlg.m_pBgBrush, nullptr);
}

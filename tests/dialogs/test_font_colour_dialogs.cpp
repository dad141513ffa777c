// The font and colour dialogs, and the conversions between the library's records and Qt's.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ModalDriver.h"
#include "UnderWine.h"
#include "platform/dialogs/CColorDialog.h"
#include "platform/dialogs/CFontDialog.h"
#include "platform/qt/FontConvert.h"
#include "platform/qt/QtColor.h"

namespace {

using testing_support::OnNextModal;

// Checks that fonts and colours survive the way from the library's records to Qt's and back, first
// through the conversion functions alone and then through the dialogs. Font builds a zeroed record
// to start from, and Bytes compares whole records, so a change in a member nobody looks at is
// found as well. The dialog tests queue a handler with OnNextModal before DoModal blocks; the
// handler inspects the window, changes the choice and closes it. The font dialog writes its result
// through lpLogFont, so tests that need the starting record copy it first. Tests that need
// installed fonts are skipped where Wine has none.
LOGFONT Font(const QString& face, LONG height, LONG weight, BYTE italic) {
  LOGFONT lf{};
  QByteArray f = face.toLocal8Bit();
  std::memcpy(lf.lfFaceName, f.constData(), std::min<std::size_t>(std::size_t(f.size()), LF_FACESIZE - 1));
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  return lf;
}

// Takes in the bytes after the face name's terminator too, so two records that merely show the
// same font can still differ.
std::string Bytes(const LOGFONT& lf) { return std::string(reinterpret_cast<const char*>(&lf), sizeof lf); }

// Two font families of the system, for a font and a different one.
QStringList Families() {
  QStringList all = QFontDatabase::families();
  // Private families are left out, and so are names that would not fit lfFaceName with their
  // terminator: a cut name would not compare equal to the family it came from.
  QStringList usable;
  for (const QString& f : all)
    if (!QFontDatabase::isPrivateFamily(f) && f.toLocal8Bit().size() < LF_FACESIZE) usable << f;
  return usable;
}

TEST(FontConvert, UnchangedFontRoundTripsExactly) {
  QStringList families = Families();
  // Comes before the check for an empty list, so that a Wine without fonts skips the test instead
  // of failing it.
  if (testing_support::WineWithoutFonts()) GTEST_SKIP() << testing_support::kWineWithoutFonts;
  ASSERT_FALSE(families.isEmpty());
  // These members have no full counterpart in a QFont. They can come back only from the original
  // record, which is passed as the last argument of LogFontFromQFont.
  LOGFONT odd = Font(families.front(), -13, 0, 255);  // weight "don't care", italic not 1
  odd.lfCharSet = 0xEE;
  odd.lfPitchAndFamily = 0x31;
  odd.lfWidth = 5;
  odd.lfQuality = 3;
  odd.lfFaceName[LF_FACESIZE - 1] = 0x7F;  // a byte after the terminator
  struct Row {
    const char* name;
    LOGFONT lf;
    int dpi;
  } rows[] = {
      {"normal at 96", Font(families.front(), -13, 400, 0), 96},
      {"bold italic at 96", Font(families.front(), -16, 700, 1), 96},
      {"semi-bold at 120", Font(families.front(), -11, 600, 0), 120},
      {"odd members", odd, 96},
      {"positive height", Font(families.front(), 16, 400, 0), 96},
  };
  // A height of -13 at 96 dpi is 9.75 points and -11 at 120 dpi is 6.6, so sizes must not be
  // rounded to whole points on the way. The positive height must also return with its sign.
  for (const Row& r : rows) {
    LOGFONT back = LogFontFromQFont(QFontFromLogFont(r.lf, r.dpi), r.dpi, r.lf);
    EXPECT_EQ(Bytes(back), Bytes(r.lf)) << r.name;
  }
}

TEST(FontConvert, QtFontCarriesTheMembersTheProgramReads) {
  // The face need not be installed, because a QFont keeps the family name it was asked for.
  LOGFONT lf = Font("SomeFace", -16, 700, 1);
  QFont f = QFontFromLogFont(lf, 96);
  EXPECT_EQ(f.family(), "SomeFace");
  // A negative height is the character height in pixels: 16 * 72 / 96 gives 12 points.
  EXPECT_DOUBLE_EQ(f.pointSizeF(), 12.0);
  EXPECT_EQ(f.weight(), QFont::Bold);
  EXPECT_TRUE(f.italic());
  // The same 16 pixels at 120 dpi are 16 * 72 / 120 = 9.6 points, which shows that the dpi
  // argument is used and the fraction kept.
  EXPECT_DOUBLE_EQ(QFontFromLogFont(lf, 120).pointSizeF(), 9.6);
}

TEST(FontConvert, ChangesComeBackAsLogFontMembers) {
  QStringList families = Families();
  if (testing_support::WineWithoutFonts()) GTEST_SKIP() << testing_support::kWineWithoutFonts;
  ASSERT_GE(families.size(), 1);
  LOGFONT base = Font(families.front(), -13, 400, 0);
  // Unusual values, so that the checks below can tell members kept from the base record from
  // members filled in anew.
  base.lfCharSet = 0xEE;
  base.lfPitchAndFamily = 0x22;
  struct Row {
    const char* name;
    QFont font;
    int dpi;
    // The expected height is minus points * dpi / 72: 12 points give -16 at 96 dpi and -20 at 120.
    LONG height;
    LONG weight;
    BYTE italic;
  } rows[] = {
      {"12 pt at 96", QFont(families.front(), 12), 96, -16, 400, 0},
      {"12 pt at 120", QFont(families.front(), 12), 120, -20, 400, 0},
      {"bold", QFont(families.front(), 12, QFont::Bold), 96, -16, 700, 0},
      {"light italic", QFont(families.front(), 12, QFont::Light, true), 96, -16, 300, 1},
  };
  for (const Row& r : rows) {
    LOGFONT lf = LogFontFromQFont(r.font, r.dpi, base);
    EXPECT_EQ(lf.lfHeight, r.height) << r.name;
    EXPECT_EQ(lf.lfWeight, r.weight) << r.name;
    EXPECT_EQ(lf.lfItalic, r.italic) << r.name;
    // Same family: its character set and pitch stay.
    EXPECT_EQ(lf.lfCharSet, 0xEE) << r.name;
    EXPECT_EQ(lf.lfPitchAndFamily, 0x22) << r.name;
    EXPECT_STREQ(lf.lfFaceName, base.lfFaceName) << r.name;
  }
}

TEST(FontConvert, AnotherFamilyBringsItsFaceAndPitch) {
  // The base names a made-up family, so the fixed font counts as a change of family, and the
  // base's character set must give way to DEFAULT_CHARSET.
  LOGFONT base = Font("Not A Real Family", -13, 400, 0);
  base.lfCharSet = 0xEE;
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // A longer name could not be stored whole, and the comparison of faces below would then say
  // nothing about the conversion.
  ASSERT_LT(fixed.family().toLocal8Bit().size(), LF_FACESIZE);
  LOGFONT lf = LogFontFromQFont(fixed, 96, base);
  EXPECT_EQ(QString::fromLocal8Bit(lf.lfFaceName), fixed.family());
  EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
  // The system's fixed font may resolve to a font that is not fixed. QFontInfo describes the font
  // actually matched, so it decides which pitch to expect.
  if (QFontInfo(fixed).fixedPitch()) {
    EXPECT_EQ(lf.lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
  } else {
    EXPECT_EQ(lf.lfPitchAndFamily, VARIABLE_PITCH);
  }
}

TEST(ColourConvert, RedIsTheLowByte) {
  // RGB(0x12, 0x34, 0x56) is the number 0x563412. Its three different channels expose a swap of
  // red and blue, which black and white would hide.
  for (COLORREF cr : {COLORREF(0), COLORREF(0xFFFFFF), RGB(0x12, 0x34, 0x56), RGB(255, 0, 0), RGB(0, 0, 255)}) {
    QColor c = QColorFromColorRef(cr);
    EXPECT_EQ(c.red(), GetRValue(cr));
    EXPECT_EQ(c.green(), GetGValue(cr));
    EXPECT_EQ(c.blue(), GetBValue(cr));
    EXPECT_EQ(ColorRefFromQColor(c), cr);
  }
}

// Reports a wrong window without stopping, since a function that returns a pointer cannot use
// ASSERT. The object name tells this dialog from a plain QFontDialog.
QFontDialog* AsFontDialog(QWidget* w) {
  auto* dlg = qobject_cast<QFontDialog*>(w);
  EXPECT_NE(dlg, nullptr);
  if (dlg != nullptr) {
    EXPECT_EQ(dlg->objectName(), "CFontDialog");
  }
  return dlg;
}

// As the Options dialog sets it up: screen fonts, no effects, opening on a font.
void SetUpLikeOptions(CFontDialog& dlg, LOGFONT* plf) {
  // The tests pass CF_EFFECTS to the constructor, so it has to be taken out again here. The other
  // flags given there stay.
  dlg.m_cf.Flags &= ~CF_EFFECTS;
  dlg.m_cf.Flags |= CF_FORCEFONTEXIST | CF_INITTOLOGFONTSTRUCT;
  // The record is borrowed: the dialog opens on it and OK writes the choice back into it, so it
  // must stay alive until DoModal has returned.
  dlg.m_cf.lpLogFont = plf;
}

TEST(FontDialog, OpensOnTheGivenFontWithoutEffectsAndReturnsTheChosenOne) {
  QStringList families = Families();
  if (testing_support::WineWithoutFonts()) GTEST_SKIP() << testing_support::kWineWithoutFonts;
  // The test switches from one family to another, so it needs two.
  ASSERT_GE(families.size(), 2);
  // The heights are worked out with the screen's own dpi, as the test cannot choose one for the
  // dialog.
  const int dpi = LogicalDpiY(nullptr);
  // At 96 dpi, 12 points make a height of -16.
  LOGFONT lf = Font(families[0], -MulDiv(12, dpi, 72), 700, 0);
  CFontDialog dlg(nullptr, CF_SCREENFONTS | CF_EFFECTS);
  SetUpLikeOptions(dlg, &lf);
  OnNextModal([&](QWidget* w) {
    QFontDialog* fd = AsFontDialog(w);
    QFont shown = fd->currentFont();
    EXPECT_EQ(shown.family(), families[0]);
    EXPECT_NEAR(shown.pointSizeF(), 12.0, 0.01);
    EXPECT_EQ(shown.weight(), QFont::Bold);
    // Looks at every check box in the dialog, however deeply nested, so that no effect box is left
    // showing without CF_EFFECTS.
    for (QCheckBox* box : fd->findChildren<QCheckBox*>()) EXPECT_FALSE(box->isVisible()) << box->text().toStdString();
    QFont other(families[1], 10);
    other.setItalic(true);
    fd->setCurrentFont(other);
    fd->accept();
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  LOGFONT chosen{};
  dlg.GetCurrentFont(&chosen);
  EXPECT_EQ(QString::fromLocal8Bit(chosen.lfFaceName), families[1]);
  // 10 points at 96 dpi are 13.33 pixels, which MulDiv rounds to 13, so the height is -13 there.
  EXPECT_EQ(chosen.lfHeight, -MulDiv(10, dpi, 72));
  EXPECT_EQ(chosen.lfItalic, 1);
  EXPECT_EQ(Bytes(lf), Bytes(chosen));  // written through lpLogFont too
}

TEST(FontDialog, OkWithoutChangeGivesTheSameFont) {
  QStringList families = Families();
  if (testing_support::WineWithoutFonts()) GTEST_SKIP() << testing_support::kWineWithoutFonts;
  ASSERT_FALSE(families.isEmpty());
  // At 96 dpi these are 9.75, 12 and 8.25 points. Opening the dialog and pressing OK must not move
  // the fractional ones to another height.
  for (LONG height : {-13, -16, -11}) {
    LOGFONT lf = Font(families[0], height, 400, 0);
    lf.lfCharSet = 0xEE;
    // A copy is needed because OK writes into lf, which could then no longer serve as the expected
    // value.
    const LOGFONT before = lf;
    CFontDialog dlg(nullptr, CF_SCREENFONTS | CF_EFFECTS);
    SetUpLikeOptions(dlg, &lf);
    OnNextModal([&](QWidget* w) {
      QFontDialog* fd = AsFontDialog(w);
      // Opens on the regular style, whatever the family calls it.
      EXPECT_EQ(fd->currentFont().weight(), QFont::Normal);
      EXPECT_FALSE(fd->currentFont().italic());
      fd->accept();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    LOGFONT chosen{};
    dlg.GetCurrentFont(&chosen);
    EXPECT_EQ(Bytes(chosen), Bytes(before)) << height;
  }
}

TEST(FontDialog, CancelChangesNothing) {
  LOGFONT lf = Font("Whatever", -13, 400, 0);
  const LOGFONT before = lf;
  CFontDialog dlg(nullptr, CF_SCREENFONTS | CF_EFFECTS);
  SetUpLikeOptions(dlg, &lf);
  OnNextModal([&](QWidget* w) {
    QFontDialog* fd = AsFontDialog(w);
    // The choice is changed before the reject, so a dialog that wrote each change through at once
    // would fail here. No installed font is needed, as the record only has to stay the same.
    fd->setCurrentFont(QFont("Other", 30));
    fd->reject();
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(Bytes(lf), Bytes(before));
}

// Presses the button as a user would. Calling accept() directly would go past whatever the dialog
// does on a click of OK, such as refusing a face that does not exist.
void ClickOk(QWidget* dlg) {
  auto* box = dlg->findChild<QDialogButtonBox*>();
  ASSERT_NE(box, nullptr);
  QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// The sample box of the font dialog, as drawn.
TEST(FontDialog, WithoutEffectsStillShowsItsSample) {
  QStringList families = Families();
  if (testing_support::WineWithoutFonts()) GTEST_SKIP() << testing_support::kWineWithoutFonts;
  ASSERT_FALSE(families.isEmpty());
  const int dpi = LogicalDpiY(nullptr);
  // The sample box must be usable for small and large fonts alike, so the checks are repeated at
  // three sizes.
  for (int points : {9, 12, 20}) {
    SCOPED_TRACE(points);
    LOGFONT lf = Font(families[0], -MulDiv(points, dpi, 72), 400, 0);
    CFontDialog dlg(nullptr, CF_SCREENFONTS | CF_EFFECTS);
    SetUpLikeOptions(dlg, &lf);
    OnNextModal([&](QWidget* w) {
      // This is the object name Qt gives the field inside its own font dialog; a Qt that named it
      // otherwise would fail the next line.
      auto* sample = w->findChild<QLineEdit*>("qt_fontDialog_sampleEdit");
      ASSERT_NE(sample, nullptr);
      EXPECT_TRUE(sample->isVisible());
      EXPECT_FALSE(sample->text().isEmpty());
      // Tall enough for a line of the dialog's own text at least, and something drawn in it.
      EXPECT_GE(sample->height(), QFontMetrics(w->font()).height() * 2) << "sample box " << sample->height() << " px";
      const QImage img = sample->grab().toImage();
      // Counts pixels with a grey value below 100, which dark text on a light background produces.
      // More than 20 are asked for, so a few stray dark pixels do not pass as text.
      int dark = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) dark += qGray(img.pixel(x, y)) < 100 ? 1 : 0;
      EXPECT_GT(dark, 20) << "no sample text drawn";
      static_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
}

TEST(FontDialog, FontWithoutFaceOrSizeOpensOnTheEditorsDefaultAndOkChoosesIt) {
  if (testing_support::WineWithoutFonts()) GTEST_SKIP() << testing_support::kWineWithoutFonts;
  const int dpi = LogicalDpiY(nullptr);
  const QFont editorDefault = DefaultEditorFont();
  // Height 0 means no size is given. The bold weight is there to show that the default replaces
  // the whole font: the result is expected to have weight 400.
  LOGFONT noSize = Font(editorDefault.family(), 0, 700, 0);
  struct Row {
    const char* name;
    LOGFONT lf;
  } rows[] = {{"all zero, as a fresh profile", LOGFONT{}}, {"a face but no size", noSize}};
  // The row is taken by reference and not const, because lpLogFont points into it and OK writes
  // there.
  for (Row& r : rows) {
    SCOPED_TRACE(r.name);
    CFontDialog dlg(nullptr, CF_SCREENFONTS | CF_EFFECTS);
    SetUpLikeOptions(dlg, &r.lf);
    OnNextModal([&](QWidget* w) {
      QFontDialog* fd = AsFontDialog(w);
      // The family as the list spells it ("Monospace" for the system's "monospace").
      EXPECT_EQ(fd->currentFont().family().compare(editorDefault.family(), Qt::CaseInsensitive), 0)
          << fd->currentFont().family().toStdString();
      EXPECT_NEAR(fd->currentFont().pointSizeF(), editorDefault.pointSizeF(), 0.01);
      // Nothing is changed first: OK alone must turn the incomplete record into a full one.
      ClickOk(w);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    LOGFONT chosen{};
    dlg.GetCurrentFont(&chosen);
    EXPECT_EQ(QString::fromLocal8Bit(chosen.lfFaceName).compare(editorDefault.family(), Qt::CaseInsensitive), 0)
        << chosen.lfFaceName;
    // The default's size is rounded to whole points before it becomes pixels. A default of 10
    // points would give -13 at 96 dpi.
    EXPECT_EQ(chosen.lfHeight, -MulDiv(int(std::lround(editorDefault.pointSizeF())), dpi, 72));
    EXPECT_EQ(chosen.lfWeight, 400);
    EXPECT_EQ(chosen.lfItalic, 0);
  }
}

TEST(FontDialog, FaceThatIsNotInstalledIsShownAndNotReplaced) {
  QStringList families = Families();
  if (testing_support::WineWithoutFonts()) GTEST_SKIP() << testing_support::kWineWithoutFonts;
  ASSERT_FALSE(families.isEmpty());
  const QString missing = "No Such Face 4711";
  // Guards the premise: with such a font installed, the dialog would have nothing to refuse.
  ASSERT_FALSE(families.contains(missing));
  struct Row {
    const char* name;
    bool forceExist;
  } rows[] = {{"fonts must exist", true}, {"any font", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    LOGFONT lf = Font(missing, -16, 400, 0);
    const LOGFONT before = lf;
    CFontDialog dlg(nullptr, CF_SCREENFONTS | CF_EFFECTS);
    SetUpLikeOptions(dlg, &lf);
    // Without CF_FORCEFONTEXIST the unknown face is acceptable, and OK must close the dialog with
    // no message.
    if (!r.forceExist) dlg.m_cf.Flags &= ~CF_FORCEFONTEXIST;
    std::vector<std::string> boxes;
    OnNextModal([&](QWidget* w) {
      QStringList texts;
      // The face field is not looked up by name; it is enough that one of the dialog's line edits
      // shows the missing face.
      for (QLineEdit* e : w->findChildren<QLineEdit*>()) texts << e->text();
      EXPECT_TRUE(texts.contains(missing)) << texts.join('|').toStdString();
      if (!r.forceExist) {
        ClickOk(w);
        return;
      }
      // Queued before the click on OK, since the message opens inside that click and must be
      // answered for it to return.
      OnNextModal([&](QWidget* box) {
        if (auto* mb = qobject_cast<QMessageBox*>(box)) boxes.push_back(mb->text().toStdString());
        // Closes whatever box came up, even one that is not a QMessageBox, so the test goes on to
        // its checks instead of waiting.
        static_cast<QDialog*>(box)->accept();
      });
      ClickOk(w);
      // The dialog must outlast the refusal, because the rest of the handler goes on using it.
      EXPECT_TRUE(w->isVisible()) << "OK closed the dialog on a font that does not exist";
      // A family chosen from the list is taken.
      QFontDialog* fd = AsFontDialog(w);
      fd->setCurrentFont(QFont(families[0], 12));
      ClickOk(w);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    LOGFONT chosen{};
    dlg.GetCurrentFont(&chosen);
    if (r.forceExist) {
      // Exactly one message: the first OK was refused and the second, on an installed family, was
      // not.
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], "There is no font with that name.\nChoose a font from the list of fonts.");
      EXPECT_EQ(QString::fromLocal8Bit(chosen.lfFaceName), families[0]);
    } else {
      EXPECT_TRUE(boxes.empty());
      // With no change made, the record comes back byte for byte, the unknown face included, and
      // no substitute family takes its place.
      EXPECT_EQ(Bytes(chosen), Bytes(before));
    }
  }
}

// Names typed into the face and style fields are taken as typed: no completion to another
// font; a face that does not exist is refused with the message, an existing one is chosen.
TEST(FontDialog, TypedFaceAndStyleAreTakenExactly) {
  QString family;
  // Looks for a family where "Bold" is also the beginning of a longer style name, since that is
  // where completion could turn the typed style into another. The last family that fits is used.
  for (const QString& f : Families()) {
    const QStringList styles = QFontDatabase::styles(f);
    if (styles.contains("Bold") && (styles.contains("Bold Italic") || styles.contains("Bold Oblique"))) family = f;
  }
  if (family.isEmpty()) GTEST_SKIP() << "no family with Bold and a bold slanted style";
  const QStringList families = Families();
  // Opens on a different family, so that typing the wanted one is a real change.
  const QString start = families[0] == family ? families[1] : families[0];
  LOGFONT lf = Font(start, -16, 400, 0);
  CFontDialog dlg(nullptr, CF_SCREENFONTS | CF_EFFECTS);
  SetUpLikeOptions(dlg, &lf);
  std::vector<std::string> boxes;
  OnNextModal([&](QWidget* w) {
    // Direct children only: line edits that belong to other widgets, such as one inside a combo
    // box, would upset the search by position below.
    QList<QLineEdit*> edits = w->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    QLineEdit* face = nullptr;
    for (QLineEdit* e : edits)
      if (e->text() == start) face = e;
    ASSERT_NE(face, nullptr);
    // The style field is found by its place, as the line edit that follows the face field among
    // the dialog's children.
    QLineEdit* style = edits[edits.indexOf(face) + 1];
    face->setFocus();
    face->selectAll();
    QTest::keyClicks(face, "NoSuchFontXYZ");
    // The typed name must still stand as it was; completion would have altered or extended it.
    EXPECT_EQ(face->text().toStdString(), "NoSuchFontXYZ");
    OnNextModal([&](QWidget* box) {
      if (auto* mb = qobject_cast<QMessageBox*>(box)) boxes.push_back(mb->text().toStdString());
      static_cast<QDialog*>(box)->accept();
    });
    // First OK: the face does not exist, so the message is shown and the dialog stays open for the
    // second attempt.
    ClickOk(w);
    EXPECT_TRUE(w->isVisible()) << "OK took a face that does not exist";

    face->selectAll();
    QTest::keyClicks(face, family);
    EXPECT_EQ(face->text(), family);
    style->setFocus();
    style->selectAll();
    QTest::keyClicks(style, "Bold");
    EXPECT_EQ(style->text().toStdString(), "Bold");
    ClickOk(w);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // One message in total, so the second OK was accepted without complaint.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "There is no font with that name.\nChoose a font from the list of fonts.");
  // Read from lf and not from GetCurrentFont, which also checks that the choice was written
  // through lpLogFont.
  EXPECT_EQ(QString::fromLocal8Bit(lf.lfFaceName), family);
  EXPECT_EQ(lf.lfWeight, 700);
  // Had "Bold" been completed to the slanted style, the weight would still be 700; the italic
  // member is what shows the difference.
  EXPECT_EQ(lf.lfItalic, 0);
}

TEST(ColorDialog, OpensOnTheInitialColourAndReturnsTheChosenOne) {
  // The rows cover a changed colour, both ends of the range, OK without a change, and a change
  // followed by Cancel.
  struct Row {
    COLORREF initial;
    QColor pick;  // invalid: keep
    bool ok;
    COLORREF expected;
  } rows[] = {
      {RGB(0x12, 0x34, 0x56), QColor(200, 100, 50), true, RGB(200, 100, 50)},
      {0, QColor(255, 255, 255), true, 0xFFFFFF},
      {0xFFFFFF, QColor(), true, 0xFFFFFF},
      {0xFF123456, QColor(), true, 0xFF123456},  // kept as it came, top byte too
      {RGB(1, 2, 3), QColor(9, 9, 9), false, RGB(1, 2, 3)},
  };
  for (const Row& r : rows) {
    CColorDialog dlg(r.initial, CC_FULLOPEN | CC_ANYCOLOR);
    OnNextModal([&](QWidget* w) {
      auto* cd = qobject_cast<QColorDialog*>(w);
      ASSERT_NE(cd, nullptr);
      EXPECT_EQ(cd->objectName(), "CColorDialog");
      // For the row with 0xFF in the top byte this compares the colour channels, 0x56, 0x34 and
      // 0x12.
      EXPECT_EQ(cd->currentColor(), QColorFromColorRef(r.initial));
      // An invalid QColor means the handler leaves the colour alone. The dialog must then return
      // the initial number itself, as converting the shown colour back could not restore a top
      // byte of 0xFF.
      if (r.pick.isValid()) cd->setCurrentColor(r.pick);
      if (r.ok)
        cd->accept();
      else
        cd->reject();
    });
    EXPECT_EQ(dlg.DoModal(), r.ok ? IDOK : IDCANCEL) << std::hex << r.initial;
    // Checked after Cancel as well: the row that picks (9, 9, 9) and rejects must still give
    // RGB(1, 2, 3).
    EXPECT_EQ(dlg.GetColor(), r.expected) << std::hex << r.initial;
  }
}

}  // namespace

// Replacing the whole text, the modified flag, formats, the selection and the clipboard.
#include <Qsci/qsciscintillabase.h>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QTest>

#include "EditorFixture.h"

namespace {

// Deletes the selection; nothing without one.
void EraseSelection(CRichEditCtrl& ctrl) {
  if (ctrl.HasSelection()) ctrl.ReplaceSel({});
}

using S = QsciScintillaBase;

// Sends a raw message to the Scintilla widget inside the control, so a test can read or change
// state without going through the control's own methods. The cast is unchecked and relies on
// GetWidget() returning a QsciScintillaBase.
long Sci(CRichEditCtrl& c, unsigned int msg, unsigned long w = 0, long l = 0) {
  return static_cast<QsciScintillaBase*>(c.GetWidget())->SendScintilla(msg, w, l);
}

// Each case loads a text, replaces it whole and undoes once. The undo must bring back the loaded
// bytes and leave nothing more to undo, so a replacement recorded as a separate delete and insert
// would fail.
TEST_F(EditorTest, ReplaceAllTextIsOneUndoStepInTheMapsLineEnds) {
  const struct {
    const char* name;
    // The line ends in this text decide those expected after the replacement. Empty text has none
    // to go by and gives CR LF.
    std::string loaded;
    std::string replacement;
    std::string expected;
  } cases[] = {
      {"CR LF map takes LF text", "{\r\n}\r\n", "{ // c\n}\n", "{ // c\r\n}\r\n"},
      {"LF map takes CR LF text", "{\n}\n", "{ // c\r\n}\r\n", "{ // c\n}\n"},
      {"CR map takes mixed text", "{\r}\r", "a\r\nb\nc\r", "a\rb\rc\r"},
      {"new empty map", "", "a\nb", "a\r\nb"},
      {"CR LF map takes CR LF text", "x\r\n", "a\r\nb\r\n", "a\r\nb\r\n"},
      {"CR LF map takes a lone CR", "x\r\n", "a\rb\r\n", "a\r\nb\r\n"},
      {"CR LF map takes a final CR", "x\r\n", "a\r", "a\r\n"},
      {"LF map takes LF text", "x\n", "a\nb\n", "a\nb\n"},
      {"change inside a UTF-8 character", "h\xC3\xA9!", "h\xC3\xA8!", "h\xC3\xA8!"},
      {"change between CR and LF", "a\r\nb", "a\r\r\nb", "a\r\n\r\nb"},
      {"NUL bytes", Bytes("a\0b\r\n"), Bytes("a\0\0b\r\n"), Bytes("a\0\0b\r\n")},
      {"to nothing", "abc\r\n", "", ""},
  };
  // In the CR case "a\r\nb\nc\r" has all three kinds of line end, and each becomes one CR. In
  // "change between CR and LF" the first CR of "a\r\r\nb" stands alone, so it becomes CR LF and
  // the pair after it stays, giving "a\r\n\r\nb".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ctrl->StreamInBytes(c.loaded);
    ctrl->ReplaceAllText(c.replacement);
    EXPECT_EQ(Text(), c.expected);
    EXPECT_TRUE(ctrl->GetModify());
    // ASSERT, because the checks below mean nothing without a step to undo. It ends the whole
    // test, so later cases do not run either.
    ASSERT_TRUE(ctrl->CanUndo());
    ctrl->Undo();
    EXPECT_EQ(Text(), c.loaded);
    EXPECT_FALSE(ctrl->CanUndo()) << "more than one undo step";
    // The loaded text is the save point, so coming back to it must also clear the flag.
    EXPECT_FALSE(ctrl->GetModify());
  }
}

TEST_F(EditorTest, SetWindowTextReplacesTheWholeText) {
  ctrl->StreamInBytes("old\nold\n");
  // Read before the edit, because the test compares with whatever mask the control uses and not
  // with a fixed value.
  const long standingMask = Sci(*ctrl, S::SCI_GETMODEVENTMASK);
  EXPECT_TRUE(ctrl->SetWindowText("new\r\nlines"));
  // The loaded text has LF ends, so the CR LF passed in is stored as LF, and GetWindowText returns
  // it as stored.
  EXPECT_EQ(Text(), "new\nlines");
  EXPECT_EQ(ctrl->GetWindowText(), "new\nlines");
  EXPECT_TRUE(ctrl->GetModify());
  // The bulk edit leaves the change notifications as it found them.
  EXPECT_EQ(Sci(*ctrl, S::SCI_GETMODEVENTMASK), standingMask);
}

// The comparison with the old text has to follow the line-end conversion: "x\ny\n" is 4 bytes and
// the stored text 6, yet they count as equal. An equal text must add no undo step and leave the
// flag clear.
TEST_F(EditorTest, ReplacingWithTheSameTextChangesNothing) {
  ctrl->StreamInBytes("x\r\ny\r\n");
  ctrl->ReplaceAllText("x\ny\n");  // the same once its line ends are the map's
  EXPECT_EQ(Text(), "x\r\ny\r\n");
  EXPECT_FALSE(ctrl->GetModify());
  EXPECT_FALSE(ctrl->CanUndo());
}

// The flag has two sources, the distance from the save point and an explicit set. The test
// alternates between the messages and the methods, so both must work on the same state.
TEST_F(EditorTest, ModifiedFlagIsTheSavePointPlusAnExplicitSet) {
  ctrl->StreamInBytes("abc");
  EXPECT_FALSE(ctrl->SendMessage(EM_GETMODIFY));
  // No edit has been made here, so TRUE can only come from the explicit set.
  ctrl->SendMessage(EM_SETMODIFY, TRUE);
  EXPECT_TRUE(ctrl->GetModify());
  ctrl->SendMessage(EM_SETMODIFY, FALSE);
  EXPECT_FALSE(ctrl->GetModify());

  ctrl->ReplaceAllText("abcd");
  EXPECT_TRUE(ctrl->GetModify());
  // Clearing the flag makes "abcd" the save point but keeps the undo history. The undo below then
  // leads away from the save point, to "abc", and sets the flag again.
  ctrl->SetModify(FALSE);  // as after a save
  EXPECT_FALSE(ctrl->GetModify());
  EXPECT_TRUE(ctrl->CanUndo());
  ctrl->Undo();
  EXPECT_TRUE(ctrl->GetModify()) << "undoing past the save point changes the text on disk";

  // Setting the flag on modified text does not pin it: undoing back to the save point clears it.
  ctrl->StreamInBytes("abc");
  ctrl->ReplaceAllText("xyz");
  ctrl->SetModify(TRUE);
  ctrl->Undo();
  EXPECT_FALSE(ctrl->GetModify());
}

// What restyling does to an editor: format, select all, format the selection, restore the
// selection, background, modified flag.
void Restyle(CRichEditCtrl& c, CHARFORMAT cf, COLORREF back) {
  // Read first and written back last, so the steps between cannot change what the caller sees of
  // the flag.
  const BOOL modified = static_cast<BOOL>(c.SendMessage(EM_GETMODIFY));
  c.SetDefaultCharFormat(cf);
  CHARRANGE saved{};
  // The message writes the range through the pointer in LPARAM. It has to come before SetSel(0,
  // -1), which replaces the user's selection with the whole text.
  c.SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&saved));
  c.SetSel(0, -1);
  c.SetSelectionCharFormat(cf);
  c.SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&saved));
  c.SendMessage(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(back));
  c.SendMessage(EM_SETMODIFY, static_cast<WPARAM>(modified));
}

// Builds a format in which size, colour, face, bold and italic all count. As CFM_BOLD and
// CFM_ITALIC are always in the mask, an effect left out of effects means off, not unchanged.
// Heights are in twips, twentieths of a point, so 200 is 10 points.
CHARFORMAT Format(LONG twips, const char* face, DWORD effects, COLORREF colour) {
  CHARFORMAT cf{};
  cf.cbSize = sizeof(cf);
  cf.dwMask = CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_CHARSET | CFM_ITALIC | CFM_BOLD;
  cf.dwEffects = effects;
  cf.yHeight = twips;
  cf.crTextColor = colour;
  // Copies at most one byte less than the array holds. The structure was zeroed above, so even a
  // face name that is too long ends in a zero.
  std::strncpy(cf.szFaceName, face, sizeof(cf.szFaceName) - 1);
  return cf;
}

// Restyling must neither set the flag on a fresh map nor clear it on an edited one, and must
// neither add nor drop an undo step. The caret-only case checks that an empty selection comes back
// empty and in place.
TEST_F(EditorTest, FormatsAndBackgroundLeaveTextFlagUndoAndSelectionAlone) {
  const struct {
    const char* name;
    bool edited;
    long selStart, selEnd;
  } cases[] = {
      {"fresh map", false, 5, 12},
      {"caret only", false, 7, 7},
      {"edited map", true, 5, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ctrl->StreamInBytes("0123456789abcdef\r\nline two\r\n");
    // Gives the edited case its one undo step and a set flag before the restyle.
    if (c.edited) ctrl->ReplaceAllText("0123456789abcdefX\r\nline two\r\n");
    const std::string before = Text();
    ctrl->SetSel(c.selStart, c.selEnd);
    Restyle(*ctrl, Format(200, "Courier New", CFE_BOLD, RGB(10, 20, 30)), RGB(200, 210, 220));
    EXPECT_EQ(Text(), before);
    // Compared with TRUE and FALSE themselves, so a return value that is merely non-zero would
    // fail.
    EXPECT_EQ(ctrl->GetModify(), c.edited ? TRUE : FALSE);
    EXPECT_EQ(ctrl->CanUndo(), c.edited ? TRUE : FALSE);
    // Neither start value is a valid position, so a GetSel that wrote nothing could not pass.
    long s = -1, e = -1;
    ctrl->GetSel(s, e);
    EXPECT_EQ(s, c.selStart);
    EXPECT_EQ(e, c.selEnd);
  }
}

// Sets a format and a background once, then samples styles 0, 1 and the default one to see that
// they all received it.
TEST_F(EditorTest, OneFormatForEveryStyle) {
  ctrl->StreamInBytes("text");
  CHARFORMAT cf = Format(170, "Courier New", CFE_ITALIC, RGB(1, 2, 3));
  ctrl->SetDefaultCharFormat(cf);
  // The call returns the colour it replaces. The initial background is not known here, so this
  // checks only that it differs from the new one; the next call must return exactly the colour set
  // here.
  EXPECT_EQ(ctrl->SetBackgroundColor(FALSE, RGB(7, 8, 9)) != RGB(7, 8, 9), true);
  EXPECT_EQ(ctrl->SetBackgroundColor(FALSE, RGB(4, 5, 6)), RGB(7, 8, 9));
  for (unsigned long style : {0UL, 1UL, static_cast<unsigned long>(S::STYLE_DEFAULT)}) {
    SCOPED_TRACE(style);
    // 170 twips / 20 is 8.5 points, and Scintilla's fractional size counts hundredths of a point,
    // hence 850.
    EXPECT_EQ(Sci(*ctrl, S::SCI_STYLEGETSIZEFRACTIONAL, style), 850);  // 8.5 points
    EXPECT_EQ(Sci(*ctrl, S::SCI_STYLEGETITALIC, style), 1);
    EXPECT_EQ(Sci(*ctrl, S::SCI_STYLEGETBOLD, style), 0);
    // COLORREF and Scintilla colours both keep red in the low byte, so the values compare without
    // conversion.
    EXPECT_EQ(Sci(*ctrl, S::SCI_STYLEGETFORE, style), static_cast<long>(RGB(1, 2, 3)));
    EXPECT_EQ(Sci(*ctrl, S::SCI_STYLEGETBACK, style), static_cast<long>(RGB(4, 5, 6)));
  }
  CHARFORMAT got{};
  ctrl->GetDefaultCharFormat(got);
  EXPECT_EQ(got.yHeight, 170);
  EXPECT_STREQ(got.szFaceName, "Courier New");
  EXPECT_EQ(got.dwEffects & (CFE_BOLD | CFE_ITALIC), CFE_ITALIC);

  // Only the masked members change.
  CHARFORMAT boldOnly{};
  boldOnly.cbSize = sizeof(boldOnly);
  boldOnly.dwMask = CFM_BOLD;
  boldOnly.dwEffects = CFE_BOLD;
  // boldOnly has height 0 and an empty face. Only the mask keeps these from being applied, so
  // italic and the size must survive.
  ctrl->SetSelectionCharFormat(boldOnly);
  EXPECT_EQ(Sci(*ctrl, S::SCI_STYLEGETBOLD, 0), 1);
  EXPECT_EQ(Sci(*ctrl, S::SCI_STYLEGETITALIC, 0), 1);
  EXPECT_EQ(Sci(*ctrl, S::SCI_STYLEGETSIZEFRACTIONAL, 0), 850);
}

TEST_F(EditorTest, TheSameAppearanceAgainLeavesTheStylesAlone) {
  // Setting a style, even to its value, throws away every width the editor measured, which
  // on a long line costs as much as the first layout. A style set behind the control's back
  // shows whether the control sent its styles again.
  ctrl->StreamInBytes("text");
  const CHARFORMAT cf = Format(200, "Courier New", 0, RGB(1, 2, 3));
  Restyle(*ctrl, cf, RGB(4, 5, 6));
  // The probe: style 1 gets a colour the control does not know of. It survives the identical
  // Restyle that follows only if the control skips sending its styles.
  Sci(*ctrl, S::SCI_STYLESETFORE, 1UL, static_cast<long>(RGB(9, 9, 9)));
  Restyle(*ctrl, cf, RGB(4, 5, 6));
  EXPECT_EQ(Sci(*ctrl, S::SCI_STYLEGETFORE, 1UL), static_cast<long>(RGB(9, 9, 9)));
  // A change is sent, to every style.
  Restyle(*ctrl, cf, RGB(7, 8, 9));
  // Only the background differed, yet the foreground probe is overwritten too, so one change sends
  // the whole appearance again.
  EXPECT_EQ(Sci(*ctrl, S::SCI_STYLEGETFORE, 1UL), static_cast<long>(RGB(1, 2, 3)));
  EXPECT_EQ(Sci(*ctrl, S::SCI_STYLEGETBACK, 1UL), static_cast<long>(RGB(7, 8, 9)));
}

// A height of zero or less, or an empty face, drops the requested font as a whole. In the "no
// face" case the valid height of 200 is ignored as well, and the size comes from the system's
// fixed font.
TEST_F(EditorTest, NoFontShowsTheSystemFixedFont) {
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  const struct {
    const char* name;
    LONG twips;
    const char* face;
  } cases[] = {{"profile without a font", 0, ""}, {"negative size", -240, "Courier New"}, {"no face", 200, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CHARFORMAT cf = Format(c.twips, c.face, 0, RGB(0, 0, 0));
    ctrl->SetDefaultCharFormat(cf);
    char face[256] = {};
    static_cast<QsciScintillaBase*>(ctrl->GetWidget())
        ->SendScintilla(S::SCI_STYLEGETFONT, 0UL, static_cast<void*>(face));
    EXPECT_EQ(QString::fromUtf8(face), fixed.family());
    // Qt returns -1 as the point size of a font whose size was set in pixels, and then there is no
    // value to compare.
    if (fixed.pointSizeF() > 0) {
      EXPECT_EQ(Sci(*ctrl, S::SCI_STYLEGETSIZEFRACTIONAL, 0), std::lround(fixed.pointSizeF() * 100));
    }
  }
}

TEST_F(EditorTest, SetSelFollowsTheRichEditRules) {
  ctrl->StreamInBytes("0123456789");
  const struct {
    // The selection beforehand matters only where start is negative: from 2 to 6, SetSel(-1, 3)
    // ignores the 3 and collapses to a caret at 6.
    long fromStart, fromEnd;  // selection before
    long start, end;          // SetSel arguments
    long wantStart, wantEnd;
  } cases[] = {
      {3, 3, 0, 0, 0, 0},                            // caret at the start
      {0, 0, 2, 5, 2, 5},     {0, 0, 0, -1, 0, 10},  // everything
      {0, 0, 4, -1, 4, 10},                          // to the end
      {2, 6, -1, 3, 6, 6},                           // nothing selected, caret stays at the end
      {2, 6, -1, -1, 6, 6},   {0, 0, 7, 3, 3, 7},    // reversed
      {0, 0, 20, 30, 10, 10},                        // past the end
  };
  // The text is 10 bytes long, so an end of -1 becomes 10, and 20 to 30 is cut to a caret at 10.
  // Reversed arguments come back in ascending order, 7 and 3 as 3 and 7.
  for (const auto& c : cases) {
    ctrl->SetSel(c.fromStart, c.fromEnd);
    ctrl->SetSel(c.start, c.end);
    long s = -1, e = -1;
    ctrl->GetSel(s, e);
    EXPECT_EQ(s, c.wantStart) << "SetSel(" << c.start << ", " << c.end << ")";
    EXPECT_EQ(e, c.wantEnd) << "SetSel(" << c.start << ", " << c.end << ")";
    EXPECT_EQ(ctrl->HasSelection(), c.wantStart != c.wantEnd);
    // The message has to report the same range as GetSel.
    CHARRANGE cr{};
    ctrl->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr));
    EXPECT_EQ(cr.cpMin, c.wantStart);
    EXPECT_EQ(cr.cpMax, c.wantEnd);
  }
  // The same convention by message: 0 and -1 select the whole text.
  CHARRANGE all{0, -1};
  ctrl->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all));
  EXPECT_EQ(ctrl->GetSelText(), "0123456789");
  EXPECT_FALSE(ctrl->GetModify());
  EXPECT_FALSE(ctrl->CanUndo());
}

TEST_F(EditorTest, ClipboardCommandsAndClear) {
  ctrl->StreamInBytes("alpha beta");
  // The clipboard belongs to the whole application, so text from elsewhere has to go before
  // CanPaste can be expected to be false.
  QApplication::clipboard()->clear();
  EXPECT_FALSE(ctrl->CanPaste());
  ctrl->Paste();
  EXPECT_EQ(Text(), "alpha beta");

  ctrl->SetSel(0, 5);
  ctrl->Copy();
  EXPECT_TRUE(ctrl->CanPaste());
  // Puts the caret at the end and drops the selection, so the paste appends and does not replace
  // "alpha".
  ctrl->SetSel(10, 10);
  ctrl->Paste();
  EXPECT_EQ(Text(), "alpha betaalpha");
  ctrl->SetSel(5, 10);
  ctrl->Cut();
  EXPECT_EQ(Text(), "alphaalpha");
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral(" beta"));

  ctrl->SetSel(2, 2);
  EraseSelection(*ctrl);  // no selection: nothing goes
  EXPECT_EQ(Text(), "alphaalpha");
  ctrl->SetSel(0, 5);
  EraseSelection(*ctrl);
  EXPECT_EQ(Text(), "alpha");
  ctrl->SelectAll();
  EXPECT_EQ(ctrl->GetSelText(), "alpha");
}

// Two controls on one document share its text, undo history, modified flag and line-end style,
// whichever of them makes the change. The document must outlive the control it was first loaded
// in.
TEST_F(EditorTest, ASecondControlSharesTheMap) {
  auto second = MakeEditor();
  ctrl->StreamInBytes("one\ntwo\n");
  second->ShareDocument(*ctrl);
  EXPECT_EQ(second->GetDocPointer(), ctrl->GetDocPointer());
  EXPECT_EQ(second->StreamOutBytes(), "one\ntwo\n");

  // Typing in the second window shows in the first; the flag and line-end style are one.
  second->SetSel(3, 3);
  second->GetWidget()->setFocus();
  QTest::keyClicks(second->GetWidget(), "!");
  // Return inserts the LF of the loaded text, not CR LF, so "one!" is followed by an empty line
  // before "two".
  QTest::keyClick(second->GetWidget(), Qt::Key_Return);
  EXPECT_EQ(Text(), "one!\n\ntwo\n");
  EXPECT_TRUE(ctrl->GetModify());
  ctrl->SetModify(FALSE);
  EXPECT_FALSE(second->GetModify());
  second->SetModify(TRUE);
  EXPECT_TRUE(ctrl->GetModify());

  // Closing the first window leaves the map with the second.
  ctrl.reset();
  // From here on the fixture's ctrl is null, and Text() reads through it, so the checks ask the
  // second control.
  EXPECT_EQ(second->StreamOutBytes(), "one!\n\ntwo\n");
  EXPECT_TRUE(second->GetModify());
  EXPECT_EQ(second->GetLineEndStyle(), linemodel::LineEnd::LF);
  second->ReplaceAllText("x\r\ny");
  EXPECT_EQ(second->StreamOutBytes(), "x\ny");
  // Takes back only the replacement. The typed "!" and line break are earlier steps and stay.
  second->Undo();
  EXPECT_EQ(second->StreamOutBytes(), "one!\n\ntwo\n");
}

// Sends each key straight to the editor and expects no change to text or selection, which leaves
// these combinations to the program's accelerators.
TEST_F(EditorTest, CommandKeysBelongToTheAcceleratorTables) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
  } keys[] = {
      {Qt::Key_Z, Qt::ControlModifier},
      {Qt::Key_A, Qt::ControlModifier},
      {Qt::Key_C, Qt::ControlModifier},
      {Qt::Key_V, Qt::ControlModifier},
      {Qt::Key_X, Qt::ControlModifier},
      {Qt::Key_F, Qt::ControlModifier},
      {Qt::Key_H, Qt::ControlModifier},
      {Qt::Key_Y, Qt::ControlModifier},
      {Qt::Key_D, Qt::ControlModifier},
      {Qt::Key_L, Qt::ControlModifier},
      {Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier},
      {Qt::Key_N, Qt::AltModifier},
      {Qt::Key_G, Qt::AltModifier},
      {Qt::Key_Backspace, Qt::AltModifier},
      {Qt::Key_Delete, Qt::ShiftModifier},
      {Qt::Key_Insert, Qt::ShiftModifier},
      {Qt::Key_Insert, Qt::ControlModifier},
      {Qt::Key_Escape, Qt::NoModifier},
  };
  // A known clipboard text, so a paste that got through would show in the editor.
  QApplication::clipboard()->setText(QStringLiteral("CLIP"));
  ctrl->StreamInBytes("abc def");
  ctrl->SetSel(0, 0);
  ctrl->GetWidget()->setFocus();
  QTest::keyClicks(ctrl->GetWidget(), "x");  // something to undo
  ASSERT_EQ(Text(), "xabc def");
  // Selects "abc". With this selection, the typed "x" to undo and the filled clipboard, an undo,
  // cut, paste, delete or select-all would show in the checks.
  ctrl->SetSel(1, 4);
  for (const auto& k : keys) {
    QTest::keyClick(ctrl->GetWidget(), k.key, k.mods);
    EXPECT_EQ(Text(), "xabc def") << "key " << k.key << " modifiers " << k.mods;
    long s = 0, e = 0;
    ctrl->GetSel(s, e);
    EXPECT_EQ(s, 1) << "key " << k.key;
    EXPECT_EQ(e, 4) << "key " << k.key;
  }
  // Movement, deletion and typing still work.
  ctrl->SetSel(0, 0);
  // Goes a word to the right, from 0 to the start of "def" at 5.
  QTest::keyClick(ctrl->GetWidget(), Qt::Key_Right, Qt::ControlModifier);
  long s = 0, e = 0;
  ctrl->GetSel(s, e);
  EXPECT_EQ(s, 5);
  // Removes the space and joins the words to "xabcdef". "Z" and a tab then go in before "def", and
  // Shift+End with Delete takes "def" away, leaving "xabcZ\t".
  QTest::keyClick(ctrl->GetWidget(), Qt::Key_Backspace);
  QTest::keyClick(ctrl->GetWidget(), Qt::Key_Insert);  // no overtype
  QTest::keyClicks(ctrl->GetWidget(), "Z");
  QTest::keyClick(ctrl->GetWidget(), Qt::Key_Tab);
  QTest::keyClick(ctrl->GetWidget(), Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClick(ctrl->GetWidget(), Qt::Key_Delete);
  EXPECT_EQ(Text(), "xabcZ\t");
}

}  // namespace

// Finding text in the editor, and the find and replace dialogs.
#include <Qsci/qsciscintillabase.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include "EditorFixture.h"
#include "platform/editor/FindReplaceDialog.h"
#include "tests/common/ModalDriver.h"

namespace {

using testing_support::OnNextModal;

// Returns the selection as a pair, so one comparison covers both ends. The start values of -1
// match no real selection if GetSel writes nothing.
std::pair<long, long> Sel(const CRichEditCtrl& c) {
  long s = -1, e = -1;
  c.GetSel(s, e);
  return {s, e};
}

// The order matters: "Brush 0-12" stands before "Brush 0-1" and "Entity 12" before "Entity 1". A
// search without whole word therefore stops at the longer name first, and only whole word reaches
// the shorter one.
const std::string kNumbered =
    "{ // [QZ] Entity 0\n"
    "{ // [QZ] Brush 0-12\n"
    "}\n"
    "{ // [QZ] Brush 0-1\n"
    "}\n"
    "}\n"
    "{ // [QZ] Entity 12\n"
    "}\n"
    "{ // [QZ] Entity 1\n"
    "}\n";

TEST_F(EditorTest, FindFromTheCaretWithCaseAndWholeWord) {
  ctrl->StreamInBytes(kNumbered);
  const struct {
    const char* text;
    BOOL matchCase, wholeWord;
    // Offsets come from searching the same string, with the line end added where only the exact
    // name may match. "// [QZ] Entity 1\n" skips "Entity 12".
    std::string::size_type want;  // npos: not found
  } cases[] = {
      {"// [QZ] Entity 1", TRUE, TRUE, kNumbered.find("// [QZ] Entity 1\n")},
      {"// [QZ] Entity 1", TRUE, FALSE, kNumbered.find("// [QZ] Entity 12")},
      {"// [QZ] Brush 0-1", TRUE, TRUE, kNumbered.find("// [QZ] Brush 0-1\n")},
      {"// [qz] entity 12", TRUE, TRUE, std::string::npos},
      {"// [qz] entity 12", FALSE, TRUE, kNumbered.find("// [QZ] Entity 12")},
      {"ntity 0", TRUE, TRUE, std::string::npos},  // starts inside a word
      {"// [QZ] Entity 3", TRUE, TRUE, std::string::npos},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Each search begins at the caret, so it goes back to the start for every case. This also
    // gives the known selection that a failed search must leave in place.
    ctrl->SetSel(0, 0);
    const BOOL found = ctrl->FindAndSelect(c.text, c.matchCase, c.wholeWord);
    if (c.want == std::string::npos) {
      EXPECT_FALSE(found);
      EXPECT_EQ(Sel(*ctrl), std::make_pair(0L, 0L));
    } else {
      EXPECT_TRUE(found);
      const long at = static_cast<long>(c.want);
      EXPECT_EQ(Sel(*ctrl), std::make_pair(at, at + static_cast<long>(std::strlen(c.text))));
    }
  }
  EXPECT_FALSE(ctrl->GetModify());
}

// "ab" stands at 0, 3 and 10 as a whole word, and at 6 only inside "abc". The forward walk ends
// with the last hit still selected, as the failed search does not move it. The backward walk
// starts before that hit, so it gives 3 and 0 but not 10 again.
TEST_F(EditorTest, FindGoesOnFromTheSelectionInEitherDirection) {
  ctrl->StreamInBytes("ab ab abc ab");
  ctrl->SetSel(0, 0);
  std::vector<long> forward;
  while (ctrl->FindAndSelect("ab", TRUE, TRUE)) forward.push_back(Sel(*ctrl).first);
  EXPECT_EQ(forward, (std::vector<long>{0, 3, 10}));
  std::vector<long> backward;
  while (ctrl->FindAndSelect("ab", TRUE, TRUE, false)) backward.push_back(Sel(*ctrl).first);
  EXPECT_EQ(backward, (std::vector<long>{3, 0}));
}

// The byte after "caf" has to be judged as part of a character in the text's own encoding: C3 A9
// in UTF-8 and E9 in Latin-1 are both a letter and rule out a whole word, while a space or a full
// stop ends it.
TEST_F(EditorTest, WholeWordKnowsLettersBeyondAscii) {
  const struct {
    std::string text;
    bool found;
  } cases[] = {
      {"caf\xC3\xA9", false},  // UTF-8 é follows
      {"caf\xE9", false},      // Latin-1 é follows
      {"caf \xC3\xA9", true},
      {"caf.", true},
  };
  for (const auto& c : cases) {
    ctrl->StreamInBytes(c.text);
    EXPECT_EQ(ctrl->FindAndSelect("caf", TRUE, TRUE) != FALSE, c.found) << c.text;
  }
}

TEST_F(EditorTest, AHitFarDownIsScrolledToTheMiddle) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i) + "\n";
  ctrl->StreamInBytes(text);
  auto* sci = static_cast<QsciScintillaBase*>(ctrl->GetWidget());
  ASSERT_TRUE(ctrl->FindAndSelect("line 1500", TRUE, TRUE));
  const long first = sci->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
  const long onScreen = sci->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
  // With two lines or fewer on screen there would be no middle to check.
  ASSERT_GT(onScreen, 2);
  EXPECT_LE(first, 1500);
  EXPECT_GT(first + onScreen, 1500);
  // With 24 lines on screen, for example, the first visible line should be 1488, give or take one
  // for rounding.
  EXPECT_NEAR(1500 - first, onScreen / 2, 1);
}

// Every hit of pattern, walking forward or backward, by the control and by Scintilla's own
// search over the same text.
std::vector<std::pair<long, long>> AllHits(CRichEditCtrl& c, const std::string& pattern, bool forward, bool scintilla,
                                           bool matchCase = false) {
  auto* sci = static_cast<QsciScintillaBase*>(c.GetWidget());
  const long length = c.GetTextLength();
  std::vector<std::pair<long, long>> hits;
  // Walking backward starts at the end of the text. Both searches take their direction from the
  // range: a start greater than the end means backward.
  long from = forward ? 0 : length;
  for (;;) {
    const long to = forward ? length : 0;
    long hit = -1, end = -1;
    if (scintilla) {
      sci->SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS,
                         matchCase ? static_cast<unsigned long>(QsciScintillaBase::SCFIND_MATCHCASE) : 0UL);
      // The target has to be set before each search, because a hit moves it to the text found.
      // That is also why the end of the hit can be read from it afterwards.
      sci->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), to);
      hit = sci->SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET, static_cast<uintptr_t>(pattern.size()),
                               pattern.data());
      end = sci->SendScintilla(QsciScintillaBase::SCI_GETTARGETEND);
    } else {
      hit = c.FindBytes(pattern, matchCase ? TRUE : FALSE, FALSE, from, to, &end);
    }
    if (hit < 0) return hits;
    hits.emplace_back(hit, end);
    // Goes on behind the hit when walking forward and before it when walking backward, so hits
    // never overlap.
    from = forward ? end : hit;
    // Ends the walk if a search keeps returning hits without moving on, so the test fails on the
    // comparison and does not hang.
    if (hits.size() > 1000) return hits;
  }
}

// Scintilla's own search is the reference here, so no offsets are written down. For ASCII patterns
// the control must give the same hits in each direction, with and without case.
TEST_F(EditorTest, AsciiMatchesAsScintillasSearchDoesWithAndWithoutCase) {
  ctrl->StreamInBytes(
      "Alpha ALPHA alphabet aLpHa [QZ] brush Brush BRUSH 0-12 x_y\r\nA\na [QZ] 0-12 [qz] alpha Alpha a_a Brush 0-12");
  // The patterns include brackets, which must be taken literally, "a\na" across a line end, which
  // only "A\na" without case can match, and "zz", for which both lists must be empty.
  for (const std::string pattern : {"alpha", "ALPHA", "Brush 0-1", "[qz]", "[QZ]", "a", "X_Y", "0-12", "a\na", "zz"})
    for (bool matchCase : {false, true})
      for (bool forward : {true, false}) {
        SCOPED_TRACE(pattern + (matchCase ? " with case" : " without case") + (forward ? " forward" : " backward"));
        EXPECT_EQ(AllHits(*ctrl, pattern, forward, false, matchCase),
                  AllHits(*ctrl, pattern, forward, true, matchCase));
      }
}

TEST_F(EditorTest, WithoutCaseLettersBeyondAsciiMatchTheirOtherCase) {
  // É t é _ é T É _ Σ σ ς _ ÿ Ÿ _ Ǆ ǅ ǆ _ Ж ж in UTF-8, and c a f é _ C A F É _ ÿ _ À à _ × ÷
  // in Latin-1.
  const std::string utf8 =
      "\xC3\x89t\xC3\xA9 \xC3\xA9T\xC3\x89 \xCE\xA3\xCF\x83\xCF\x82 \xC3\xBF\xC5\xB8 \xC7\x84\xC7\x85\xC7\x86 "
      "\xD0\x96\xD0\xB6";
  const std::string latin1 = "caf\xE9 CAF\xC9 \xFF \xC0\xE0 \xD7\xF7";
  const struct {
    const std::string& text;
    std::string pattern;
    // Starts are byte offsets, not characters. In the UTF-8 text the two-byte sigmas begin at 12,
    // 14 and 16, and each of the three forms must find all of them.
    std::vector<long> starts;
  } cases[] = {
      {utf8, "\xC3\xA9t\xC3\xA9", {0, 6}},
      {utf8, "\xC3\x89T\xC3\x89", {0, 6}},
      {utf8, "\xC3\x89", {0, 3, 6, 9}},
      {utf8, "\xCF\x83", {12, 14, 16}},
      {utf8, "\xCF\x82", {12, 14, 16}},
      {utf8, "\xC3\xBF", {19, 21}},
      {utf8, "\xC7\x85", {24, 26, 28}},
      {utf8, "\xD0\x96", {31, 33}},
      {utf8, "\xC3\xA9 \xC3\xA9", {3}},
      {latin1, "caf\xC9", {0, 5}},
      {latin1, "\xE0", {12, 13}},
      {latin1, "\xD7", {15}},
      {latin1, "\xFF", {10}},
  };
  // In Latin-1, D7 and F7 lie as far apart as a capital and its small letter, but they are the
  // signs × and ÷, so D7 finds only itself at 15. FF finds only itself as well, since its capital
  // does not exist in Latin-1.
  for (const auto& c : cases) {
    ctrl->StreamInBytes(c.text);
    std::vector<long> forward, backward;
    for (const auto& hit : AllHits(*ctrl, c.pattern, true, false)) forward.push_back(hit.first);
    // Backward hits arrive last first. Inserting at the front puts them in text order, so both
    // directions compare with the same list.
    for (const auto& hit : AllHits(*ctrl, c.pattern, false, false)) backward.insert(backward.begin(), hit.first);
    EXPECT_EQ(forward, c.starts) << c.pattern << " in code page " << ctrl->GetCodePage();
    EXPECT_EQ(backward, c.starts) << c.pattern << " backward in code page " << ctrl->GetCodePage();
  }
}

TEST_F(EditorTest, WithoutCaseTheHitMayBeLongerOrShorterThanThePattern) {
  // The Kelvin sign is three bytes and folds to k; the long s is two and folds to s.
  ctrl->StreamInBytes("x \xE2\x84\xAAilo \xC5\xBFun");
  long end = 0;
  // The hit runs from 2 to 8, six bytes for a pattern of four, so the end has to come from the
  // search and not from the pattern's length.
  EXPECT_EQ(ctrl->FindBytes("KILO", FALSE, TRUE, 0, ctrl->GetTextLength(), &end), 2);
  EXPECT_EQ(end, 8);
  // Searches backward, from the end of the text to 0. The long s at 9 takes two bytes, so the
  // three-letter pattern ends at 13.
  EXPECT_EQ(ctrl->FindBytes("sun", FALSE, TRUE, ctrl->GetTextLength(), 0, &end), 9);
  EXPECT_EQ(end, 13);
  // With case there is no folding, so the Kelvin sign is not a k.
  EXPECT_EQ(ctrl->FindBytes("kilo", TRUE, FALSE, 0, ctrl->GetTextLength(), &end), -1);
}

// Finds a child of a dialog by object name, failing the test when it is missing.
template <typename T>
T* Child(QWidget* dialog, const char* name) {
  T* w = dialog->findChild<T*>(QString::fromLatin1(name));
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
  // that returns one.
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Clicks button and answers the message box it opens; returns the box's text.
QString ClickExpectingMessage(QPushButton* button) {
  QString message;
  // The handler has to be in place before the click, because click() returns only once the box is
  // closed. For the same reason message can be captured by reference and is filled in by the time
  // it is returned.
  OnNextModal([&](QWidget* box) {
    if (auto* mb = qobject_cast<QMessageBox*>(box)) message = mb->text();
    static_cast<QDialog*>(box)->accept();
  });
  button->click();
  return message;
}

class FindDialogTest : public EditorTest {
 protected:
  // The last search outlives a dialog, so it is cleared before each test. Otherwise text and
  // options from one test would show up in the next. The base class comes first, as it creates the
  // control.
  void SetUp() override {
    EditorTest::SetUp();
    ForgetLastSearch();
  }
};

TEST_F(FindDialogTest, FindNextWalksTheHitsAndSaysWhenThereAreNoMore) {
  ctrl->StreamInBytes("Alpha alpha alphabet ALPHA");
  ctrl->SetSel(0, 0);
  std::vector<std::pair<long, long>> hits;
  QString message, title;
  // Runs while ShowFindDialog is waiting on the dialog, so it must close the dialog itself, here
  // with "cancel", before the checks below can run.
  OnNextModal([&](QWidget* dlg) {
    title = dlg->windowTitle();
    Child<QLineEdit>(dlg, "findWhat")->setText(QStringLiteral("alpha"));
    Child<QCheckBox>(dlg, "matchWholeWord")->setChecked(true);
    EXPECT_FALSE(Child<QCheckBox>(dlg, "matchCase")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(dlg, "directionDown")->isChecked());
    auto* findNext = Child<QPushButton>(dlg, "findNext");
    // As a whole word, without case, "alpha" stands at 0, 6 and 21; the "alphabet" at 12 does not
    // count. The fourth click therefore has to bring up the message.
    for (int i = 0; i < 3; ++i) {
      findNext->click();
      hits.push_back(Sel(*ctrl));
    }
    message = ClickExpectingMessage(findNext);
    EXPECT_EQ(Sel(*ctrl), std::make_pair(21L, 26L)) << "a failed search keeps the selection";
    // Upwards, matching case.
    Child<QCheckBox>(dlg, "matchCase")->setChecked(true);
    Child<QRadioButton>(dlg, "directionUp")->setChecked(true);
    // Upwards from 21 with case on, only the "alpha" at 6 is left.
    findNext->click();
    hits.push_back(Sel(*ctrl));
    Child<QPushButton>(dlg, "cancel")->click();
  });
  ShowFindDialog(*ctrl);
  EXPECT_EQ(title, QStringLiteral("Find"));
  EXPECT_EQ(hits, (std::vector<std::pair<long, long>>{{0, 5}, {6, 11}, {21, 26}, {6, 11}}));
  EXPECT_EQ(message, QStringLiteral("Cannot find the string 'alpha'."));

  // F3 repeats the last search: upwards, matching case, whole word.
  ctrl->SetSel(26, 26);
  // From the end of the text a plain search would meet "ALPHA" at 21 first. Landing on 6 shows
  // that direction, case and whole word are remembered along with the text.
  EXPECT_TRUE(FindNextAgain(*ctrl));
  EXPECT_EQ(Sel(*ctrl), std::make_pair(6L, 11L));
  EXPECT_FALSE(ctrl->GetModify());
}

TEST_F(FindDialogTest, RepeatWithoutAnEarlierSearchOpensFind) {
  ctrl->StreamInBytes("one two one");
  ctrl->SetSel(4, 7);
  QString title, proposed;
  OnNextModal([&](QWidget* dlg) {
    title = dlg->windowTitle();
    proposed = Child<QLineEdit>(dlg, "findWhat")->text();
    Child<QPushButton>(dlg, "cancel")->click();
  });
  // SetUp has cleared the last search, so there is nothing to repeat and the dialog opens. It is
  // cancelled, so nothing is found and the result is false.
  EXPECT_FALSE(FindNextAgain(*ctrl));
  EXPECT_EQ(title, QStringLiteral("Find"));
  EXPECT_EQ(proposed, QStringLiteral("two")) << "the selection is proposed";
}

// The dialog holds Unicode text, which has to be turned into the bytes of the loaded document: é
// is C3 A9 in the first case and E9 in the second. Comparing the selection with the raw bytes
// checks that the whole character is selected.
TEST_F(FindDialogTest, FindTextInTheEditorsCodePage) {
  const struct {
    std::string text;
    long want;
  } cases[] = {{"x caf\xC3\xA9", 2}, {"x caf\xE9", 2}};
  for (const auto& c : cases) {
    ctrl->StreamInBytes(c.text);
    ctrl->SetSel(0, 0);
    OnNextModal([&](QWidget* dlg) {
      Child<QLineEdit>(dlg, "findWhat")->setText(QString::fromUtf8("caf\xC3\xA9"));
      Child<QPushButton>(dlg, "findNext")->click();
      Child<QPushButton>(dlg, "cancel")->click();
    });
    ShowFindDialog(*ctrl);
    EXPECT_EQ(Sel(*ctrl).first, c.want) << "code page " << ctrl->GetCodePage();
    EXPECT_EQ(ctrl->GetSelText(), c.text.substr(2));
  }
}

TEST_F(FindDialogTest, ReplaceOneByOneAndReplaceAllInOneUndoStep) {
  const std::string original = "cat dog cat catalog\r\ncat\r\n";
  ctrl->StreamInBytes(original);
  ctrl->SetSel(0, 0);
  std::string afterReplace;
  QString title, noneLeft;
  OnNextModal([&](QWidget* dlg) {
    title = dlg->windowTitle();
    Child<QLineEdit>(dlg, "findWhat")->setText(QStringLiteral("cat"));
    Child<QLineEdit>(dlg, "replaceWith")->setText(QStringLiteral("lion"));
    Child<QCheckBox>(dlg, "matchWholeWord")->setChecked(true);
    auto* replace = Child<QPushButton>(dlg, "replace");
    replace->click();  // nothing selected yet: finds the first
    EXPECT_EQ(Sel(*ctrl), std::make_pair(0L, 3L));
    // "lion" is one byte longer than "cat", so the next hit moves from 8 to 9.
    replace->click();  // replaces it, selects the next
    EXPECT_EQ(Sel(*ctrl), std::make_pair(9L, 12L));
    // Kept from between the two kinds of replacement, as this is the state that undoing Replace
    // All alone must bring back.
    afterReplace = ctrl->StreamOutBytes();
    // Has two words left to change, one of them on the next line, and must leave "catalog" as it
    // is. Both changes belong to a single undo step.
    Child<QPushButton>(dlg, "replaceAll")->click();
    noneLeft = ClickExpectingMessage(Child<QPushButton>(dlg, "replaceAll"));
    Child<QPushButton>(dlg, "cancel")->click();
  });
  ShowReplaceDialog(*ctrl);
  EXPECT_EQ(title, QStringLiteral("Replace"));
  EXPECT_EQ(afterReplace, "lion dog cat catalog\r\ncat\r\n");
  EXPECT_EQ(ctrl->StreamOutBytes(), "lion dog lion catalog\r\nlion\r\n");
  EXPECT_EQ(noneLeft, QStringLiteral("Cannot find the string 'cat'."));
  ctrl->Undo();  // Replace All
  EXPECT_EQ(ctrl->StreamOutBytes(), afterReplace);
  ctrl->Undo();  // the one Replace
  EXPECT_EQ(ctrl->StreamOutBytes(), original);
  EXPECT_FALSE(ctrl->CanUndo());
}

TEST_F(EditorTest, ReplaceAllKeepsEveryOtherByte) {
  // The literal is split after \xFF and \xC0, because a hex escape takes in all hex digits that
  // follow and would swallow the "a" or "A".
  const std::string text = Bytes(
      "a\0b\xFF"
      "a\r\na\n\xC0"
      "A");
  ctrl->StreamInBytes(text);
  // Without case the final "A" counts too, which makes four. The zero byte, the bytes that are not
  // valid UTF-8 and the mixed line ends around the hits must stay as they were.
  EXPECT_EQ(ctrl->ReplaceAll("a", "xy", FALSE, FALSE), 4);
  EXPECT_EQ(ctrl->StreamOutBytes(), Bytes("xy\0b\xFFxy\r\nxy\n\xC0xy"));
  EXPECT_EQ(ctrl->ReplaceAll("zz", "q", TRUE, FALSE), 0);
  // The search for "zz" replaced nothing and must not have added an undo step, so one undo takes
  // back all four replacements.
  ctrl->Undo();
  EXPECT_EQ(ctrl->StreamOutBytes(), text);
}

}  // namespace

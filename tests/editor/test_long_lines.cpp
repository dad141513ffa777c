// Very long lines: cut into short runs of styles so the editor lays them out from widths it
// keeps, through loading, typing, pasting, undo and a second window, with the text intact.
#include <Qsci/qsciscintillabase.h>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <cstdint>
#include <functional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "EditorFixture.h"
#include "platform/editor/LongLines.h"

namespace {

using S = QsciScintillaBase;

long Sci(const CRichEditCtrl& c, unsigned int msg, unsigned long w = 0, long l = 0) {
  return static_cast<QsciScintillaBase*>(c.GetWidget())->SendScintilla(msg, w, l);
}

// The longest run of one style in [begin, end) of the control's text.
std::size_t LongestRun(const CRichEditCtrl& c, long begin, long end) {
  std::string pairs(2 * static_cast<std::size_t>(end - begin) + 2, '\0');
  static_cast<QsciScintillaBase*>(c.GetWidget())->SendScintilla(S::SCI_GETSTYLEDTEXT, begin, end, pairs.data());
  std::size_t longest = 0, run = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(end - begin); ++i) {
    run = (i > 0 && pairs[2 * i + 1] == pairs[2 * i - 1]) ? run + 1 : 1;
    longest = std::max(longest, run);
  }
  return longest;
}

// Brush-like text on one line of about n bytes, its numbers varying as a map's do.
std::string LongLine(std::size_t n) {
  std::string line;
  for (int i = 0; line.size() < n; ++i)
    line += "( " + std::to_string(i * 37 % 4096) + " -" + std::to_string(i % 977) + " 64 ) tex_" +
            std::to_string(i % 13) + " 0 0 0 1 1 ";
  return line;
}

bool HasStyleBytes(const CRichEditCtrl& c) {
  return (Sci(c, S::SCI_GETDOCUMENTOPTIONS) & S::SC_DOCUMENTOPTION_STYLES_NONE) == 0;
}

bool FullyStyled(const CRichEditCtrl& c) { return Sci(c, S::SCI_GETENDSTYLED) >= c.GetTextLength(); }

std::vector<char> Cut(std::string_view text, std::vector<char> styles, bool utf8, char before = longlines::kNoStyle,
                      char after = longlines::kNoStyle) {
  longlines::CutLongRuns(text, styles.data(), utf8, before, after);
  return styles;
}

// Every run of one style is shorter than the editor's cache takes, and none is style 0.
void ExpectShortRuns(const std::vector<char>& styles) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < styles.size(); ++i) {
    run = (i > 0 && styles[i] == styles[i - 1]) ? run + 1 : 1;
    ASSERT_LT(run, longlines::kCachedRun) << "at " << i;
    ASSERT_NE(styles[i], 0) << "at " << i;
  }
}

}  // namespace

TEST(LongLines, TheLongestLineCountsWhenItIsLongAndWithEveryKindOfLineEnd) {
  const std::size_t n = longlines::kLongLine;
  const std::string a(n - 1, 'a'), b(n, 'b'), c(n + 7, 'c');
  const struct {
    const char* name;
    std::string bytes;
    std::size_t length;
  } cases[] = {
      {"empty", "", 0},
      {"short lines", "ab\ncdef\r\ng\rh", 0},
      {"one byte short, with its LF", a.substr(1) + "\n" + a.substr(1) + "\n", 0},
      {"just long: its LF counts", "x\n" + a + "\n", n},
      {"no line end", "x\n" + b, n},
      {"CR LF", "x\r\n" + b + "\r\n" + a, n + 2},
      {"CR only", "x\r" + a + "\r" + c + "\ry", n + 8},
      {"CR lines inside an LF line", a + "\r" + a + "\r" + a + "\n", n},
      {"the longest of several", a + "\n" + c + "\n" + b + "\n", n + 8},
  };
  for (const auto& t : cases) EXPECT_EQ(longlines::LongLineLength(t.bytes), t.length) << t.name;
}

TEST(LongLines, CuttingSplitsOnlyLongRunsAndNeverACharacter) {
  // A long run of fresh text is cut; the cut pieces differ from the styles either side.
  const std::string ascii(100, 'x');
  auto styles = Cut(ascii, std::vector<char>(100, 0), true, 3, 5);
  ExpectShortRuns(styles);
  EXPECT_NE(styles.front(), 3);
  EXPECT_NE(styles.back(), 5);

  // Runs already short keep their styles, fresh typed text among them too.
  std::vector<char> mixed(60, 2);
  for (std::size_t i = 0; i < 60; i += 20) std::fill(mixed.begin() + long(i), mixed.begin() + long(i) + 10, 4);
  mixed[25] = 0;
  std::vector<char> copy = mixed;
  const longlines::Span none = longlines::CutLongRuns(std::string(60, 'y'), copy.data(), true, 1, 1);
  EXPECT_EQ(none.begin, none.end);
  EXPECT_EQ(copy, mixed);

  // Two-, three- and four-byte characters keep all their bytes in one piece.
  std::string utf8;
  while (utf8.size() < 200) utf8 += "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  styles = Cut(utf8, std::vector<char>(utf8.size(), 0), true);
  ExpectShortRuns(styles);
  for (std::size_t i = 1; i < utf8.size(); ++i) {
    const bool continuation = (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80;
    EXPECT_TRUE(!continuation || styles[i] == styles[i - 1]) << "at " << i;
  }
}

TEST(LongLines, PiecesOfALineOfRepeatingWordsRepeatSoTheirWidthsAreMeasuredOnce) {
  // Words of a map in an order of their own: the pieces are the words, so the whole line
  // has a few distinct pieces (a word in a style) however long it is.
  const std::string_view words[] = {"( 128 ", "-64 ", "0.5 ", "brick/wall ", ") 0 "};
  std::string line;
  std::uint32_t state = 7;
  while (line.size() < 20000) {
    state = state * 1103515245u + 12345u;
    line += words[(state >> 16) % std::size(words)];
  }
  const std::vector<char> styles = Cut(line, std::vector<char>(line.size(), 0), true);
  ExpectShortRuns(styles);
  std::set<std::pair<std::string, char>> pieces;
  for (std::size_t i = 0; i < line.size();) {
    std::size_t end = i + 1;
    while (end < line.size() && styles[end] == styles[i]) ++end;
    pieces.emplace(line.substr(i, end - i), styles[i]);
    i = end;
  }
  EXPECT_LE(pieces.size(), std::size(words) * 7);
}

TEST_F(EditorTest, ALongLineIsCutAndStaysCutThroughEditsWithItsTextIntact) {
  const std::string line = LongLine(100000);
  std::string expected = "{\n\"classname\" \"worldspawn\"\n" + line + "\n}\n";
  ctrl->StreamInBytes(expected);
  ASSERT_TRUE(HasStyleBytes(*ctrl));
  const long lineStart = Sci(*ctrl, S::SCI_POSITIONFROMLINE, 2);
  auto lineEnd = [&] { return Sci(*ctrl, S::SCI_GETLINEENDPOSITION, 2); };
  EXPECT_LT(LongestRun(*ctrl, lineStart, lineEnd()), longlines::kCachedRun);
  EXPECT_TRUE(FullyStyled(*ctrl));

  // Typing more than a piece holds at one place in the middle.
  const long middle = lineStart + 50000;
  ctrl->SetSel(middle, middle);
  ctrl->GetWidget()->setFocus();
  const std::string typed = "typed text longer than one piece of the line";
  QTest::keyClicks(ctrl->GetWidget(), QString::fromStdString(typed));
  expected.insert(static_cast<std::size_t>(middle), typed);
  EXPECT_EQ(Text(), expected);
  EXPECT_LT(LongestRun(*ctrl, lineStart, lineEnd()), longlines::kCachedRun);
  EXPECT_TRUE(FullyStyled(*ctrl));

  // Pasting a long stretch of the line near its end.
  QApplication::clipboard()->setText(QString::fromStdString(line.substr(0, 20000)));
  const long nearEnd = lineEnd() - 10;
  ctrl->SetSel(nearEnd, nearEnd);
  ctrl->Paste();
  expected.insert(static_cast<std::size_t>(nearEnd), line.substr(0, 20000));
  EXPECT_EQ(Text(), expected);
  EXPECT_LT(LongestRun(*ctrl, lineStart, lineEnd()), longlines::kCachedRun);
  EXPECT_TRUE(FullyStyled(*ctrl));

  // Undo takes the paste back out, byte for byte, and the line stays cut.
  ctrl->Undo();
  expected.erase(static_cast<std::size_t>(nearEnd), 20000);
  EXPECT_EQ(Text(), expected);
  EXPECT_LT(LongestRun(*ctrl, lineStart, lineEnd()), longlines::kCachedRun);

  // Replacing the whole text (as numbering does) with changes before and after the line, which
  // joins the line before it; undo puts the whole stretch back.
  std::string replaced = expected;
  replaced.erase(replaced.find(line.substr(0, 40)) - 1, 1);
  replaced.insert(1, " // Entity 0");
  replaced.insert(replaced.size() - 2, "// end\n");
  ctrl->ReplaceAllText(replaced);
  EXPECT_EQ(Text(), replaced);
  EXPECT_LT(LongestRun(*ctrl, Sci(*ctrl, S::SCI_POSITIONFROMLINE, 1), Sci(*ctrl, S::SCI_GETLINEENDPOSITION, 1)),
            longlines::kCachedRun);
  EXPECT_TRUE(FullyStyled(*ctrl));

  // Undoing it brings the old text back, cut as well.
  ctrl->Undo();
  EXPECT_EQ(Text(), expected);
  EXPECT_LT(LongestRun(*ctrl, lineStart, lineEnd()), longlines::kCachedRun);
  EXPECT_TRUE(FullyStyled(*ctrl));
}

TEST_F(EditorTest, OnlyAMapWithALongLineHasStyleBytes) {
  ctrl->StreamInBytes("{\n}\n");
  EXPECT_FALSE(HasStyleBytes(*ctrl));
  auto second = MakeEditor();
  second->ShareDocument(*ctrl);

  // Loading a map with a long line gives both windows the styled document.
  const std::string map = "{\r\n" + LongLine(8000) + "\r\n}\r\n";
  ctrl->StreamInBytes(map);
  EXPECT_TRUE(HasStyleBytes(*ctrl));
  EXPECT_EQ(second->GetDocPointer(), ctrl->GetDocPointer());
  EXPECT_EQ(second->StreamOutBytes(), map);
  EXPECT_EQ(second->GetLineEndStyle(), linemodel::LineEnd::CRLF);
  EXPECT_FALSE(second->GetModify());

  // Typing in the second window keeps the line cut.
  second->SetSel(3000, 3000);
  second->GetWidget()->setFocus();
  QTest::keyClicks(second->GetWidget(), QString(40, QChar('z')));
  EXPECT_EQ(Text(), map.substr(0, 3000) + std::string(40, 'z') + map.substr(3000));
  EXPECT_LT(LongestRun(*ctrl, Sci(*ctrl, S::SCI_POSITIONFROMLINE, 1), Sci(*ctrl, S::SCI_GETLINEENDPOSITION, 1)),
            longlines::kCachedRun);

  // And a map of short lines goes back to none.
  ctrl->StreamInBytes("{\n}\n");
  EXPECT_FALSE(HasStyleBytes(*second));
  EXPECT_EQ(second->StreamOutBytes(), "{\n}\n");
}

TEST_F(EditorTest, TwoShorterLinesJoinedIntoALongOneAreCutWhole) {
  const std::string first = LongLine(3000), second = LongLine(3500);
  ctrl->StreamInBytes(LongLine(5000) + "\n" + first + "\n" + second + "\n");
  ASSERT_TRUE(HasStyleBytes(*ctrl));
  const long end = Sci(*ctrl, S::SCI_GETLINEENDPOSITION, 1);
  ctrl->SetSel(end, end);
  ctrl->GetWidget()->setFocus();
  QTest::keyClick(ctrl->GetWidget(), Qt::Key_Delete);
  ASSERT_EQ(Sci(*ctrl, S::SCI_GETLINEENDPOSITION, 1) - Sci(*ctrl, S::SCI_POSITIONFROMLINE, 1),
            long(first.size() + second.size()));
  EXPECT_LT(LongestRun(*ctrl, Sci(*ctrl, S::SCI_POSITIONFROMLINE, 1), Sci(*ctrl, S::SCI_GETLINEENDPOSITION, 1)),
            longlines::kCachedRun);
  EXPECT_TRUE(FullyStyled(*ctrl));
}

TEST_F(EditorTest, ALongLineMadeByAnEditIsCutAndTheUndoStepsAndSavePointStay) {
  const std::string first = LongLine(3000), second = LongLine(3500);
  const std::string loaded = "{\n" + first + "\n" + second + "\n}\n";
  const std::string edited = "{\n// a\n" + first + "\n" + second + "\n}\n";
  const long joint = 7 + long(first.size());  // the line end between the two
  const struct {
    const char* name;
    std::function<void(CRichEditCtrl&)> edit;
    std::string text;
  } cases[] = {
      {"two lines joined by a key",
       [&](CRichEditCtrl& c) {
         c.SetSel(joint, joint);
         c.GetWidget()->setFocus();
         QTest::keyClick(c.GetWidget(), Qt::Key_Delete);
       },
       "{\n// a\n" + first + second + "\n}\n"},
      {"a long paste",
       [&](CRichEditCtrl& c) {
         QApplication::clipboard()->setText(QString::fromStdString(first + second));
         c.SetSel(2, 2);
         c.Paste();
       },
       "{\n" + first + second + "// a\n" + first + "\n" + second + "\n}\n"},
      {"bytes put in place of the selection",
       [&](CRichEditCtrl& c) {
         c.SetSel(joint + 1, joint + 1);
         c.ReplaceSel(first);
       },
       "{\n// a\n" + first + "\n" + first + second + "\n}\n"},
      {"the whole text replaced",
       [&](CRichEditCtrl& c) { c.ReplaceAllText("{\n// a\n" + first + " " + second + "\n}\n"); },
       "{\n// a\n" + first + " " + second + "\n}\n"},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    auto c = MakeEditor();
    auto other = MakeEditor();
    other->ShareDocument(*c);
    c->StreamInBytes(loaded);
    ASSERT_FALSE(HasStyleBytes(*c));
    c->SetSel(2, 2);
    c->ReplaceSel("// a\n");
    c->SetModify(FALSE);  // saved here
    t.edit(*c);
    long anchor = 0, caret = 0;
    c->GetSel(anchor, caret);
    QApplication::processEvents();

    // Both windows have the text in a document with style bytes, its long line cut.
    ASSERT_TRUE(HasStyleBytes(*c));
    EXPECT_EQ(other->GetDocPointer(), c->GetDocPointer());
    EXPECT_EQ(c->StreamOutBytes(), t.text);
    long line = 0;
    while (line + 1 < c->GetLineCount() &&
           Sci(*c, S::SCI_LINELENGTH, static_cast<unsigned long>(line)) < long(longlines::kLongLine))
      ++line;
    EXPECT_LT(LongestRun(*c, Sci(*c, S::SCI_POSITIONFROMLINE, line), Sci(*c, S::SCI_GETLINEENDPOSITION, line)),
              longlines::kCachedRun);
    EXPECT_TRUE(FullyStyled(*c));
    long start = 0, end = 0;
    c->GetSel(start, end);
    EXPECT_EQ(std::pair(start, end), std::pair(anchor, caret));
    EXPECT_TRUE(c->GetModify());

    // Undo takes the edit back to the saved text, then the one before to the text loaded.
    c->Undo();
    EXPECT_EQ(c->StreamOutBytes(), edited);
    EXPECT_FALSE(c->GetModify());
    c->Undo();
    EXPECT_EQ(c->StreamOutBytes(), loaded);
    EXPECT_TRUE(c->GetModify());
    EXPECT_FALSE(c->CanUndo());
  }
}

TEST_F(EditorTest, AWholeTextReplaceBeforeTheLongLineIsUndoneWhenItsStepsAreMadeAgain) {
  // The replace keeps its bytes outside the component's history: copying the history to the
  // document with style bytes must take them back too, or the older steps undo wrong text.
  const std::string first = LongLine(3000), second = LongLine(3500);
  const std::string loaded = "{\n" + first + "\n" + second + "\n}\n";
  const std::string replaced = "{\n// 1\n" + first + "\n// 2\n" + second + "\n}\n";
  auto c = MakeEditor();
  c->StreamInBytes(loaded);
  c->ReplaceAllText(replaced);
  ASSERT_EQ(c->StreamOutBytes(), replaced);
  ASSERT_FALSE(HasStyleBytes(*c));
  const long joint = 7 + long(first.size());  // the line end after the first long line
  c->SetSel(joint, joint + 6);                // that line end and "// 2\n"
  c->ReplaceSel("");
  QApplication::processEvents();
  ASSERT_TRUE(HasStyleBytes(*c));
  EXPECT_EQ(c->StreamOutBytes(), "{\n// 1\n" + first + second + "\n}\n");
  c->Undo();
  EXPECT_EQ(c->StreamOutBytes(), replaced);
  c->Undo();
  EXPECT_EQ(c->StreamOutBytes(), loaded);
  EXPECT_FALSE(c->CanUndo());
}

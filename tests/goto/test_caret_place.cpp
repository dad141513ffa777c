// The status-bar pane with the caret's entity and brush, through the real route: a map
// opened, the caret moved and the text edited with keys, the pane read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cctype>
#include <vector>

#include "Fixtures.h"
#include "GoToDriver.h"
#include "frame/GlyndoraView.h"
#include "frame/MainFrm.h"
#include "platform/editor/CRichEditCtrl.h"
#include "res/resource.h"

namespace {

using goto_test::MapSession;

// The pane once the event loop has run and any reading of the structure is done.
std::string Pane(MapSession& map) {
  QElapsedTimer clock;
  clock.start();
  do {
    QApplication::processEvents();
  } while (!map.App().ActiveView()->Structure().Current() && clock.elapsed() < 5000);
  QApplication::processEvents();
  CStatusBar& bar = map.App().Frame()->m_wndStatusBar;
  return bar.GetPaneText(bar.CommandToIndex(ID_INDICATOR_PLACE));
}

QWidget* Editor(MapSession& map) {
  QWidget* w = map.App().ActiveView()->GetWidget();
  w->setFocus(Qt::OtherFocusReason);
  return w;
}

// Ctrl+Home, then Down n times.
void ToLine(MapSession& map, int n) {
  QWidget* w = Editor(map);
  QTest::keyClick(w, Qt::Key_Home, Qt::ControlModifier);
  for (int i = 0; i < n; ++i) QTest::keyClick(w, Qt::Key_Down);
}

// Two entities; the second's key holds a brace and a comment holds another, which the
// structure does not count.
const char kMap[] =
    "// a map\r\n"  // 0
    "{\r\n"         // 1
    "\"classname\" \"worldspawn\"\r\n"
    "{\r\n"  // 3
    "( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) FLOOR 0 0 0 1 1\r\n"
    "}\r\n"  // 5
    "{\r\n"  // 6
    "( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) {WATER 0 0 0 1 1\r\n"
    "}\r\n"  // 8
    "}\r\n"  // 9
    "{\r\n"  // 10
    "\"message\" \"{ not a block }\"\r\n"
    "// { nor this\r\n"  // 12
    "{\r\n"              // 13
    "( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) WALL 0 0 0 1 1\r\n"
    "}\r\n"   // 15
    "}\r\n";  // 16

TEST(CaretPlace, FollowsTheCaretThroughTheStructure) {
  struct Case {
    int line;
    const char* pane;
  };
  const Case cases[] = {
      {0, ""},
      {1, "Entity 0"},
      {2, "Entity 0"},
      {3, "Entity 0, Brush 0"},
      {4, "Entity 0, Brush 0"},
      {6, "Entity 0, Brush 1"},
      {7, "Entity 0, Brush 1"},
      {9, "Entity 0"},
      {10, "Entity 1"},
      {11, "Entity 1"},
      {12, "Entity 1"},
      {13, "Entity 1, Brush 0"},
      {16, "Entity 1"},
      {17, ""},
  };
  for (bool numbered : {false, true}) {
    MapSession map{std::string(kMap)};
    ASSERT_TRUE(map.Ready());
    if (numbered) map.NumberBrushes();
    for (const Case& c : cases) {
      ToLine(map, c.line);
      EXPECT_EQ(Pane(map), c.pane) << "line " << c.line << (numbered ? " numbered" : "");
    }
  }
}

TEST(CaretPlace, CountsTheStructureNotTheComments) {
  MapSession map{std::string(kMap)};
  ASSERT_TRUE(map.Ready());
  map.NumberBrushes();
  // A new entity in front: the comments still say Entity 0, the pane says 1.
  QWidget* w = Editor(map);
  QTest::keyClick(w, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClicks(w, "{");
  QTest::keyClick(w, Qt::Key_Return);
  QTest::keyClicks(w, "}");
  QTest::keyClick(w, Qt::Key_Return);
  ToLine(map, 4);
  EXPECT_NE(map.LineText(3).find("Entity 0"), std::string::npos) << map.LineText(3);
  EXPECT_EQ(Pane(map), "Entity 1");
}

TEST(CaretPlace, KeepsUpWithTypingAndUndo) {
  MapSession map{std::string(kMap)};
  ASSERT_TRUE(map.Ready());
  QWidget* w = Editor(map);
  ToLine(map, 2);
  QTest::keyClick(w, Qt::Key_End);
  EXPECT_EQ(Pane(map), "Entity 0");
  // Plain text only shifts the offsets after it.
  ToLine(map, 4);
  QTest::keyClick(w, Qt::Key_End);
  QTest::keyClicks(w, " abc");
  EXPECT_EQ(Pane(map), "Entity 0, Brush 0");
  QTest::keyClick(w, Qt::Key_Down);
  EXPECT_EQ(Pane(map), "Entity 0");
  QTest::keyClick(w, Qt::Key_Down);
  EXPECT_EQ(Pane(map), "Entity 0, Brush 1");
  QTest::keyClick(w, Qt::Key_Backspace);
  EXPECT_EQ(Pane(map), "Entity 0");
  QTest::keyClicks(w, "{");
  ToLine(map, 2);
  QTest::keyClick(w, Qt::Key_End);
  // A brush typed in front of the first one.
  QTest::keyClick(w, Qt::Key_Return);
  QTest::keyClicks(w, "{");
  QTest::keyClick(w, Qt::Key_Return);
  EXPECT_EQ(Pane(map), "Entity 0, Brush 0");
  QTest::keyClicks(w, "}");
  QTest::keyClick(w, Qt::Key_Return);
  EXPECT_EQ(Pane(map), "Entity 0");
  ToLine(map, 7);
  EXPECT_EQ(Pane(map), "Entity 0, Brush 1") << map.Text();
  // Undone, the brush that followed is brush 0 again.
  for (int i = 0; i < 20 && map.Text() != kMap; ++i) QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(map.Text(), kMap);
  ToLine(map, 4);
  EXPECT_EQ(Pane(map), "Entity 0, Brush 0") << map.Text();
  ToLine(map, 3);
  EXPECT_EQ(Pane(map), "Entity 0, Brush 0");
  ToLine(map, 2);
  EXPECT_EQ(Pane(map), "Entity 0");
}

TEST(CaretPlace, ShowsTheActiveWindowsCaretAndNothingWithoutAMap) {
  MapSession map{std::string(kMap)};
  ASSERT_TRUE(map.Ready());
  CGlyndoraView* first = map.App().ActiveView();
  ToLine(map, 4);
  EXPECT_EQ(Pane(map), "Entity 0, Brush 0");
  map.App().Send(ID_FILE_NEW);
  ASSERT_NE(map.App().ActiveView(), first);
  EXPECT_EQ(Pane(map), "");
  // Back in the first window (Ctrl+F6), its caret's place again.
  QTest::keyClick(Editor(map), Qt::Key_F6, Qt::ControlModifier);
  ASSERT_EQ(map.App().ActiveView(), first);
  EXPECT_EQ(Pane(map), "Entity 0, Brush 0");
  for (int i = 0; i < 2 && map.App().ActiveView(); ++i) map.App().Send(ID_FILE_CLOSE);
  ASSERT_EQ(map.App().ActiveView(), nullptr);
  CStatusBar& bar = map.App().Frame()->m_wndStatusBar;
  EXPECT_EQ(bar.GetPaneText(bar.CommandToIndex(ID_INDICATOR_PLACE)), "");
}

// From the start of the text up to offset: the entity and brush open there, with
// quoted strings and comments skipped, as a reader of the format counts them.
std::string CountedFromStart(const std::string& text, std::size_t offset) {
  long entity = -1, brush = -1;
  int level = 0;
  for (std::size_t i = 0; i <= offset && i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      while (i + 1 < text.size() && text[i + 1] != '"' && text[i + 1] != '\n') ++i;
      ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
    } else if (c == '{' && i + 1 < text.size() && std::isspace(static_cast<unsigned char>(text[i + 1]))) {
      ++level;
      if (level == 1) ++entity, brush = -1;
      if (level == 2) ++brush;
    } else if (c == '}' && i < offset) {
      --level;
    }
  }
  if (level <= 0) return "";
  std::string place = "Entity " + std::to_string(entity);
  if (level >= 2) place += ", Brush " + std::to_string(brush);
  return place;
}

TEST(CaretPlace, MatchesACountFromTheStartOnARealMap) {
  MapSession map{MapSession::FromFile{testing_support::MapFile("q1/id_e1m1.map")}};
  ASSERT_TRUE(map.Ready());
  const std::string text = map.Text();
  Pane(map);
  const int lines = map.Edit().GetLineCount();
  QWidget* w = Editor(map);
  for (int line : {1, 5, lines / 7, lines / 3, lines / 2, lines - 40, lines - 2}) {
    map.Edit().SetSel(map.Edit().LineIndex(line), map.Edit().LineIndex(line));
    // The last step by a key, as the user moves.
    QTest::keyClick(w, Qt::Key_Down);
    QTest::keyClick(w, Qt::Key_End);
    long start = 0, end = 0;
    map.Edit().GetSel(start, end);
    EXPECT_EQ(Pane(map), CountedFromStart(text, std::size_t(end))) << "offset " << end;
  }
}

}  // namespace

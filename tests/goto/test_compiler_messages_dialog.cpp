// Tools > Compiler Messages as the user meets it: a pasted compile log lists the
// places its messages name, Enter on one selects that block's opening line, and
// F4 / Shift+F4 walk the list from the map's window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "GoToDriver.h"
#include "platform/editor/CRichEditCtrl.h"
#include "res/resource.h"
#include "tests/common/ModalDriver.h"

namespace {

using goto_test::Control;
using goto_test::MapSession;
using goto_test::Route;

// 0-based lines as the rows below count them.
constexpr const char kMap[] =
    "// fixture\n"                    // 0
    "{\n"                             // 1  entity 0
    "\"classname\" \"worldspawn\"\n"  // 2
    "{\n"                             // 3  brush 0-0
    "( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) FLOOR 0 0 0 1 1\n"
    "}\n"
    "  { // the second brush\n"  // 6  brush 0-1
    "  ( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) FLOOR 0 0 0 1 1\n"
    "  ( 0 0 0 ) ( 1 0 0 ) ( 0 1 0 ) FLOOR 0 0 0 1 1\n"  // 8
    "  }\n"
    "}\n"
    "{ // the player\n"                      // 11 entity 1
    "\"classname\" \"info_player_start\"\n"  // 12
    "\"origin\" \"-88 -64 120\"\n"           // 13
    "}\n"
    "{ // the door\n"  // 15 entity 2
    "\"classname\" \"func_door\"\n"
    "{ // the door's brush\n"  // 17 brush 2-0
    "( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) DOOR 0 0 0 1 1\n"
    "}\n"
    "}\n";

// Messages as q3map2 and qbsp write them; the shader's line, the missing entity
// and the progress line name nothing in the map.
constexpr const char kLog[] =
    "[ 12%] ParseShaderFile(): scripts/base.shader, line 12: unknown token\n"
    "Entity 2 (func_door), Brush 0: origin brush detected\n"
    "Entity 7 (light) has no origin\n"
    "WARNING: fixture.map[line 9]: Brush with duplicate plane\n"
    "[ 45%]  Reached occupant \"info_player_start\" at (-88.000000 -64.000000 120.000000)\n"
    "Entity 0, Brush 1: duplicate plane\n";

const std::vector<std::string> kListed = {
    "Entity 2, Brush 0, line 18: Entity 2 (func_door), Brush 0: origin brush detected",
    "Entity 0, Brush 1, line 9: WARNING: fixture.map[line 9]: Brush with duplicate plane",
    "Entity 1, line 12: Reached occupant \"info_player_start\" at (-88.000000 -64.000000 120.000000)",
    "Entity 0, Brush 1, line 7: Entity 0, Brush 1: duplicate plane",
};

class CompilerMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("fixture.map"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kMap);
    file.close();
    m_map = std::make_unique<MapSession>(MapSession::FromFile{path.toStdString()});
    ASSERT_TRUE(m_map->Ready());
  }

  // Opens the dialog by its key, pastes the log when given one, moves down the
  // list `down` times and presses Enter on the message; returns what the list showed.
  std::vector<std::string> PasteAndGo(const char* log, int down) {
    std::vector<std::string> listed;
    testing_support::OnNextModal([&](QWidget* dlg) {
      if (log) goto_test::PasteInto(Control(dlg, IDC_LOG), QString::fromUtf8(log));
      auto* list = qobject_cast<QListWidget*>(Control(dlg, IDC_MESSAGES));
      ASSERT_NE(list, nullptr);
      for (int i = 0; i < list->count(); ++i) listed.push_back(list->item(i)->text().toStdString());
      list->setFocus(Qt::TabFocusReason);
      for (int i = 0; i < down; ++i) QTest::keyClick(list, Qt::Key_Down);
      goto_test::PressEnter(dlg);
    });
    m_map->Run(ID_TOOLS_COMPILERMESSAGES, Route::Key);
    return listed;
  }

  // The line the selection covers, checked to be exactly one whole line without its end.
  int SelectedLine() const {
    CRichEditCtrl& edit = m_map->Edit();
    const int line = edit.LineFromChar(m_map->SelStart());
    EXPECT_EQ(m_map->SelStart(), edit.LineIndex(line));
    EXPECT_EQ(m_map->SelText(), m_map->LineText(line));
    return line;
  }

  void PressInMap(Qt::KeyboardModifiers modifiers) {
    QWidget* editor = m_map->Edit().GetWidget();
    editor->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(editor, Qt::Key_F4, modifiers);
  }

  QTemporaryDir m_dir;
  std::unique_ptr<MapSession> m_map;
};

TEST_F(CompilerMessages, EnterOnAMessageSelectsItsBlocksOpeningLine) {
  EXPECT_EQ(PasteAndGo(kLog, 3), kListed);
  EXPECT_EQ(SelectedLine(), 6);
  EXPECT_EQ(m_map->SelText(), "  { // the second brush");
  EXPECT_TRUE(m_map->Boxes().empty());
}

TEST_F(CompilerMessages, F4AndShiftF4WalkTheListFromTheMap) {
  PasteAndGo(kLog, 0);
  EXPECT_EQ(SelectedLine(), 17);
  // Forward past the end starts again at the first, backward past the first at the last.
  std::vector<int> lines;
  for (int i = 0; i < 4; ++i) {
    PressInMap(Qt::NoModifier);
    lines.push_back(SelectedLine());
  }
  for (int i = 0; i < 3; ++i) {
    PressInMap(Qt::ShiftModifier);
    lines.push_back(SelectedLine());
  }
  EXPECT_EQ(lines, (std::vector<int>{8, 11, 6, 17, 6, 11, 8}));
}

TEST_F(CompilerMessages, TheLogStaysForTheNextTime) {
  PasteAndGo(kLog, 1);
  EXPECT_EQ(SelectedLine(), 8);
  // Opened again with nothing pasted: the same list, the message gone to current.
  EXPECT_EQ(PasteAndGo(nullptr, 1), kListed);
  EXPECT_EQ(SelectedLine(), 11);
  // A log without places leaves nothing to go to: Enter keeps the dialog open until Close.
  bool stayed = false;
  testing_support::OnNextModal([&](QWidget* dlg) {
    goto_test::PasteInto(Control(dlg, IDC_LOG), QStringLiteral("compile finished\n"));
    Control(dlg, IDC_MESSAGES)->setFocus(Qt::TabFocusReason);
    goto_test::PressEnter(dlg);
    stayed = dlg->isVisible();
    QTest::keyClick(dlg, Qt::Key_Escape);
  });
  m_map->Run(ID_TOOLS_COMPILERMESSAGES, Route::Command);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(SelectedLine(), 11);
}

TEST_F(CompilerMessages, F4InTheDialogShowsEachPlaceAndTheMapGoesOnFromThere) {
  std::vector<int> lines;
  bool stayed = true;
  testing_support::OnNextModal([&](QWidget* dlg) {
    goto_test::PasteInto(Control(dlg, IDC_LOG), QString::fromUtf8(kLog));
    QWidget* list = Control(dlg, IDC_MESSAGES);
    list->setFocus(Qt::TabFocusReason);
    for (Qt::KeyboardModifiers mods : {Qt::NoModifier, Qt::ShiftModifier, Qt::ShiftModifier}) {
      QTest::keyClick(list, Qt::Key_F4, mods);
      lines.push_back(SelectedLine());
    }
    stayed = stayed && dlg->isVisible();
    QTest::keyClick(dlg, Qt::Key_Escape);
  });
  m_map->Run(ID_TOOLS_COMPILERMESSAGES, Route::Command);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(lines, (std::vector<int>{8, 17, 6}));
  // Closed on the last message: F4 in the map starts again at the first.
  PressInMap(Qt::NoModifier);
  EXPECT_EQ(SelectedLine(), 17);
}

TEST_F(CompilerMessages, OpenLogReadsALogFile) {
  const QString logPath = QDir(m_dir.path()).filePath(QStringLiteral("compile.log"));
  QFile log(logPath);
  ASSERT_TRUE(log.open(QIODevice::WriteOnly));
  log.write(kLog);
  log.close();
  std::vector<std::string> listed;
  testing_support::OnNextModal([&](QWidget* dlg) {
    testing_support::OnNextModal([&](QWidget* w) {
      auto* files = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(files, nullptr);
      auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      files->setDirectory(m_dir.path());
      name->setText(QStringLiteral("compile.log"));
      files->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Open)->click();
    });
    qobject_cast<QAbstractButton*>(Control(dlg, IDC_OPENLOG))->click();
    auto* list = qobject_cast<QListWidget*>(Control(dlg, IDC_MESSAGES));
    for (int i = 0; i < list->count(); ++i) listed.push_back(list->item(i)->text().toStdString());
    QTest::keyClick(dlg, Qt::Key_Escape);
  });
  m_map->Run(ID_TOOLS_COMPILERMESSAGES, Route::Command);
  EXPECT_EQ(listed, kListed);
  EXPECT_TRUE(m_map->Boxes().empty());
}

}  // namespace

// The Go To dialogs as the user meets them: fresh values, the brush edit that follows
// the check box, refused numbers and cancelling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <ostream>

#include "GoToDriver.h"
#include "platform/editor/CRichEditCtrl.h"
#include "res/resource.h"
#include "tests/common/ModalDriver.h"

namespace {

using goto_test::Control;
using goto_test::MapSession;
using goto_test::Route;

// Leaves the Ready check to the callers, because ASSERT macros work only in functions that return
// void. A map that did not open is returned without numbering.
std::unique_ptr<MapSession> NumberedMap() {
  auto map = std::make_unique<MapSession>(goto_test::Crlf(goto_test::kTwoEntityMap));
  if (map->Ready()) map->NumberBrushes();
  return map;
}

// Gives a marker text when the control is absent or not a line edit, so a comparison fails
// readably instead of through a null pointer.
QString EditText(QWidget* dlg, int id) {
  auto* e = qobject_cast<QLineEdit*>(Control(dlg, id));
  return e ? e->text() : QStringLiteral("<missing>");
}

TEST(GoToDialogs, OpenWithZeroEveryTime) {
  auto map = NumberedMap();
  ASSERT_TRUE(map->Ready());
  for (int use = 0; use < 2; ++use) {
    goto_test::OpenState brush = goto_test::RunGoToBrush(*map, {"0", true, "1"}, Route::Command);
    ASSERT_TRUE(brush.seen);
    EXPECT_EQ(brush.editTexts, (std::vector<std::string>{"0", "0"})) << "use " << use;
    EXPECT_FALSE(brush.boxChecked);
    EXPECT_FALSE(brush.brushEnabled);
    EXPECT_EQ(brush.focus, "ctl1");

    goto_test::OpenState line = goto_test::RunGoToLine(*map, "3", false, Route::Key);
    ASSERT_TRUE(line.seen);
    EXPECT_EQ(line.editTexts, std::vector<std::string>{"0"}) << "use " << use;
    EXPECT_EQ(line.focus, "ctl1");
  }
  // Both dialogs accepted their entries in both rounds without a message.
  EXPECT_TRUE(map->Boxes().empty());
}

// Toggles the box three times and records the brush field after each step; the closing Enter shows
// that the kept text is also the one used.
TEST(GoToDialogs, BrushEditFollowsTheBoxAndKeepsItsText) {
  auto map = NumberedMap();
  ASSERT_TRUE(map->Ready());
  struct Step {
    bool enabled;
    QString text;
  };
  std::vector<Step> steps;
  testing_support::OnNextModal([&steps](QWidget* dlg) {
    QWidget* box = Control(dlg, IDC_ANDBRUSH);
    QWidget* brush = Control(dlg, IDC_BRUSH);
    // Steps in order: box checked, box cleared after typing "1", "9" typed while disabled, box
    // checked again.
    auto record = [&] { steps.push_back({brush->isEnabled(), EditText(dlg, IDC_BRUSH)}); };
    QTest::keyClick(box, Qt::Key_Space);
    record();
    goto_test::TypeInto(brush, "1");
    QTest::keyClick(box, Qt::Key_Space);
    record();
    QTest::keyClicks(brush, "9");  // a disabled edit takes no keys
    record();
    QTest::keyClick(box, Qt::Key_Space);
    record();
    goto_test::PressEnter(dlg);
  });
  map->Run(ID_TOOLS_GOTOBRUSH, Route::Command);
  // Guards the indexing below; the list is empty if the dialog never opened.
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_TRUE(steps[0].enabled);
  EXPECT_FALSE(steps[1].enabled);
  EXPECT_EQ(steps[1].text, "1");
  EXPECT_FALSE(steps[2].enabled);
  EXPECT_EQ(steps[2].text, "1");
  EXPECT_TRUE(steps[3].enabled);
  EXPECT_EQ(steps[3].text, "1");
  // The entity field was not touched, so its opening 0 and the kept 1 make up Brush 0-1.
  EXPECT_EQ(map->SelText(), "// [QZ] Brush 0-1");
}

// A number that is not a whole number keeps the dialog open with the standard message,
// whichever field holds it; the brush field counts even while it is disabled.
struct RefusedCase {
  const char* name;
  unsigned int command;
  int field;
  const char* pasted;
  // Clears the box once the text is in, so that Enter meets a bad brush number in a disabled
  // field.
  bool clearBoxAfter;
};
// The case by its name in test output, not as the bytes of the record.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// 2147483648 is one more than a signed 32-bit integer holds. "1-" and "12 34" begin with a valid
// number but are refused as a whole, not cut down to 1 or 12.
const RefusedCase kRefusedCases[] = {
    {"EntityWithTrailingMinus", ID_TOOLS_GOTOBRUSH, IDC_ENTITY, "1-", false},
    {"EmptyEntity", ID_TOOLS_GOTOBRUSH, IDC_ENTITY, "", false},
    {"EntityTooLarge", ID_TOOLS_GOTOBRUSH, IDC_ENTITY, "2147483648", false},
    {"BrushLetters", ID_TOOLS_GOTOBRUSH, IDC_BRUSH, "x", false},
    {"DisabledBrushLetters", ID_TOOLS_GOTOBRUSH, IDC_BRUSH, "x", true},
    {"LineWords", ID_TOOLS_GOTOLINE, IDC_LINE, "abc", false},
    {"LineTwoNumbers", ID_TOOLS_GOTOLINE, IDC_LINE, "12 34", false},
    {"LineTooLarge", ID_TOOLS_GOTOLINE, IDC_LINE, "99999999999", false},
};

class GoToDialogsRefuse : public ::testing::TestWithParam<RefusedCase> {};

// Enter must leave the dialog open and the map as it was, with one message box as the only effect.
TEST_P(GoToDialogsRefuse, KeepsTheDialogOpenWithTheMessage) {
  const RefusedCase& c = GetParam();
  auto map = NumberedMap();
  ASSERT_TRUE(map->Ready());
  map->Edit().SetSel(2, 4);
  map->App().TakeStatusTexts();
  bool openAfterOk = false;
  bool fieldFocused = false;
  testing_support::OnNextModal([&](QWidget* dlg) {
    QWidget* box = Control(dlg, IDC_ANDBRUSH);
    // The brush field starts disabled and must be enabled before it can take the text. The box is
    // pressed only in rows for the brush dialog; a row for the line dialog must leave
    // clearBoxAfter false.
    if (c.field == IDC_BRUSH) QTest::keyClick(box, Qt::Key_Space);
    goto_test::PasteInto(Control(dlg, c.field), c.pasted);
    if (c.clearBoxAfter) QTest::keyClick(box, Qt::Key_Space);
    goto_test::PressEnter(dlg);
    // Read inside the handler, while the dialog is still up. It stays false if no dialog appeared,
    // so the check below covers that too.
    openAfterOk = dlg->isVisible();
    fieldFocused = dlg->focusWidget() == Control(dlg, c.field);
    // The refused dialog is still open and has to be dismissed for Run to return.
    QTest::keyClick(dlg, Qt::Key_Escape);
  });
  map->Run(c.command, Route::Command);
  EXPECT_TRUE(openAfterOk);
  // A disabled widget cannot take the keyboard focus, so the row that clears the box is left out
  // of this check.
  if (!c.clearBoxAfter) {
    EXPECT_TRUE(fieldFocused);
  }
  ASSERT_EQ(map->Boxes().size(), 1u);
  EXPECT_EQ(map->Boxes()[0].text, "Please enter an integer.");
  // An empty list means that the search never began.
  EXPECT_TRUE(map->App().TakeStatusTexts().empty());
  EXPECT_EQ(map->SelStart(), 2);
  EXPECT_EQ(map->SelEnd(), 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoToDialogsRefuse, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Cancelling in any way changes nothing, whatever was typed.
enum class Dismiss { CancelButton, EnterOnCancel, Escape, CloseBox };

// The command picks the dialog, field is the edit typed into before leaving, and how is the way
// out.
struct CancelCase {
  const char* name;
  unsigned int command;
  int field;
  Dismiss how;
};
// The case by its name in test output, not as the bytes of the record.
void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

// Each of the four ways out is tried on both dialogs; a new Dismiss value needs a row for each and
// a branch in the switch below.
const CancelCase kCancelCases[] = {
    {"BrushCancelButton", ID_TOOLS_GOTOBRUSH, IDC_ENTITY, Dismiss::CancelButton},
    {"BrushEnterOnCancel", ID_TOOLS_GOTOBRUSH, IDC_ENTITY, Dismiss::EnterOnCancel},
    {"BrushEscape", ID_TOOLS_GOTOBRUSH, IDC_ENTITY, Dismiss::Escape},
    {"BrushCloseBox", ID_TOOLS_GOTOBRUSH, IDC_ENTITY, Dismiss::CloseBox},
    {"LineCancelButton", ID_TOOLS_GOTOLINE, IDC_LINE, Dismiss::CancelButton},
    {"LineEnterOnCancel", ID_TOOLS_GOTOLINE, IDC_LINE, Dismiss::EnterOnCancel},
    {"LineEscape", ID_TOOLS_GOTOLINE, IDC_LINE, Dismiss::Escape},
    {"LineCloseBox", ID_TOOLS_GOTOLINE, IDC_LINE, Dismiss::CloseBox},
};

class GoToDialogsCancel : public ::testing::TestWithParam<CancelCase> {};

// Takes selection, text and status before the dialog opens and expects all of them back
// afterwards, with no message box and no status text in between.
TEST_P(GoToDialogsCancel, ChangesNothing) {
  const CancelCase& c = GetParam();
  auto map = NumberedMap();
  ASSERT_TRUE(map->Ready());
  map->Edit().SetSel(5, 9);
  const std::string before = map->Text();
  const std::string statusBefore = map->App().StatusText();
  map->App().TakeStatusTexts();
  testing_support::OnNextModal([&](QWidget* dlg) {
    // A valid number, so a dialog that took the dismissal for OK would search or move and be
    // noticed.
    goto_test::TypeInto(Control(dlg, c.field), "1");
    switch (c.how) {
      case Dismiss::CancelButton: QTest::mouseClick(Control(dlg, IDCANCEL), Qt::LeftButton); break;
      case Dismiss::EnterOnCancel:
        // Return is sent to Cancel while it has the focus, where it must cancel and not act as OK.
        Control(dlg, IDCANCEL)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Control(dlg, IDCANCEL), Qt::Key_Return);
        break;
      case Dismiss::Escape: QTest::keyClick(dlg, Qt::Key_Escape); break;
      case Dismiss::CloseBox: dlg->close(); break;
    }
  });
  map->Run(c.command, Route::Key);
  EXPECT_TRUE(map->Boxes().empty());
  EXPECT_TRUE(map->App().TakeStatusTexts().empty());
  // Compared with the earlier text and not with an empty one, since numbering ran before.
  EXPECT_EQ(map->App().StatusText(), statusBefore);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(map->SelStart(), 5);
  EXPECT_EQ(map->SelEnd(), 9);
  EXPECT_EQ(map->Text(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoToDialogsCancel, ::testing::ValuesIn(kCancelCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

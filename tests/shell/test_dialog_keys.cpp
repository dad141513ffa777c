// Keys in dialogs: arrow keys move between the buttons of a group, Enter presses the
// focused button and the default button only from other controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "AppFixture.h"
#include "ModalDriver.h"
#include "app/GlyndoraApp.h"
#include "frame/GlyndoraView.h"
#include "platform/base/StdIds.h"
#include "platform/editor/CRichEditCtrl.h"
#include "res/resource.h"

using testing_support::AppFixture;
using testing_support::OnNextModal;

namespace {

// Dialog controls are named after their numeric id, so id 4 is looked up as "ctl4"; the result is
// null when the dialog has no such child.
QWidget* Ctl(QWidget* dlg, int id) { return dlg->findChild<QWidget*>(QStringLiteral("ctl%1").arg(id)); }

// The focus is set before the key goes out, because which button Enter presses depends on where
// the focus is.
void PressEnterOn(QWidget* w) {
  w->setFocus(Qt::TabFocusReason);
  QTest::keyClick(w, Qt::Key_Return);
}

}  // namespace

TEST(DialogKeys, ArrowKeysReachTheButtonWithoutATabStop) {
  AppFixture fx;
  std::vector<std::string> path;
  // The handler has to be in place before the Send below, which opens the dialog and comes back
  // only once the handler has closed it.
  OnNextModal([&](QWidget* w) {
    auto* dlg = static_cast<QDialog*>(w);
    auto* fg = dlg->findChild<QPushButton*>("ctl4");
    auto* bg = dlg->findChild<QPushButton*>("ctl5");
    ASSERT_TRUE(fg && bg);
    fg->setFocus();
    QTest::keyClick(fg, Qt::Key_Down);
    path.push_back(dlg->focusWidget()->objectName().toStdString());
    // Each key goes to the button that the key before it moved the focus to, here from ctl4 to
    // ctl5.
    QTest::keyClick(bg, Qt::Key_Down);  // wraps round the group
    path.push_back(dlg->focusWidget()->objectName().toStdString());
    QTest::keyClick(fg, Qt::Key_Up);
    path.push_back(dlg->focusWidget()->objectName().toStdString());
    dlg->reject();
  });
  fx.Send(ID_TOOLS_OPTIONS);
  EXPECT_EQ(path, (std::vector<std::string>{"ctl5", "ctl4", "ctl5"}));
}

// A typed directory, then Enter with the focus on one control of Options.
TEST(DialogKeys, EnterInOptionsPressesTheFocusedButton) {
  struct Case {
    const char* name;
    int focus;
    bool kept;          // the typed directory reaches the settings
    bool opensFontBox;  // Enter opened the font dialog and Options stayed open
  } cases[] = {
      {"Cancel", IDCANCEL, false, false},
      {"Ok", IDOK, true, false},
      {"DirectoryEdit", IDC_DEFMAPDIR, true, false},
      {"FontButton", IDC_CHOOSEFONT, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppFixture fx;
    bool fontBoxShown = false, stayedOpen = false;
    OnNextModal([&](QWidget* dlg) {
      auto* edit = qobject_cast<QLineEdit*>(Ctl(dlg, IDC_DEFMAPDIR));
      ASSERT_NE(edit, nullptr);
      edit->setText(QStringLiteral("/srv/typed"));
      // The inner handler is set before Enter and only in the font case, so that no other case
      // leaves one waiting for a dialog.
      if (c.opensFontBox)
        OnNextModal([&](QWidget* font) {
          fontBoxShown = true;
          static_cast<QDialog*>(font)->reject();
        });
      PressEnterOn(Ctl(dlg, c.focus));
      // Cancel, OK and Enter in the edit have already closed Options here. Only the font case
      // still needs the reject, which also drops the typed directory, hence its kept is false.
      stayedOpen = dlg->isVisible();
      if (stayedOpen) static_cast<QDialog*>(dlg)->reject();
    });
    fx.Send(ID_TOOLS_OPTIONS);
    EXPECT_EQ(fx.App().GetSettings()->GetDefMapDir() == "/srv/typed", c.kept);
    EXPECT_EQ(fontBoxShown, c.opensFontBox);
    EXPECT_EQ(stayedOpen, c.opensFontBox);
  }
}

TEST(DialogKeys, EnterOnReplaceAllReplacesEverything) {
  AppFixture fx;
  ASSERT_TRUE(fx.Send(ID_FILE_NEW));
  CRichEditCtrl& edit = fx.ActiveView()->GetRichEditCtrl();
  edit.StreamInBytes("cat dog cat\r\n");
  // An empty selection at the start, so no text is selected when the dialog opens.
  edit.SetSel(0, 0);
  OnNextModal([&](QWidget* dlg) {
    dlg->findChild<QLineEdit*>("findWhat")->setText(QStringLiteral("cat"));
    dlg->findChild<QLineEdit*>("replaceWith")->setText(QStringLiteral("owl"));
    // Enter must act as a press of Replace All itself; both "cat"s change in one go and "dog"
    // between them stays.
    PressEnterOn(dlg->findChild<QPushButton*>("replaceAll"));
    static_cast<QDialog*>(dlg)->reject();
  });
  fx.Send(ID_EDIT_REPLACE);
  EXPECT_EQ(edit.StreamOutBytes(), "owl dog owl\r\n");
}

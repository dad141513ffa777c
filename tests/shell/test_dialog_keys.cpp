// Arrow keys move between the buttons of a group in a dialog built from a template.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QTest>

#include "AppFixture.h"
#include "ModalDriver.h"
#include "res/resource.h"

using testing_support::AppFixture;
using testing_support::OnNextModal;

TEST(DialogKeys, ArrowKeysReachTheButtonWithoutATabStop) {
  AppFixture fx;
  std::vector<std::string> path;
  OnNextModal([&](QWidget* w) {
    auto* dlg = static_cast<QDialog*>(w);
    auto* fg = dlg->findChild<QPushButton*>("ctl4");
    auto* bg = dlg->findChild<QPushButton*>("ctl5");
    ASSERT_TRUE(fg && bg);
    fg->setFocus();
    QTest::keyClick(fg, Qt::Key_Down);
    path.push_back(dlg->focusWidget()->objectName().toStdString());
    QTest::keyClick(bg, Qt::Key_Down);  // wraps round the group
    path.push_back(dlg->focusWidget()->objectName().toStdString());
    QTest::keyClick(fg, Qt::Key_Up);
    path.push_back(dlg->focusWidget()->objectName().toStdString());
    dlg->reject();
  });
  fx.Send(ID_TOOLS_OPTIONS);
  EXPECT_EQ(path, (std::vector<std::string>{"ctl5", "ctl4", "ctl5"}));
}

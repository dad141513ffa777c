// The map windows as desktop users handle them: their keys, Cascade, the Window menu's list,
// the system menu of a window and of a minimised one, and the main window on a small screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <set>

#include "AppFixture.h"
#include "ModalDriver.h"
#include "app/GlyndoraApp.h"
#include "frame/GlyndoraView.h"
#include "frame/MainFrm.h"
#include "platform/app/RecentFileList.h"
#include "platform/base/StdIds.h"
#include "platform/editor/CRichEditCtrl.h"
#include "platform/frames/CMDIChildWnd.h"
#include "res/resource.h"

using testing_support::AppFixture;
using testing_support::OnNextModal;
using testing_support::WaitFor;

namespace {

// Call this only while a map window is active, since the result of MDIGetActive is used at once.
QMdiSubWindow* ActiveSub(AppFixture& fx) { return fx.Frame()->MDIGetActive()->GetSubWindow(); }

std::string ActiveTitle(AppFixture& fx) { return ActiveSub(fx)->windowTitle().toStdString(); }

// Returns void because ASSERT_TRUE needs that; a failed assertion leaves this helper, not the test
// that called it. The events are run so that the new windows are settled before a test looks at
// them.
void OpenNew(AppFixture& fx, int count) {
  for (int i = 0; i < count; ++i) ASSERT_TRUE(fx.Send(ID_FILE_NEW));
  QApplication::processEvents();
}

// Looked up again for each key, because the active view changes as the keys walk from window to
// window.
QWidget* Editor(AppFixture& fx) { return fx.ActiveView()->GetRichEditCtrl().GetWidget(); }

// The Window menu as it drops down: its entries after the four commands.
QMenu* WindowMenu(AppFixture& fx) {
  for (QAction* a : fx.MainWidget()->findChild<QMenuBar*>()->actions())
    if (a->text() == QStringLiteral("&Window")) return a->menu();
  return nullptr;
}

std::vector<QAction*> WindowEntries(AppFixture& fx) {
  QMenu* menu = WindowMenu(fx);
  // The menu never drops down in the test, so the signal that brings its entries up to date is
  // sent by hand.
  emit menu->aboutToShow();
  std::vector<QAction*> out;
  bool after = false;
  for (QAction* a : menu->actions()) {
    // The first separator ends the fixed commands; this and any later separator are left out of
    // the result.
    if (a->isSeparator())
      after = true;
    else if (after)
      out.push_back(a);
  }
  return out;
}

}  // namespace

TEST(MapWindows, MdiKeysCloseAndWalkTheWindowsAndOpenTheSystemMenu) {
  AppFixture fx;
  OpenNew(fx, 3);
  ASSERT_EQ(ActiveTitle(fx), "Map3");
  // With Map3 active the walk wraps round to Map1, and with Shift it goes back to Map3.
  QTest::keyClick(Editor(fx), Qt::Key_F6, Qt::ControlModifier);
  EXPECT_EQ(ActiveTitle(fx), "Map1");
  QTest::keyClick(Editor(fx), Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(ActiveTitle(fx), "Map3");

  QMenu* systemMenu = ActiveSub(fx)->systemMenu();
  ASSERT_NE(systemMenu, nullptr);
  for (QAction* a : systemMenu->actions()) {
    // The text is looked up through Qt's own translation, so the entry is found in whatever
    // language Qt shows it.
    if (a->text() == QMdiSubWindow::tr("&Close")) {
      EXPECT_EQ(a->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
    }
  }
  QTest::keyClick(Editor(fx), Qt::Key_Minus, Qt::AltModifier);
  // The menu need not be up when keyClick returns, so the test waits for it, at most two seconds.
  EXPECT_TRUE(WaitFor([&] { return systemMenu->isVisible(); }, 2000)) << "Alt+- opened no system menu";
  systemMenu->hide();

  // Ctrl+F4 on a changed map asks as its close box does; Cancel keeps it.
  fx.ActiveView()->GetRichEditCtrl().ReplaceSel("x");
  std::string asked;
  OnNextModal([&](QWidget* box) {
    if (auto* mb = qobject_cast<QMessageBox*>(box)) asked = mb->text().toStdString();
    static_cast<QMessageBox*>(box)->done(QMessageBox::Cancel);
  });
  QTest::keyClick(Editor(fx), Qt::Key_F4, Qt::ControlModifier);
  EXPECT_NE(asked.find("Map3"), std::string::npos) << asked;
  EXPECT_EQ(fx.OpenDocumentCount(), 3);
  // With the modified flag cleared the same key closes the map without asking, so no handler is
  // set for a box this time.
  fx.ActiveView()->GetRichEditCtrl().SetModify(FALSE);
  QTest::keyClick(Editor(fx), Qt::Key_F4, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(fx.OpenDocumentCount(), 2);
}

TEST(MapWindows, AClickOnAMinimisedWindowOpensItsSystemMenu) {
  AppFixture fx;
  OpenNew(fx, 2);
  QMdiSubWindow* sub = ActiveSub(fx);
  sub->showMinimized();
  QApplication::processEvents();
  ASSERT_TRUE(sub->isMinimized());
  // A minimised window is little more than its title bar; the click lands near its left end, half
  // way down.
  QTest::mouseClick(sub, Qt::LeftButton, {}, QPoint(12, sub->height() / 2));
  EXPECT_TRUE(WaitFor([&] { return sub->systemMenu()->isVisible(); }, 2000));
  sub->systemMenu()->hide();
}

TEST(MapWindows, CascadeGivesEachWindowMostOfTheArea) {
  // A few windows and many: with twelve, stepping down and right must still keep each one inside
  // the area.
  for (int count : {3, 12}) {
    SCOPED_TRACE(count);
    AppFixture fx;
    // A fixed size, so the area to fill doesn't depend on the size the program starts with.
    fx.MainWidget()->resize(1000, 760);
    OpenNew(fx, count);
    ASSERT_TRUE(fx.Send(ID_WINDOW_CASCADE));
    QApplication::processEvents();
    const QSize area = fx.Frame()->GetMdiArea()->viewport()->size();
    std::set<int> tops;
    for (QMdiSubWindow* sub : fx.Frame()->GetMdiArea()->subWindowList()) {
      // Two thirds in whole pixels: an area 900 wide asks for windows at least 600 wide.
      EXPECT_GE(sub->width(), area.width() * 2 / 3);
      EXPECT_GE(sub->height(), area.height() * 2 / 3);
      // QRect's right is left plus width minus one, so a window that just touches the edge of a
      // 900 wide area has 899 here.
      EXPECT_LE(sub->geometry().right(), area.width());
      EXPECT_LE(sub->geometry().bottom(), area.height());
      // Equal heights fall together in the set, so more than one entry shows that the windows are
      // stepped.
      tops.insert(sub->y());
    }
    EXPECT_GT(tops.size(), 1u) << "the windows lie on one another";
    // The active window is on top, at the place furthest down.
    EXPECT_EQ(fx.Frame()->GetMdiArea()->subWindowList(QMdiArea::StackingOrder).last(), ActiveSub(fx));
  }
}

TEST(MapWindows, WindowMenuListsNineWindowsThenMoreWindows) {
  AppFixture fx;
  OpenNew(fx, 11);
  std::vector<QAction*> entries = WindowEntries(fx);
  ASSERT_EQ(entries.size(), 10u);
  // The active Map11 takes the ninth place; only its entry has room for a check mark.
  for (int i = 0; i < 9; ++i) {
    // The entries run from "&1 Map1" to "&8 Map8", then "&9 Map11"; Map9 and Map10 can be reached
    // only through the dialog.
    const std::string name = i < 8 ? "Map" + std::to_string(i + 1) : "Map11";
    EXPECT_EQ(entries[static_cast<std::size_t>(i)]->text().toStdString(), "&" + std::to_string(i + 1) + " " + name);
    EXPECT_EQ(entries[static_cast<std::size_t>(i)]->isCheckable(), i == 8) << i;
  }
  EXPECT_TRUE(entries[8]->isChecked());
  EXPECT_EQ(entries[9]->text().toStdString(), "&More Windows...");

  OnNextModal([&](QWidget* w) {
    auto* list = w->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), "Select Window");
    EXPECT_EQ(list->count(), 11);
    // Rows count from 0: row 10 is the active Map11, and row 9, chosen next, is Map10.
    EXPECT_EQ(list->currentRow(), 10);
    list->setCurrentRow(9);
    static_cast<QDialog*>(w)->accept();
  });
  entries[9]->trigger();
  EXPECT_EQ(ActiveTitle(fx), "Map10");
}

TEST(MapWindows, MainWindowFitsTheScreensFreeArea) {
  AppFixture fx;
  QScreen* screen = fx.MainWidget()->screen();
  ASSERT_NE(screen, nullptr);
  const QRect free = screen->availableGeometry();
  // The size is compared without the window's frame, but the corner checked below includes it.
  EXPECT_LE(fx.MainWidget()->width(), free.width());
  EXPECT_LE(fx.MainWidget()->height(), free.height());
  EXPECT_TRUE(free.contains(fx.MainWidget()->frameGeometry().topLeft()));
}

// A path as the menu shows it: with backslashes on Windows.
static std::string Shown(std::string path) {
#ifdef _WIN32
  for (char& c : path)
    if (c == '/') c = '\\';
#endif
  return path;
}

TEST(MapWindows, RecentFileNamesAreShortenedInTheMenuOnly) {
  const std::string folder = "/" + std::string(200, 'f') + "/inner";
  const std::string path = folder + "/e1m1.map";
  CRecentFileList list("Recent File List", "File%d", 4);
  // Add puts the newest path first, so the long path moves to index 1 when the short one is added.
  list.Add(path);
  list.Add("/maps/short.map");
  EXPECT_EQ(list.GetDisplayName(0), "&1 " + Shown("/maps/short.map"));
  // The long folder gives way to "...", while the last folder and the file name stay readable.
  EXPECT_EQ(list.GetDisplayName(1), "&2 " + Shown("/.../inner/e1m1.map"));
  // The list itself keeps the full path, which is needed to find the file again.
  EXPECT_EQ(list[1], path);
  list.Add("/a/" + std::string(40, 'n') + ".map");
  // Here the name alone has 44 characters. The folder is dropped altogether, but the file name is
  // never cut.
  EXPECT_EQ(list.GetDisplayName(0), "&1 " + std::string(40, 'n') + ".map");
}

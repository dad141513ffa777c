// The main window's caption names the active map once, in every state of the map window,
// and an idle program sets no caption that has not changed.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QWindow>
#include <fstream>

#include "AppFixture.h"
#include "ModalDriver.h"
#include "app/GlyndoraApp.h"
#include "frame/MainFrm.h"
#include "platform/base/StdIds.h"
#include "platform/frames/CMDIChildWnd.h"
#include "res/resource.h"

using testing_support::AppFixture;

namespace {

// Counts the caption changes of one widget.
class TitleChanges : public QObject {
 public:
  explicit TitleChanges(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::WindowTitleChange) ++count;
    return false;
  }
  int count = 0;
};

void Idle(AppFixture& fx, int times) {
  for (int i = 0; i < times; ++i) {
    fx.Frame()->OnIdleUpdateCmdUI();
    QApplication::processEvents();
  }
}

}  // namespace

TEST(Caption, NamesTheActiveMapOnceInEveryWindowStateAndStaysPutWhenIdle) {
  enum class State { Normal, Maximised, Minimised };
  for (State state : {State::Normal, State::Maximised, State::Minimised}) {
    SCOPED_TRACE(static_cast<int>(state));
    AppFixture fx;
    ASSERT_TRUE(fx.Send(ID_FILE_NEW));
    QMdiSubWindow* sub = fx.Frame()->MDIGetActive()->GetSubWindow();
    if (state == State::Maximised) sub->showMaximized();
    if (state == State::Minimised) sub->showMinimized();
    Idle(fx, 3);
    EXPECT_EQ(fx.MainWidget()->windowTitle().toStdString(), "Glyndora for Windows - Map1");

    ASSERT_TRUE(fx.Send(ID_FILE_NEW));
    if (state == State::Maximised) fx.Frame()->MDIGetActive()->GetSubWindow()->showMaximized();
    Idle(fx, 3);
    EXPECT_EQ(fx.MainWidget()->windowTitle().toStdString(), "Glyndora for Windows - Map2");

    TitleChanges changes(fx.MainWidget());
    Idle(fx, 10);
    EXPECT_EQ(changes.count, 0) << "the caption was set again while nothing changed";
  }
}

// While the message about a map that cannot be opened is up, nothing of that map shows:
// the caption, the toolbar and the commands are as they were before the attempt.
TEST(Caption, AFailedOpenShowsNothingOfTheMapBehindItsMessage) {
  for (bool mapOpenBefore : {false, true}) {
    SCOPED_TRACE(mapOpenBefore ? "a map open before" : "no map before");
    AppFixture fx;
    if (mapOpenBefore) {
      ASSERT_TRUE(fx.Send(ID_FILE_NEW));
    }
    const std::string caption = fx.MainWidget()->windowTitle().toStdString();
    const bool mapCommands = mapOpenBefore;
    bool seen = false;
    testing_support::OnNextModal([&](QWidget* box) {
      seen = true;
      // The box takes the activation from the main window, as on a desktop (the
      // offscreen platform does not move it by itself).
      QApplication::setActiveWindow(box);
      fx.Frame()->OnIdleUpdateCmdUI();
      EXPECT_EQ(fx.MainWidget()->windowTitle().toStdString(), caption);
      for (UINT id :
           {UINT(ID_FILE_SAVE), UINT(ID_TOOLS_NUMBERBRUSHES), UINT(ID_TOOLS_GOTOBRUSH), UINT(ID_TOOLS_GOTOLINE)}) {
        EXPECT_EQ(fx.IsEnabled(id), mapCommands) << id;
        EXPECT_EQ(fx.Frame()->m_wndToolBar.GetButtonAction(id)->isEnabled(), mapCommands) << id;
      }
      int visibleWindows = 0;
      for (QMdiSubWindow* sub : fx.Frame()->GetMdiArea()->subWindowList())
        if (sub->isVisible()) ++visibleWindows;
      EXPECT_EQ(visibleWindows, mapOpenBefore ? 1 : 0);
      static_cast<QDialog*>(box)->accept();
    });
    EXPECT_EQ(fx.App().OpenDocumentFile("/nonexistent/folder/missing.map"), nullptr);
    EXPECT_TRUE(seen);
    EXPECT_EQ(fx.MainWidget()->windowTitle().toStdString(), caption);
    EXPECT_EQ(fx.OpenDocumentCount(), mapOpenBefore ? 1 : 0);
  }
}

// "[*]" is Qt's place for the modified mark in a caption; in a map's name it is just text,
// shown as it is in the main window's caption, the map window's and the Window menu.
TEST(Caption, ShowsAMapNameHoldingQtsModifiedMarkAsItIs) {
#ifdef _WIN32
  GTEST_SKIP() << "'*' is not allowed in a Windows file name";
#endif
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath(QStringLiteral("a[*]b[*][*]c.map")).toStdString();
  std::ofstream(path) << "{\n}\n";
  AppFixture fx;
  ASSERT_NE(fx.App().OpenDocumentFile(path.c_str()), nullptr);
  Idle(fx, 2);
  const QString name = QStringLiteral("a[*]b[*][*]c.map");
  QWidget* main = fx.MainWidget();
  main->setWindowModified(true);
  ASSERT_NE(main->windowHandle(), nullptr);
  EXPECT_EQ(main->windowHandle()->title(), QStringLiteral("Glyndora for Windows - ") + name);
  QMdiSubWindow* sub = fx.Frame()->MDIGetActive()->GetSubWindow();
  sub->setWindowModified(true);
  sub->showMaximized();
  Idle(fx, 2);
  EXPECT_EQ(main->windowHandle()->title(), QStringLiteral("Glyndora for Windows - ") + name);
  QMenu* windowMenu = nullptr;
  for (QAction* a : main->findChild<QMenuBar*>()->actions())
    if (a->text() == QStringLiteral("&Window")) windowMenu = a->menu();
  ASSERT_NE(windowMenu, nullptr);
  emit windowMenu->aboutToShow();
  QStringList entries;
  for (QAction* a : windowMenu->actions())
    if (a->text().startsWith(QStringLiteral("&1 "))) entries << a->text();
  EXPECT_EQ(entries, QStringList{QStringLiteral("&1 ") + name});
  // The editor is announced by the map window's name, marks and all.
  QAbstractScrollArea* editor = sub->findChild<QAbstractScrollArea*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->accessibleName().contains(name)) << editor->accessibleName().toStdString();
}

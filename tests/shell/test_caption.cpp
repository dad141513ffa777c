// The main window's caption names the active map once, in every state of the map window,
// and an idle program sets no caption that has not changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>

#include "AppFixture.h"
#include "frame/MainFrm.h"
#include "platform/StdIds.h"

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

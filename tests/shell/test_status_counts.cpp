// The status bar's text with counts, made only when it is read or painted: what the pane
// shows and what it gives back are the last text set, whichever way it was set.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "AppFixture.h"
#include "frame/MainFrm.h"

using testing_support::AppFixture;

namespace {

TEST(StatusCounts, ThePaneShowsAndGivesBackTheLastTextSet) {
  AppFixture fx;
  CStatusBar& bar = fx.Frame()->m_wndStatusBar;
  auto* pane = bar.GetWidget()->findChild<QLabel*>(QStringLiteral("MessagePane"));
  ASSERT_NE(pane, nullptr);
  const char* format = "Numbering brushes... %ld/%ld lines";
  // Many counts in a row, faster than the pane repaints: the last one is shown.
  for (long i = 0; i < 1000; ++i) bar.SetPaneText0Counts(format, i, 1000);
  EXPECT_EQ(bar.GetPaneText(0), "Numbering brushes... 999/1000 lines");
  QApplication::processEvents();
  EXPECT_EQ(pane->text(), QStringLiteral("Numbering brushes... 999/1000 lines"));

  // A plain text equal to the counts' text, and counts after a plain text, both take effect.
  bar.SetPaneText0Counts(format, 5, 6);
  bar.SetPaneText0("Numbering brushes... 5/6 lines");
  bar.SetPaneText0("Brush numbering completed");
  QApplication::processEvents();
  EXPECT_EQ(bar.GetPaneText(0), "Brush numbering completed");
  EXPECT_EQ(pane->text(), QStringLiteral("Brush numbering completed"));
  bar.SetPaneText0Counts(format, 1, 2);
  QApplication::processEvents();
  EXPECT_EQ(pane->text(), QStringLiteral("Numbering brushes... 1/2 lines"));
  EXPECT_EQ(bar.GetPaneText(0), "Numbering brushes... 1/2 lines");
}

}  // namespace

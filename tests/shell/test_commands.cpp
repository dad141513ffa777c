// Commands through the real route: enabling, keys, menus, toolbar, bars.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "AppFixture.h"
#include "frame/MainFrm.h"
#include "platform/base/StdIds.h"
#include "platform/frames/CMDIChildWnd.h"
#include "res/resource.h"

using testing_support::AppFixture;

namespace {

// Tests here build a fresh AppFixture, drive the program by command, key click or menu action, and
// read back what the user would see: enabled states, menu texts, bar visibility, the window title
// and the status text. Menu items get their states when aboutToShow is emitted and toolbar buttons
// in OnIdleUpdateCmdUI, so a test triggers the one it needs before reading. MenuTexts flattens a
// menu bar into a list of strings, so that a whole bar can be compared at once.
std::vector<std::string> MenuTexts(QMenuBar* bar) {
  std::vector<std::string> out;
  for (QAction* top : bar->actions()) {
    if (top->menu() == nullptr) {
      // An entry with no menu has nothing to walk, so it leaves only this mark and skips the loop
      // below.
      out.push_back("|");
      continue;
    }
    out.push_back(top->text().toStdString() + ":");
    // Only one level is walked: an item with a submenu adds just its own text. The raw text is
    // kept, with ampersand and tab, so a disabled Cut reads "Cu&t\tCtrl+X (disabled)".
    for (QAction* a : top->menu()->actions())
      out.push_back(a->isSeparator() ? "-" : a->text().toStdString() + (a->isEnabled() ? "" : " (disabled)"));
  }
  return out;
}

}  // namespace

TEST(Commands, ToolbarStatesWithNoMapOpen) {
  AppFixture fx;
  // The buttons take their states from the idle update, so it is run by hand instead of waiting
  // for the program to become idle.
  fx.Frame()->OnIdleUpdateCmdUI();
  // With no map open, New, Open, Options and About stay enabled; the commands that work on a map
  // are off, and so is context help.
  struct Row {
    UINT id;
    bool enabled;
  } rows[] = {
      {ID_FILE_NEW, true},         {ID_FILE_OPEN, true},
      {ID_FILE_SAVE, false},       {ID_FILE_SAVE_AS, false},
      {ID_EDIT_CUT, false},        {ID_EDIT_COPY, false},
      {ID_EDIT_PASTE, false},      {ID_TOOLS_NUMBERBRUSHES, false},
      {ID_TOOLS_GOTOBRUSH, false}, {ID_TOOLS_GOTOLINE, false},
      {ID_TOOLS_OPTIONS, true},    {ID_APP_ABOUT, true},
      {ID_CONTEXT_HELP, false},
  };
  for (const Row& r : rows) {
    QAction* a = fx.Frame()->m_wndToolBar.GetButtonAction(r.id);
    ASSERT_NE(a, nullptr) << r.id;
    EXPECT_EQ(a->isEnabled(), r.enabled) << r.id;
  }
}

TEST(Commands, KeysOfDisabledCommandsDoNothingWithNoMapOpen) {
  AppFixture fx;
  QWidget* w = fx.MainWidget();
  struct Key {
    int key;
    Qt::KeyboardModifiers mods;
  } keys[] = {{Qt::Key_S, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_N, Qt::AltModifier},
              {Qt::Key_G, Qt::AltModifier},     {Qt::Key_L, Qt::AltModifier},     {Qt::Key_F1, Qt::NoModifier},
              {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_F3, Qt::NoModifier}};
  for (const Key& k : keys) {
    QTest::keyClick(w, static_cast<Qt::Key>(k.key), k.mods);
    // Handles whatever the key click queued, so that a late effect shows up in the checks of this
    // key and not of the next.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << k.key;
    EXPECT_EQ(fx.OpenDocumentCount(), 0) << k.key;
  }
  // Checked once after all the keys: none of them may leave another text in the status bar.
  EXPECT_EQ(fx.StatusText(), "For Help, press F1");
}

TEST(Commands, CtrlNCreatesMapsAndMenuFollowsTheActiveWindow) {
  AppFixture fx;
  QTest::keyClick(fx.MainWidget(), Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(fx.OpenDocumentCount(), 1);
  // The menu follows the active window: the map menu while a map is active, the main frame's again
  // once the last one is closed.
  EXPECT_EQ(fx.Frame()->GetActiveMenuID(), IDR_MAPTYPE);
  EXPECT_EQ(fx.MainWidget()->windowTitle().toStdString(), "Glyndora for Windows - Map1");
  EXPECT_TRUE(fx.Send(ID_FILE_NEW));
  EXPECT_EQ(fx.MainWidget()->windowTitle().toStdString(), "Glyndora for Windows - Map2");
  // Close acts on the active map only, so two are needed to go from 2 to 0. The maps are unedited;
  // text typed into one would bring up the save question here.
  EXPECT_TRUE(fx.Send(ID_FILE_CLOSE));
  EXPECT_TRUE(fx.Send(ID_FILE_CLOSE));
  EXPECT_EQ(fx.OpenDocumentCount(), 0);
  EXPECT_EQ(fx.Frame()->GetActiveMenuID(), IDR_MAINFRAME);
}

TEST(Commands, MenusShowTheirItemsKeysAndDisabledPlaceholder) {
  AppFixture fx;
  QMenuBar* bar = fx.Frame()->GetMenuBar();
  for (QAction* top : bar->actions())
    if (top->menu()) emit top->menu()->aboutToShow();
  std::vector<std::string> noMap = {
      "&File:",
      "&New\tCtrl+N",
      "&Open...\tCtrl+O",
      "-",
      "Recent File (disabled)",
      "-",
      "E&xit",
      "&View:",
      "&Toolbar",
      "&Status Bar",
      "&Tools:",
      "&Options...",
      "&Help:",
      "&Help Topics (disabled)",
      "-",
      "&About Glyndora for Windows...",
  };
  // The whole list is compared, so an extra item, a moved separator or a changed key column fails
  // too.
  EXPECT_EQ(MenuTexts(bar), noMap);

  fx.Send(ID_FILE_NEW);
  // The new map changes what the bar holds, so its actions are fetched again and each menu is
  // refreshed before the texts are collected.
  for (QAction* top : bar->actions())
    if (top->menu()) emit top->menu()->aboutToShow();
  std::vector<std::string> texts = MenuTexts(bar);
  // Looks for an exact text anywhere in the list; order and additional items do not matter here,
  // unlike in the comparison above.
  auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
  EXPECT_TRUE(has("&Number Brushes\tAlt-N"));
  EXPECT_TRUE(has("&Go To Brush...\tAlt-G"));
  EXPECT_TRUE(has("Go To &Line...\tAlt-L"));
  EXPECT_TRUE(has("&Window:"));
  EXPECT_TRUE(has("&1 Map1"));
  EXPECT_TRUE(has("Cu&t\tCtrl+X (disabled)"));  // nothing selected yet
}

TEST(Commands, ViewMenuTogglesTheBarsWithCheckMarks) {
  AppFixture fx;
  QWidget* toolbar = fx.Frame()->m_wndToolBar.GetWidget();
  QWidget* status = fx.Frame()->m_wndStatusBar.GetWidget();
  // Both bars start visible; the first send hides the bar and the second shows it again.
  for (auto [id, bar] : {std::pair<UINT, QWidget*>{ID_VIEW_TOOLBAR, toolbar}, {ID_VIEW_STATUS_BAR, status}}) {
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(fx.Send(id));
    EXPECT_FALSE(bar->isVisible());
    // An idle update while the bar is hidden must leave the command usable, since the next send
    // relies on it.
    fx.Frame()->OnIdleUpdateCmdUI();
    EXPECT_TRUE(fx.Send(id));
    EXPECT_TRUE(bar->isVisible());
  }
}

TEST(Commands, HoveringAButtonShowsItsPromptAndTooltip) {
  AppFixture fx;
  QAction* a = fx.Frame()->m_wndToolBar.GetButtonAction(ID_TOOLS_GOTOBRUSH);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->toolTip().toStdString(), "Go To Brush");
  auto* tb = qobject_cast<QToolBar*>(fx.Frame()->m_wndToolBar.GetWidget());
  QWidget* button = tb->widgetForAction(a);
  ASSERT_NE(button, nullptr);
  // What the button sends the main window when the mouse rests on it, and when it leaves.
  QStatusTipEvent enter(a->statusTip());
  // Qt passes a status tip event from the widget up through its parents, so sending it to the
  // button reaches the main window. sendEvent returns after delivery, so the text can be read at
  // once.
  QApplication::sendEvent(button, &enter);
  EXPECT_EQ(fx.StatusText(), "Go to a specific entity or brush");
  QStatusTipEvent leave{QString()};
  QApplication::sendEvent(button, &leave);
  EXPECT_EQ(fx.StatusText(), "For Help, press F1");
}

// View > Toolbar and View > Status Bar from the menu, with no map and with a map active:
// the map window has no bars of its own and passes both commands on to the main frame.
TEST(Commands, ViewMenuShowsAndHidesTheBarsWithOrWithoutAMap) {
  for (bool withMap : {false, true}) {
    SCOPED_TRACE(withMap ? "map open" : "no map");
    // A new program for each round, so that both bars start out shown.
    AppFixture fx;
    if (withMap) {
      ASSERT_TRUE(fx.Send(ID_FILE_NEW));
    }
    QMenu* view = nullptr;
    // Looked up after the map is created, because the active window decides which menus the bar
    // holds.
    for (QAction* top : fx.Frame()->GetMenuBar()->actions())
      if (top->text() == "&View") view = top->menu();
    ASSERT_NE(view, nullptr);
    for (auto [text, bar] : {std::pair<QString, QWidget*>{"&Toolbar", fx.Frame()->m_wndToolBar.GetWidget()},
                             {"&Status Bar", fx.Frame()->m_wndStatusBar.GetWidget()}}) {
      QAction* item = nullptr;
      for (QAction* a : view->actions())
        if (a->text() == text) item = a;
      ASSERT_NE(item, nullptr);
      // Pass one finds the bar shown and the item checked, and hides it; pass two finds it hidden
      // and unchecked, and shows it.
      for (bool shownBefore : {true, false}) {
        // The check mark is brought up to date as the menu opens, so it is opened again in each
        // pass before being read.
        emit view->aboutToShow();
        EXPECT_TRUE(item->isEnabled()) << text.toStdString();
        EXPECT_EQ(item->isChecked(), shownBefore) << text.toStdString();
        // Goes through the menu item itself, which does nothing when disabled, rather than sending
        // the command directly.
        item->trigger();
        EXPECT_EQ(bar->isVisible(), !shownBefore) << text.toStdString();
      }
    }
  }
}

// Moving over a map window's system menu shows each item's prompt; leaving it the idle text.
TEST(Commands, SystemMenuItemsShowTheirPrompts) {
  AppFixture fx;
  ASSERT_TRUE(fx.Send(ID_FILE_NEW));
  ASSERT_TRUE(fx.Send(ID_FILE_NEW));
  QMenu* menu = fx.Frame()->MDIGetActive()->GetSubWindow()->systemMenu();
  ASSERT_NE(menu, nullptr);
  // popup returns at once where exec would wait for a choice, so the test can move through the
  // open menu.
  menu->popup(QPoint(10, 10));
  // "Stay on Top" has no prompt of its own and must give the idle text, not keep the prompt of
  // Restore from the row before.
  const std::pair<const char*, const char*> rows[] = {
      {"&Size", "Change the window size"},
      {"&Move", "Change the window position"},
      {"Mi&nimize", "Reduce the window to an icon"},
      {"Ma&ximize", "Enlarge the window to full size"},
      {"Nex&t", "Switch to the next MAP file window"},
      {"&Close", "Close the active window and prompts to save MAP files"},
      {"&Restore", "Restore the window to normal size"},
      {"Stay on &Top", "For Help, press F1"},
  };
  for (const auto& [item, prompt] : rows) {
    QAction* action = nullptr;
    for (QAction* a : menu->actions())
      if (a->text() == item) action = a;
    ASSERT_NE(action, nullptr) << item;
    action->setEnabled(true);  // Restore is disabled while the window is not maximised
    // Stands for the pointer moving onto the item; the prompt must be there without any further
    // event processing.
    menu->setActiveAction(action);
    EXPECT_EQ(fx.StatusText(), prompt) << item;
  }
  menu->hide();
  EXPECT_EQ(fx.StatusText(), "For Help, press F1");
}

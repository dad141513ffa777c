// What an assistive technology is told: menu items by their text without the key column,
// dialog controls by the label beside them, map names in the Window menu as they are, every
// toolbar button and status-bar indicator by a name; and the save question's keys.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QToolBar>
#include <map>
#include <vector>

#include "AppFixture.h"
#include "Fixtures.h"
#include "ModalDriver.h"
#include "app/GlyndoraApp.h"
#include "frame/GlyndoraView.h"
#include "frame/MainFrm.h"
#include "platform/base/StdIds.h"
#include "platform/editor/CRichEditCtrl.h"
#include "res/resource.h"

using testing_support::AppFixture;
using testing_support::OnNextModal;

namespace {

QMenu* TopMenu(AppFixture& fx, const QString& title) {
  for (QAction* top : fx.Frame()->GetMenuBar()->actions())
    if (top->text() == title && top->menu()) {
      emit top->menu()->aboutToShow();
      return top->menu();
    }
  return nullptr;
}

// The name and key a reader gets for the item of menu whose text starts with prefix.
std::pair<std::string, std::string> Announced(QMenu* menu, const QString& prefix) {
  QAccessibleInterface* m = QAccessible::queryAccessibleInterface(menu);
  if (m == nullptr) return {"<no menu interface>", ""};
  const QList<QAction*> actions = menu->actions();
  for (int i = 0; i < actions.size(); ++i) {
    if (!actions[i]->text().startsWith(prefix)) continue;
    QAccessibleInterface* item = m->child(i);
    if (item == nullptr) return {"<no item interface>", ""};
    return {item->text(QAccessible::Name).toStdString(), item->text(QAccessible::Accelerator).toStdString()};
  }
  return {"<no item " + prefix.toStdString() + ">", ""};
}

std::string NameOf(QWidget* dlg, int id) {
  QWidget* w = dlg->findChild<QWidget*>(QStringLiteral("ctl%1").arg(id));
  // The name a reader is given for the control. Read from the widget: Qt caches accessible
  // interfaces by address even with no assistive technology running, and on the offscreen
  // platform a control built at a freed address was handed a dead one now and then.
  return w ? w->accessibleName().toStdString() : "<missing>";
}

// What a reader is told of one widget. The interfaces read go with it: Qt keeps them by the
// widget's address, and a later widget at a freed one could be handed a dead interface.
class Reading {
 public:
  QAccessibleInterface* Of(QObject* object) { return Keep(QAccessible::queryAccessibleInterface(object)); }
  QAccessibleInterface* Child(QAccessibleInterface* parent, int i) { return Keep(parent->child(i)); }
  ~Reading() {
    for (QAccessible::Id id : m_ids) QAccessible::deleteAccessibleInterface(id);
  }

 private:
  QAccessibleInterface* Keep(QAccessibleInterface* iface) {
    if (iface != nullptr) m_ids.push_back(QAccessible::uniqueId(iface));
    return iface;
  }
  std::vector<QAccessible::Id> m_ids;
};

}  // namespace

TEST(Accessibility, MenuItemsAreAnnouncedWithoutTheKeyColumn) {
  AppFixture fx;
  ASSERT_TRUE(fx.Send(ID_FILE_NEW));
  struct Row {
    const char* menu;
    const char* item;
    const char* name;
    const char* key;
  } rows[] = {
      {"&File", "&New", "New", "Ctrl+N"},
      {"&File", "Save &As", "Save As...", ""},
      {"&File", "E&xit", "Exit", ""},
      {"&Tools", "&Number Brushes", "Number Brushes", "Alt-N"},
      {"&Tools", "Go To &Line", "Go To Line...", "Alt-L"},
      {"&Edit", "Cu&t", "Cut", "Ctrl+X"},
  };
  for (const Row& r : rows) {
    QMenu* menu = TopMenu(fx, r.menu);
    ASSERT_NE(menu, nullptr) << r.menu;
    EXPECT_EQ(Announced(menu, r.item), std::make_pair(std::string(r.name), std::string(r.key))) << r.item;
  }
}

TEST(Accessibility, AnAmpersandInAMapNameIsShownAndAnnouncedAsItIs) {
  QTemporaryDir dir;
  const QString path = dir.filePath("patch & seam.map");
  ASSERT_TRUE(QFile::copy(QString::fromStdString(testing_support::MapFile("q1/tb_cube.map")), path));
  AppFixture fx;
  ASSERT_NE(fx.App().OpenDocumentFile(path.toUtf8().constData()), nullptr);
  QMenu* window = TopMenu(fx, "&Window");
  ASSERT_NE(window, nullptr);
  QAction* entry = window->actions().last();
  EXPECT_EQ(entry->text().toStdString(), "&1 patch && seam.map");
  EXPECT_EQ(Announced(window, "&1 ").first, "1 patch & seam.map");
}

TEST(Accessibility, DialogControlsCarryTheNameOfTheirLabel) {
  struct Row {
    UINT command;
    int control;
    const char* name;
  } rows[] = {
      {ID_TOOLS_OPTIONS, IDC_DEFMAPDIR, "Default Map Directory"},
      {ID_TOOLS_OPTIONS, IDC_FGCOL, "Text Color"},
      {ID_TOOLS_OPTIONS, IDC_BGCOL, "Background Color"},
      {ID_TOOLS_OPTIONS, IDC_CHOOSEFGCOL, "Choose Color... (Text Color)"},
      {ID_TOOLS_OPTIONS, IDC_CHOOSEBGCOL, "Choose Color... (Background Color)"},
      {ID_TOOLS_OPTIONS, IDC_CHOOSEFONT, "Font..."},
      {ID_TOOLS_OPTIONS, IDCANCEL, "Cancel"},
      {ID_TOOLS_GOTOBRUSH, IDC_ENTITY, "Entity"},
      {ID_TOOLS_GOTOBRUSH, IDC_BRUSH, "And Brush"},
      {ID_TOOLS_GOTOBRUSH, IDC_ANDBRUSH, "And Brush"},
      {ID_TOOLS_GOTOLINE, IDC_LINE, "Go To Line Number"},
  };
  AppFixture fx;
  ASSERT_TRUE(fx.Send(ID_FILE_NEW));
  for (const Row& r : rows) {
    std::string name;
    OnNextModal([&](QWidget* dlg) {
      name = NameOf(dlg, r.control);
      static_cast<QDialog*>(dlg)->reject();
    });
    fx.Send(r.command);
    EXPECT_EQ(name, r.name) << "control " << r.control << " of command " << r.command;
  }
}

TEST(Accessibility, ToolbarButtonsAndStatusIndicatorsHaveNames) {
  AppFixture fx;
  auto* toolbar = fx.MainWidget()->findChild<QToolBar*>(QStringLiteral("ToolBar"));
  ASSERT_NE(toolbar, nullptr);
  Reading reading;
  QAccessibleInterface* bar = reading.Of(toolbar);
  ASSERT_NE(bar, nullptr);
  ASSERT_GT(bar->childCount(), 1);
  // The first child is the button for the buttons a short bar has no room for.
  EXPECT_EQ(reading.Child(bar, 0)->text(QAccessible::Name).toStdString(), "More Buttons");
  for (int i = 0; i < bar->childCount(); ++i) {
    QAccessibleInterface* item = reading.Child(bar, i);
    if (qobject_cast<QAbstractButton*>(item->object()) == nullptr) continue;  // a separator
    EXPECT_FALSE(item->text(QAccessible::Name).isEmpty()) << "toolbar button " << i << " of role " << item->role();
  }
  // Named by their key also while the key is off and the pane shows nothing.
  const std::pair<UINT, const char*> panes[] = {
      {ID_INDICATOR_CAPS, "CAP"}, {ID_INDICATOR_NUM, "NUM"}, {ID_INDICATOR_SCRL, "SCRL"}};
  for (const auto& [id, name] : panes) {
    auto* pane = fx.MainWidget()->findChild<QLabel*>(QStringLiteral("Indicator%1").arg(id));
    ASSERT_NE(pane, nullptr) << name;
    QAccessibleInterface* read = reading.Of(pane);
    ASSERT_NE(read, nullptr) << name;
    EXPECT_EQ(read->text(QAccessible::Name).toStdString(), name);
  }
}

TEST(Accessibility, EveryButtonOfTheSaveQuestionHasItsOwnKey) {
  AppFixture fx;
  ASSERT_TRUE(fx.Send(ID_FILE_NEW));
  fx.ActiveView()->GetRichEditCtrl().ReplaceSel("x");
  std::map<QMessageBox::StandardButton, QKeySequence> keys;
  OnNextModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (box == nullptr) return static_cast<QDialog*>(w)->reject();
    for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
      if (QAbstractButton* button = box->button(b)) keys[b] = QKeySequence::mnemonic(button->text());
    box->done(QMessageBox::Cancel);
  });
  fx.Send(ID_FILE_CLOSE);
  EXPECT_EQ(fx.OpenDocumentCount(), 1) << "Cancel closed the map";
  ASSERT_EQ(keys.size(), 3u) << "the question is not Yes, No and Cancel";
  EXPECT_EQ(keys[QMessageBox::Yes], QKeySequence(Qt::ALT | Qt::Key_Y));
  EXPECT_EQ(keys[QMessageBox::No], QKeySequence(Qt::ALT | Qt::Key_N));
  EXPECT_EQ(keys[QMessageBox::Cancel], QKeySequence(Qt::ALT | Qt::Key_C));
}

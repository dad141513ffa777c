/*
 * Gives assistive technologies their own view of menu items. AfxAnnounceMenuItem marks an action
 * and, the first time, installs MenuItemFactory; when Qt asks for the accessible object of a
 * marked action, the factory returns a MenuItemAccessible that answers from the live menu and
 * action. Nothing is copied, so later changes of text or state show at the next question.
 */
#include "platform/frames/MenuAccessibility.h"
#include "platform/qt/WidgetProperties.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWindow>

namespace {

// "&Save &As" -> "Save As"; "&&" stays one "&".
QString WithoutMnemonics(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Skips the marker and takes the next character as it is, so a doubled "&" yields one. A lone
    // "&" at the very end is kept.
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

// One item of a drop-down menu, as a reader sees it.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  MenuItemAccessible(QMenu* menu, QAction* action) : m_menu(menu), m_action(action) {}

  // False as soon as either the menu or the action has been deleted.
  bool isValid() const override { return m_menu && m_action; }
  QObject* object() const override { return m_action; }
  QWindow* window() const override { return m_menu ? m_menu->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_menu.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessible::Role role() const override {
    return m_action && m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
  }
  QString text(QAccessible::Text t) const override {
    if (!m_action) return {};
    const QString all = m_action->text();
    const qsizetype tab = all.indexOf(QLatin1Char('\t'));
    switch (t) {
      // "&Open...\tCtrl+O" gives the name "Open..." and the accelerator "Ctrl+O"; without a tab
      // the whole text is the name and the accelerator is empty.
      case QAccessible::Name: return WithoutMnemonics(tab < 0 ? all : all.left(tab));
      case QAccessible::Accelerator: return tab < 0 ? QString() : all.mid(tab + 1);
      case QAccessible::Help: return m_action->statusTip();
      default: return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    QRect r = m_menu->actionGeometry(m_action);
    // actionGeometry is relative to the menu, while accessibility clients expect screen
    // coordinates.
    return QRect(m_menu->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.disabled = !m_action->isEnabled();
    // An item of a closed menu counts as invisible even if the action itself is visible.
    s.invisible = !m_action->isVisible() || !m_menu->isVisible();
    s.checkable = m_action->isCheckable();
    s.checked = m_action->isChecked();
    s.focusable = !m_action->isSeparator();
    // The highlighted item is reported as the focused one, which lets a reader follow the arrow
    // keys through the menu.
    s.focused = s.hotTracked = m_menu->activeAction() == m_action;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override {
    // Separators and disabled items offer no action at all.
    return m_action && m_action->isEnabled() && !m_action->isSeparator() ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& name) override {
    // Triggering the action takes the same path as a click, including whatever is connected to its
    // triggered signal.
    if (name == pressAction() && m_action && m_action->isEnabled()) m_action->trigger();
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    QString key = text(QAccessible::Accelerator);
    return name == pressAction() && !key.isEmpty() ? QStringList{key} : QStringList{};
  }

 private:
  // Qt may keep this object after the menu or action is gone; the QPointers then read as null,
  // which the methods above test for.
  QPointer<QMenu> m_menu;
  QPointer<QAction> m_action;
};

QAccessibleInterface* MenuItemFactory(const QString& className, QObject* object) {
  if (className != QLatin1String("QAction")) return nullptr;
  auto* action = qobject_cast<QAction*>(object);
  // Null leaves the object to Qt's other factories, so unmarked actions keep their usual
  // treatment.
  if (action == nullptr || !action->property(kAfxAnnouncedProperty).toBool()) return nullptr;
  // The item needs its menu for geometry and visibility, so only actions whose parent is a QMenu
  // qualify.
  auto* menu = qobject_cast<QMenu*>(action->parent());
  return menu ? new MenuItemAccessible(menu, action) : nullptr;
}

}  // namespace

void AfxAnnounceMenuItem(QAction* action) {
  // A static initialiser runs once, so the factory is installed a single time however many items
  // are announced.
  static const bool kInstalled = (QAccessible::installFactory(MenuItemFactory), true);
  (void)kInstalled;
  action->setProperty(kAfxAnnouncedProperty, true);
}

/*
 * Filters the whole application's key events for the map window keys. KeyOf turns a key event into
 * an action, and the filter carries it out on the active map window, but only for widgets inside
 * the main window and while no modal dialog is open. Without an active map window the keys pass
 * through untouched.
 */
#include "platform/frames/MdiKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "platform/frames/CMDIChildWnd.h"
#include "platform/frames/CMDIFrameWnd.h"

namespace {

enum class MdiKey { None, Close, Next, Previous, SystemMenu };

MdiKey KeyOf(const QKeyEvent& ke) {
  // Other modifiers, such as Meta, are masked out and do not stop a match.
  const Qt::KeyboardModifiers mods =
      ke.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier);
  switch (ke.key()) {
    case Qt::Key_F4: return mods == Qt::ControlModifier ? MdiKey::Close : MdiKey::None;
    case Qt::Key_F6:
      if (mods == Qt::ControlModifier) return MdiKey::Next;
      if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) return MdiKey::Previous;
      return MdiKey::None;
    // The keypad flag is dropped here, so Alt with the keypad's minus works too.
    case Qt::Key_Minus: return (mods & ~Qt::KeypadModifier) == Qt::AltModifier ? MdiKey::SystemMenu : MdiKey::None;
    default: return MdiKey::None;
  }
}

class MdiKeyFilter : public QObject {
 public:
  explicit MdiKeyFilter(CMDIFrameWnd* frame) : m_frame(frame) {}

  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (ev->type() != QEvent::KeyPress && ev->type() != QEvent::ShortcutOverride) return false;
    if (QApplication::activeModalWidget() != nullptr) return false;
    auto* w = qobject_cast<QWidget*>(obj);
    QWidget* main = m_frame->GetWidget();
    if (w == nullptr || main == nullptr || w->window() != main) return false;
    const MdiKey key = KeyOf(*static_cast<QKeyEvent*>(ev));
    CMDIChildWnd* child = m_frame->MDIGetActive();
    if (key == MdiKey::None || child == nullptr) return false;
    if (ev->type() == QEvent::ShortcutOverride) {
      // Accepting the override keeps Qt from treating the key as a shortcut.
      ev->accept();  // comes back as a key press
      return true;
    }
    QMdiArea* area = m_frame->GetMdiArea();
    QMdiSubWindow* sub = child->GetSubWindow();
    switch (key) {
      case MdiKey::Close: sub->close(); break;  // asks about the map as its close box does
      case MdiKey::Next: area->activateNextSubWindow(); break;
      case MdiKey::Previous: area->activatePreviousSubWindow(); break;
      case MdiKey::SystemMenu: sub->showSystemMenu(); break;
      case MdiKey::None: break;
    }
    // The area has only moved Qt's activation; the map window reached is now activated through its
    // own method as well.
    if (key == MdiKey::Next || key == MdiKey::Previous) {
      for (CMDIChildWnd* c : m_frame->GetChildFrames())
        if (c->GetSubWindow() == area->activeSubWindow()) c->MDIActivate();
    }
    return true;
  }

  CMDIFrameWnd* m_frame;
};

QPointer<MdiKeyFilter> g_filter;

}  // namespace

void AfxInstallMdiKeys(CMDIFrameWnd* pFrame) {
  // Deleting the old filter also uninstalls it. The main widget owns the new one, and g_filter
  // turns null when that widget deletes it.
  delete g_filter;
  g_filter = new MdiKeyFilter(pFrame);
  g_filter->setParent(pFrame->GetWidget());
  qApp->installEventFilter(g_filter);
}

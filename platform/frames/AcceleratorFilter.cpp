/*
 * Turns key presses into frame commands before the focused widget gets them. One filter object
 * sits on the application; it checks which window a key event belongs to, looks the key up in the
 * accelerator table and sends the command found to its frame. A key without an entry passes on to
 * the widget as usual. Installing a filter replaces the one before it, so one frame at a time has
 * its keys translated.
 */
#include "platform/frames/AcceleratorFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QWidget>

#include "platform/frames/CFrameWnd.h"
#include "platform/resources/ResourceRecords.h"

namespace {

int QtKeyFromVirtualKey(WORD vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return vk;
  // Both key sets number the function keys in a row, so an offset is enough: VK_F1 + 4 gives
  // Qt::Key_F5.
  if (vk >= VK_F1 && vk <= VK_F1 + 23) return Qt::Key_F1 + (vk - VK_F1);
  switch (vk) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_TAB: return Qt::Key_Tab;
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    default: return 0;
  }
}

class AcceleratorFilter : public QObject {
 public:
  AcceleratorFilter(CFrameWnd* frame, UINT table) : m_frame(frame), m_table(table) {}

  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (ev->type() != QEvent::KeyPress && ev->type() != QEvent::ShortcutOverride) return false;
    if (QApplication::activeModalWidget() != nullptr) return false;
    auto* w = qobject_cast<QWidget*>(obj);
    QWidget* main = m_frame->GetWidget();
    if (w == nullptr || main == nullptr) return false;
    QWidget* top = w->window();
    // A floating toolbar is a window of its own whose parent lies in the main window, so it keeps
    // the accelerators. An unrelated top-level window does not.
    if (top != main && !(top->parentWidget() && top->parentWidget()->window() == main)) return false;
    const AccelTableRecord* table = AfxFindAccelerators(m_table);
    if (table == nullptr) return false;
    auto* ke = static_cast<QKeyEvent*>(ev);
    UINT cmd = AfxFindAccelerator(*table, *ke);
    if (cmd == 0) return false;
    if (ev->type() == QEvent::ShortcutOverride) {
      ev->accept();  // deliver it as a key press, which we take below
      return true;
    }
    // The key is consumed whether or not its command is enabled.
    m_frame->SendCommand(cmd);
    return true;
  }

  CFrameWnd* m_frame;
  UINT m_table;
};

AcceleratorFilter* g_filter = nullptr;

}  // namespace

UINT AfxFindAccelerator(const AccelTableRecord& table, const QKeyEvent& event) {
  // The keypad flag is dropped, so a digit typed on the keypad matches the entry for the plain
  // digit.
  Qt::KeyboardModifiers mods = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  int key = event.key();
  if (key == Qt::Key_Enter) key = Qt::Key_Return;
  // Qt reports Shift+Tab as a key of its own; it is turned back into Tab with Shift to match a
  // VK_TAB entry.
  if (key == Qt::Key_Backtab) {
    key = Qt::Key_Tab;
    mods |= Qt::ShiftModifier;
  }
  for (const AccelRecord& a : table.entries) {
    if (!(a.fVirt & FVIRTKEY)) continue;
    if (QtKeyFromVirtualKey(a.key) != key) continue;
    Qt::KeyboardModifiers want;
    if (a.fVirt & FSHIFT) want |= Qt::ShiftModifier;
    if (a.fVirt & FCONTROL) want |= Qt::ControlModifier;
    if (a.fVirt & FALT) want |= Qt::AltModifier;
    // The modifiers must match exactly: an entry for Ctrl+S does not fire on Ctrl+Shift+S.
    if (want == mods) return a.cmd;
  }
  return 0;
}

void AfxInstallAccelerators(CFrameWnd* pFrame, UINT nIDTable) {
  AfxRemoveAccelerators(nullptr);
  g_filter = new AcceleratorFilter(pFrame, nIDTable);
  qApp->installEventFilter(g_filter);
}

void AfxRemoveAccelerators(CFrameWnd* pFrame) {
  // A frame going away takes down its own filter and leaves another frame's in place; null removes
  // whichever is installed.
  if (g_filter != nullptr && (pFrame == nullptr || g_filter->m_frame == pFrame)) {
    if (qApp != nullptr) qApp->removeEventFilter(g_filter);
    delete g_filter;
    g_filter = nullptr;
  }
}

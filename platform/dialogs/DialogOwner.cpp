#include "platform/dialogs/DialogOwner.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "platform/app/CWinApp.h"
#include "platform/window/CWnd.h"

QWidget* DialogOwnerWidget(CWnd* pOwner) {
  if (pOwner != nullptr && pOwner->GetWidget() != nullptr) return pOwner->GetWidget();
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  CWnd* pMain = AfxGetMainWnd();
  return pMain != nullptr ? pMain->GetWidget() : nullptr;
}

namespace {

// Some window managers minimise a dialog whatever its frame asks for, and the window it
// belongs to with it: both come back at once, as the program waits for the dialog.
class StayRestored : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* obj, QEvent* ev) override {
    auto* dialog = qobject_cast<QWidget*>(obj);
    if (ev->type() != QEvent::WindowStateChange || dialog == nullptr || !dialog->isMinimized()) return false;
    QPointer<QWidget> guard(dialog);
    QMetaObject::invokeMethod(
        this,
        [guard]() {
          if (guard.isNull()) return;
          QWidget* owner = guard->parentWidget() != nullptr ? guard->parentWidget()->window() : nullptr;
          if (owner != nullptr && owner->isMinimized()) {
            owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
            owner->show();
          }
          guard->setWindowState(guard->windowState() & ~Qt::WindowMinimized);
          guard->show();
          guard->raise();
          guard->activateWindow();
        },
        Qt::QueuedConnection);
    return false;
  }
};

}  // namespace

void AfxSetModalFrame(QWidget* pDialog) {
  if (pDialog == nullptr) return;
  pDialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
  pDialog->installEventFilter(new StayRestored(pDialog));
}

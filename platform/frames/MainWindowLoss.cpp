#include "platform/frames/MainWindowLoss.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#if defined(GLYNDORA_HAVE_X11)
#include <xcb/xcb.h>
#endif

namespace {

#if defined(GLYNDORA_HAVE_X11)
// Watches the X events for the destruction of the window's native window. Qt destroys a
// native window only after its widget has gone or has a new one, so a destruction of
// the current one while the widget still stands is someone else's.
class DestroyNotifyFilter : public QObject, public QAbstractNativeEventFilter {
 public:
  DestroyNotifyFilter(QWidget* window, std::function<void()> onLost)
      : QObject(window), m_window(window), m_onLost(std::move(onLost)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~DestroyNotifyFilter() override {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
  }
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || m_window == nullptr) return false;
    auto* ev = static_cast<xcb_generic_event_t*>(message);
    if ((ev->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
    auto* destroyed = reinterpret_cast<xcb_destroy_notify_event_t*>(ev);
    if (destroyed->window != m_window->internalWinId() || !m_window->isVisible()) return false;
    QTimer::singleShot(0, this, [this]() { m_onLost(); });
    return false;
  }

 private:
  QPointer<QWidget> m_window;
  std::function<void()> m_onLost;
};
#endif

}  // namespace

void AfxWatchForMainWindowLoss(QWidget* window, std::function<void()> onLost) {
#if defined(GLYNDORA_HAVE_X11)
  if (window != nullptr && QCoreApplication::instance() != nullptr) new DestroyNotifyFilter(window, std::move(onLost));
#else
  (void)window;
  (void)onLost;
#endif
}

/*
 * Lets a test answer a dialog whose exec call blocks it: timers queued beforehand fire inside the
 * dialog's own event loop and poll until a new modal widget is visible.
 */
#include "ModalDriver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace testing_support {

namespace {

struct Pending {
  std::function<void(QWidget*)> fn;
  QPointer<QWidget> before;  // a guarded pointer: a later dialog may reuse the address
  QElapsedTimer clock;
  int timeoutMs = 0;
};

void Poll(std::shared_ptr<Pending> p) {
  QWidget* w = QApplication::activeModalWidget();
  // The dialog already open at the time of the request doesn't count, so a call made from inside
  // one waits for the next.
  if (w != nullptr && w != p->before.data() && w->isVisible()) {
    p->fn(w);
    return;
  }
  if (p->clock.elapsed() > p->timeoutMs) {
    ADD_FAILURE() << "no modal dialog appeared within " << p->timeoutMs << " ms";
    return;
  }
  QTimer::singleShot(10, [p]() { Poll(p); });
}

}  // namespace

void OnNextModal(std::function<void(QWidget*)> fn, int timeoutMs) {
  auto p = std::make_shared<Pending>();
  p->fn = std::move(fn);
  p->before = QApplication::activeModalWidget();
  p->timeoutMs = timeoutMs;
  p->clock.start();
  QTimer::singleShot(0, [p]() { Poll(p); });
}

bool WaitFor(const std::function<bool()>& pred, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!pred() && clock.elapsed() < timeoutMs) QApplication::processEvents(QEventLoop::AllEvents, 10);
  // Asked once more, since the last round of events may have met the condition just as time ran
  // out.
  return pred();
}

}  // namespace testing_support

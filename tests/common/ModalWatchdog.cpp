/*
 * Watches the whole application for modal windows being shown and gives each showing a time limit.
 * The event filter spots the window, Watch numbers the showing and starts a timer, and the timer
 * reports and closes a window that is still open.
 */
#include "ModalWatchdog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace testing_support {

namespace {

// What the window says: a message box's text, else its title and every label.
std::string Describe(QWidget* w) {
  QString text = w->windowTitle();
  if (auto* box = qobject_cast<QMessageBox*>(w)) {
    text += QStringLiteral(": ") + box->text();
  } else {
    for (QLabel* label : w->findChildren<QLabel*>()) {
      if (!label->text().isEmpty()) text += QStringLiteral(" | ") + label->text();
    }
  }
  return text.simplified().toStdString();
}

class Watchdog : public QObject {
 public:
  // The application object is the parent and so deletes the filter, which is why nobody keeps the
  // pointer.
  explicit Watchdog(int limitMs) : QObject(qApp), m_limitMs(limitMs) {}

 protected:
  bool eventFilter(QObject* obj, QEvent* event) override {
    if (event->type() == QEvent::Show && obj->isWidgetType()) {
      auto* w = static_cast<QWidget*>(obj);
      if (w->isWindow() && w->isModal()) Watch(w);
    }
    // Returning false passes the event on, so the window shows as usual.
    return false;
  }

 private:
  void Watch(QWidget* w) {
    QPointer<QWidget> guard(w);
    // Each showing has its own number: if a window shown as 1 is hidden and shown again as 2, the
    // timer of 1 finds 2 in the property and leaves it alone.
    const quint64 shown = ++m_shows;
    w->setProperty("watchdogShow", shown);
    QTimer::singleShot(m_limitMs, this, [this, guard, shown]() {
      if (guard.isNull() || !guard->isVisible()) return;
      if (guard->property("watchdogShow").toULongLong() != shown) return;  // shown again since
      ADD_FAILURE() << "a modal window nothing answered stayed open " << m_limitMs << " ms: " << Describe(guard.data());
      if (auto* dialog = qobject_cast<QDialog*>(guard.data())) {
        dialog->reject();
      } else {
        guard->close();
      }
    });
  }

  int m_limitMs;
  quint64 m_shows = 0;
};

}  // namespace

void InstallModalWatchdog(int limitMs) { qApp->installEventFilter(new Watchdog(limitMs)); }

}  // namespace testing_support

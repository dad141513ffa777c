/*
 * Holds one task and a one-shot timer that calls it from the event loop; Start replaces the task
 * and restarts the delay, while Stop cancels the run but keeps the task stored.
 */
#include "platform/window/IdleTimer.h"

#include <QTimer>

CIdleTimer::CIdleTimer() : m_timer(std::make_unique<QTimer>()) {
  m_timer->setSingleShot(true);
  QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this]() {
    // Calling an empty std::function would throw, so an empty task is skipped.
    if (m_task) m_task();
  });
}

CIdleTimer::~CIdleTimer() = default;

void CIdleTimer::Start(int nDelayMs, std::function<void()> task) {
  m_task = std::move(task);
  m_timer->start(nDelayMs);
}

void CIdleTimer::Stop() { m_timer->stop(); }

bool CIdleTimer::IsPending() const { return m_timer->isActive(); }

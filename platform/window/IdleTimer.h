// A task run once from the event loop after a quiet spell; starting it again
// before then puts it off, so a burst of starts runs it once.
#pragma once

#include <functional>
#include <memory>

class QTimer;

class CIdleTimer {
 public:
  CIdleTimer();
  ~CIdleTimer();
  CIdleTimer(const CIdleTimer&) = delete;
  CIdleTimer& operator=(const CIdleTimer&) = delete;

  // Runs task nDelayMs after the last start (0: when the event loop next runs).
  void Start(int nDelayMs, std::function<void()> task);
  void Stop();
  bool IsPending() const;

 private:
  std::unique_ptr<QTimer> m_timer;
  std::function<void()> m_task;
};

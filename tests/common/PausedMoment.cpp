/*
 * Holds a process at a named moment by means of two named pipes in a private folder, announced
 * through an environment variable. The test waits on "reached", does its work while the other side
 * stands still, then lets it go through "go".
 */
#include "PausedMoment.h"

// The held moments (TestPause) exist on POSIX only; elsewhere nothing is ever Ready().
#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QThread>
#include <cerrno>
#endif

namespace testing_support {

#ifndef _WIN32

namespace {

constexpr int kSafetyMs = 60000;

}  // namespace

PausedMoment::PausedMoment(const std::string& moment) {
  std::string pattern = QDir::tempPath().toStdString() + "/glyndora-test-pause-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return;
  if (::mkfifo((pattern + "/reached").c_str(), 0600) != 0 || ::mkfifo((pattern + "/go").c_str(), 0600) != 0) return;
  // Set only once both pipes exist, so a non-empty folder name means that the object is usable.
  m_folder = pattern;
  ::setenv("GLYNDORA_TEST_PAUSE", (moment + " " + m_folder).c_str(), 1);
}

PausedMoment::~PausedMoment() {
  ::unsetenv("GLYNDORA_TEST_PAUSE");
  if (m_folder.empty()) return;
  ::unlink((m_folder + "/reached").c_str());
  ::unlink((m_folder + "/go").c_str());
  ::rmdir(m_folder.c_str());
}

bool PausedMoment::WaitUntilReached() {
  if (m_folder.empty()) return false;
  // Without O_NONBLOCK this open would itself block until a writer came, with no time limit; the
  // poll below does the waiting instead.
  const int fd = ::open((m_folder + "/reached").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  pollfd wait{fd, POLLIN, 0};
  const bool reached = ::poll(&wait, 1, kSafetyMs) == 1 && (wait.revents & POLLIN) != 0;
  char name[64];
  while (reached && ::read(fd, name, sizeof name) > 0) {
  }
  ::close(fd);
  return reached;
}

bool PausedMoment::Release() {
  if (m_folder.empty()) return false;
  // The paused process opens "go" right after it wrote into "reached".
  for (int waited = 0; waited < kSafetyMs; waited += 5) {
    const int fd = ::open((m_folder + "/go").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      ::close(fd);
      return true;
    }
    // ENXIO means that no reader has opened "go" yet, so it tries again every 5 ms; other errors
    // are final.
    if (errno != ENXIO) return false;
    QThread::msleep(5);
  }
  return false;
}

#else

PausedMoment::PausedMoment(const std::string&) {}
PausedMoment::~PausedMoment() = default;
bool PausedMoment::WaitUntilReached() { return false; }
bool PausedMoment::Release() { return false; }

#endif

}  // namespace testing_support

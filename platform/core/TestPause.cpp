/*
 * Compares the moment with the one asked for in the environment, then meets the test at two pipes,
 * where each open blocks until the test opens the other end.
 */
#include "platform/core/TestPause.h"

#include <cstdlib>
#include <cstring>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

void TestPause(const char* moment) {
#ifndef _WIN32
  const char* asked = std::getenv("GLYNDORA_TEST_PAUSE");
  if (asked == nullptr || moment == nullptr) return;
  const char* space = std::strchr(asked, ' ');
  const std::size_t length = std::strlen(moment);
  // Comparing lengths first keeps a mere prefix from matching: "copy" (4) does not stop at
  // "copy-old /tmp/x" (8).
  if (space == nullptr || std::size_t(space - asked) != length || std::strncmp(asked, moment, length) != 0) return;
  const std::string folder = space + 1;
  const int reached = ::open((folder + "/reached").c_str(), O_WRONLY | O_CLOEXEC);
  if (reached < 0) return;
  (void)!::write(reached, moment, length);
  ::close(reached);
  const int go = ::open((folder + "/go").c_str(), O_RDONLY | O_CLOEXEC);
  if (go < 0) return;
  char byte;
  // Bytes that arrive are dropped; only end of file, when the last writer closes, or a real error
  // ends the wait.
  for (;;) {
    const ssize_t n = ::read(go, &byte, 1);
    if (n > 0 || (n < 0 && errno == EINTR)) continue;
    break;
  }
  ::close(go);
#else
  (void)moment;
#endif
}

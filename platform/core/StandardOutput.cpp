/*
 * Bytes go through the buffer of stdout, so a full disk may show only when the flush fails, not at
 * the write.
 */
#include "platform/core/StandardOutput.h"

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

void UseBinaryMode() {
#ifdef _WIN32
  // A static is initialized once, so later writes skip the mode switch.
  static const bool done = (_setmode(_fileno(stdout), _O_BINARY), true);
  (void)done;
#endif
}

}  // namespace

bool WriteStandardOutput(std::string_view bytes) {
  UseBinaryMode();
  return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
}

bool FlushStandardOutput() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }

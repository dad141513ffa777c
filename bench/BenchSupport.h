// Small helpers shared by the benchmarks of the program on the offscreen platform.
#pragma once

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Lets pending paints and posted events run, as the event loop would.
inline void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The process's peak resident size in KiB, or -1 where it cannot be read.
inline long PeakKiB() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

}  // namespace bench

#include "platform/core/OpenMemory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// Measured on maps opened and drawn, as the peak resident size above the program's own
// per byte of the file: 2.0 for maps of ordinary lines (the text, its line index and the
// bytes read), 8.7 for a map of one line (style bytes, and the layout of the line when it
// is drawn). Rounded up, per byte of the file and per byte of its longest line.
constexpr std::uint64_t kPerByte = 3;
constexpr std::uint64_t kPerByteOfLongestLine = 6;

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }
std::uint64_t SaturatingMul(std::uint64_t a, std::uint64_t k) { return a > UINT64_MAX / k ? UINT64_MAX : a * k; }

#ifndef _WIN32
// MemAvailable of /proc/meminfo: free memory and what the system can reclaim for it.
std::uint64_t AvailableFromMeminfo() {
  std::FILE* f = std::fopen("/proc/meminfo", "r");
  if (f == nullptr) return 0;
  char line[256];
  unsigned long long kib = 0;
  while (std::fgets(line, sizeof line, f) != nullptr)
    if (std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1) break;
  std::fclose(f);
  return std::uint64_t(kib) * 1024;
}
#endif

}  // namespace

std::uint64_t MemoryToOpen(std::uint64_t size, std::uint64_t longestLine) {
  return SaturatingAdd(SaturatingMul(size, kPerByte), SaturatingMul(longestLine, kPerByteOfLongestLine));
}

std::uint64_t MemoryForOpening() {
#ifdef _WIN32
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return UINT64_MAX;
  return std::min<std::uint64_t>({status.ullAvailPhys, status.ullTotalPhys / 2, status.ullAvailVirtual});
#else
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return UINT64_MAX;
  const std::uint64_t physical = std::uint64_t(pages) * std::uint64_t(pageSize);
  std::uint64_t budget = physical / 2;
  if (const std::uint64_t available = AvailableFromMeminfo(); available > 0) budget = std::min(budget, available);
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    budget = std::min<std::uint64_t>(budget, limit.rlim_cur / 2);
  return budget;
#endif
}

/*
 * Takes a file's stamp on Windows from its size and last write time, leaving device and inode at
 * 0.
 */
#include "platform/core/FileStamp.h"

#ifdef _WIN32
#include <chrono>
#include <filesystem>
#include <system_error>

FileStamp StampOfFile(const std::wstring& path) {
  FileStamp stamp;
  std::error_code error;
  const std::filesystem::path file = path;
  const auto size = std::filesystem::file_size(file, error);
  if (error) return stamp;
  const auto modified = std::filesystem::last_write_time(file, error);
  if (error) return stamp;
  stamp.known = true;
  stamp.size = std::uint64_t(size);
  // Counted from the file clock's own epoch, so it is for comparing stamps, not for showing a
  // date.
  stamp.modifiedNs =
      std::int64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count());
  return stamp;
}
#endif

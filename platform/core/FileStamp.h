// What tells that a file was changed by someone else: its size, modification time and
// identity (device and inode; none on Windows, where the size and the time tell).
#pragma once

#include <cstdint>

struct FileStamp {
  bool known = false;  // false when the file could not be reached
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileStamp&) const = default;
};

#ifdef _WIN32
#include <string>

// The stamp of the file at path now, as the open, the save and the document take it alike;
// not known when the file cannot be reached.
FileStamp StampOfFile(const std::wstring& path);
#endif

// The files a save makes beside a map, or in the temporary folder when the map's folder
// takes no new file, and how what a killed save left of them is told from a save under way.
//   .<name>.saving-<pid>-<random>                 the new text, or a copy being made
//   .<name>.old-<device>-<inode>-<pid>-<random>   a complete copy of the old text of the
//                                                 file of that device and inode
// The process that makes one holds a lock on it (flock) for as long as it works with it;
// a copy gets its ".old-" name only once it is complete, flushed and locked.
#pragma once

#ifndef _WIN32

#include <sys/stat.h>

#include <string>
#include <vector>

std::string TemporaryFolder();
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

// A new file "<folder>/.<name>.saving-<pid>-<random>" of the given mode, made exclusively,
// open for reading and writing and locked; -1 with errno set when none can be made there.
int CreateSaveFile(const std::string& folder, const std::string& name, mode_t mode, std::string* created);

// Names the complete copy at *path the copy of the old text of the file old, called name,
// in the same folder, and flushes the folder; *path becomes its new name.
bool NameAsCopyOf(std::string* path, const std::string& name, const struct stat& old);

// Removes the files of saves of name in folder that were left by a save whose process is
// gone: every new text, and, when copiesOf is given, the copies of that file's old text (a
// save that has since written the whole file makes them useless).
void RemoveLeftovers(const std::string& folder, const std::string& name, const struct stat* copiesOf);

// A copy of the old text of the file of st that no save is working with, open and locked.
struct LeftCopy {
  std::string path;
  int fd = -1;
  struct stat st {};
};
// Every such copy in folder; their descriptors are the caller's to close.
std::vector<LeftCopy> LeftCopiesOf(const std::string& folder, const std::string& name, const struct stat& st);

// Writes size bytes at offset; false with errno set (ENOSPC for a write that made no progress).
bool WriteAllAt(int fd, const char* data, std::size_t size, off_t offset);

// Copies every byte of from (from its start) over to (from its start), cuts to to the same
// size and flushes it; false with errno set on the first failure. pauseAt names the moment
// after the first part where a test may stop the copy, or is nullptr.
bool CopyWhole(int from, int to, const char* pauseAt = nullptr);

// Whether the two descriptors hold the same bytes.
bool SameBytes(int a, int b);

#endif

#ifndef _WIN32

#include "platform/core/SaveLeftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/core/TestPause.h"

namespace {

constexpr std::size_t kChunkSize = std::size_t(4) << 20;
// Long names are cut in the names of their save files, which must stay within 255 bytes.
constexpr std::size_t kNameBytes = 120;

std::string Prefix(const std::string& name, const char* tag) {
  return "." + name.substr(0, kNameBytes) + "." + tag + "-";
}

std::string CopyPrefix(const std::string& name, const struct stat& st) {
  char identity[48];
  std::snprintf(identity, sizeof identity, "%llx-%llx-", static_cast<unsigned long long>(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  return Prefix(name, "old") + identity;
}

std::string RandomSuffix() {
  static std::mt19937_64 random{std::random_device{}()};
  char suffix[40];
  std::snprintf(suffix, sizeof suffix, "%ld-%016llx", static_cast<long>(::getpid()),
                static_cast<unsigned long long>(random()));
  return suffix;
}

bool ProcessAlive(long pid) {
  if (pid <= 0) return false;
  return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// The process id at the start of what follows the prefix ("<pid>-<random>"), or 0.
long PidIn(const std::string& rest) {
  char* end = nullptr;
  const long pid = std::strtol(rest.c_str(), &end, 10);
  return end != rest.c_str() && *end == '-' ? pid : 0;
}

// No process holds the lock of fd (it is taken now), and for a file that may not be locked
// yet by the one that made it, no process of its pid lives.
bool WriterGone(int fd, long pid, bool lockedFromTheStart) {
  if (pid == ::getpid()) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK || errno == EINTR) return false;
    return !ProcessAlive(pid);  // a file system without locks: the pid alone tells
  }
  return lockedFromTheStart || !ProcessAlive(pid);
}

bool SameEntry(int dir, const char* entry, const struct stat& st) {
  struct stat now {};
  return ::fstatat(dir, entry, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino;
}

// Calls visit(dir, entry, fd, st) for every regular file in folder whose name starts with
// prefix, open for reading; visit keeps fd by returning true, else it is closed.
template <typename Visit>
void EachFileStartingWith(const std::string& folder, const std::string& prefix, Visit visit) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const int dirFd = ::dirfd(dir);
  while (const dirent* e = ::readdir(dir)) {
    if (std::strncmp(e->d_name, prefix.data(), prefix.size()) != 0) continue;
    const int fd = ::openat(dirFd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !visit(dirFd, e->d_name, fd, st)) ::close(fd);
  }
  ::closedir(dir);
}

// Reads up to size bytes at offset, fewer only at the end; -1 on a failure.
ssize_t ReadAt(int fd, char* data, std::size_t size, off_t offset) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, data + done, size - done, offset + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += std::size_t(n);
  }
  return ssize_t(done);
}

// The path with "." and empty parts left out and each ".." taking away the part before it
// ("/.." is "/"; a relative path keeps the ".." it starts with); no trailing slash.
std::string CleanPath(const std::string& path) {
  const bool absolute = !path.empty() && path[0] == '/';
  std::vector<std::string> parts;
  std::size_t begin = 0;
  while (begin <= path.size()) {
    std::size_t end = path.find('/', begin);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(begin, end - begin);
    begin = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == ".." && !parts.empty() && parts.back() != "..") {
      parts.pop_back();
    } else if (part != ".." || !absolute) {
      parts.push_back(std::move(part));
    }
  }
  std::string out = absolute ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i > 0 ? "/" : "") + parts[i];
  return out.empty() ? "." : out;
}

}  // namespace

// TMPDIR when it is set and not empty, else /tmp: cleaned, then with every link resolved
// (realpath); empty when that folder does not exist.
std::string TemporaryFolder() {
  const char* fromEnvironment = std::getenv("TMPDIR");
  const std::string cleaned =
      CleanPath(fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : "/tmp");
  char* resolved = ::realpath(cleaned.c_str(), nullptr);
  if (resolved == nullptr) return std::string();
  std::string out(resolved);
  std::free(resolved);
  return out;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int CreateSaveFile(const std::string& folder, const std::string& name, mode_t mode, std::string* created) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = folder + "/" + Prefix(name, "saving") + RandomSuffix();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) {
      (void)::flock(fd, LOCK_EX | LOCK_NB);  // new: no one else holds it; without locks the pid tells
      *created = std::move(path);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

bool NameAsCopyOf(std::string* path, const std::string& name, const struct stat& old) {
  const std::string folder = FolderOf(*path);
  const std::string named = folder + "/" + CopyPrefix(name, old) + RandomSuffix();
  if (::rename(path->c_str(), named.c_str()) != 0) return false;
  *path = named;
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  return true;
}

void RemoveLeftovers(const std::string& folder, const std::string& name, const struct stat* copiesOf) {
  const std::string saving = Prefix(name, "saving");
  EachFileStartingWith(folder, saving, [&](int dir, const char* entry, int fd, const struct stat& st) {
    if (WriterGone(fd, PidIn(entry + saving.size()), false) && SameEntry(dir, entry, st)) ::unlinkat(dir, entry, 0);
    return false;
  });
  if (copiesOf == nullptr) return;
  const std::string copies = CopyPrefix(name, *copiesOf);
  EachFileStartingWith(folder, copies, [&](int dir, const char* entry, int fd, const struct stat& st) {
    if (WriterGone(fd, PidIn(entry + copies.size()), true) && SameEntry(dir, entry, st)) ::unlinkat(dir, entry, 0);
    return false;
  });
}

std::vector<LeftCopy> LeftCopiesOf(const std::string& folder, const std::string& name, const struct stat& file) {
  std::vector<LeftCopy> found;
  const std::string copies = CopyPrefix(name, file);
  EachFileStartingWith(folder, copies, [&](int, const char* entry, int fd, const struct stat& st) {
    if (!WriterGone(fd, PidIn(entry + copies.size()), true)) return false;
    found.push_back({folder + "/" + entry, fd, st});
    return true;
  });
  return found;
}

bool WriteAllAt(int fd, const char* data, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, data, std::min(size, kChunkSize), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    data += n;
    size -= std::size_t(n);
    offset += n;
  }
  return true;
}

bool CopyWhole(int from, int to, const char* pauseAt) {
  std::vector<char> buffer(std::size_t(1) << 20);
  off_t offset = 0;
  for (;;) {
    const ssize_t n = ::pread(from, buffer.data(), buffer.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    if (!WriteAllAt(to, buffer.data(), std::size_t(n), offset)) return false;
    if (offset == 0 && pauseAt != nullptr) {
      (void)::fdatasync(to);
      TestPause(pauseAt);
    }
    offset += n;
  }
  return ::ftruncate(to, offset) == 0 && ::fsync(to) == 0;
}

bool SameBytes(int a, int b) {
  struct stat left {};
  struct stat right {};
  if (::fstat(a, &left) != 0 || ::fstat(b, &right) != 0 || left.st_size != right.st_size) return false;
  std::vector<char> one(std::size_t(1) << 20);
  std::vector<char> other(one.size());
  for (off_t offset = 0; offset < left.st_size;) {
    const ssize_t n = ReadAt(a, one.data(), one.size(), offset);
    if (n <= 0 || ReadAt(b, other.data(), std::size_t(n), offset) != n ||
        std::memcmp(one.data(), other.data(), std::size_t(n)) != 0)
      return false;
    offset += n;
  }
  return true;
}

#endif

/*
 * Opens files on POSIX systems in steps that notice when a name changes its meaning on the way. A
 * path is first resolved to a name that is no link, that name is looked at and opened, and the
 * descriptor is compared with the look. The descriptor can then be read whole, and its stat data
 * reduced to a stamp for later comparison.
 */
#ifndef _WIN32

#include "platform/core/CheckedOpen.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/core/TestPause.h"

namespace {

constexpr int kMaxLinkHops = 40;

std::string Absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  std::vector<char> cwd(PATH_MAX);
  if (::getcwd(cwd.data(), cwd.size()) == nullptr) return path;
  return std::string(cwd.data()) + "/" + path;
}

// Only the type bits of the mode count, so a change of permissions does not make it another file.
bool SameFile(const struct stat& a, const struct stat& b) {
  return (a.st_mode & S_IFMT) == (b.st_mode & S_IFMT) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool FollowFinalLinks(const std::string& path, std::string* target, std::string* reason) {
  std::string at = Absolute(path);
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    // Forty links are followed and a forty-first fails. A retry after a changed link counts as a
    // hop too, so the loop ends in any case.
    if (hops == kMaxLinkHops) {
      if (reason) *reason = "too many levels of symbolic links";
      return false;
    }
    // The spare byte shows a cut-off target: for a length of 5 the buffer has 6, and a result of 6
    // means the link grew. Some file systems tell 0 for a link's size, hence PATH_MAX.
    std::vector<char> buffer(std::size_t(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t n = ::readlink(at.c_str(), buffer.data(), buffer.size());
    if (n < 0 || std::size_t(n) >= buffer.size()) continue;  // changed meanwhile: looked at again
    std::string to(buffer.data(), std::size_t(n));
    // A relative target counts from the link's own folder: /a/b/link to c gives /a/b/c.
    if (to.empty() || to[0] != '/') to = at.substr(0, at.find_last_of('/') + 1) + to;
    at = std::move(to);
  }
  *target = std::move(at);
  return true;
}

FileStamp StampOf(const struct stat& st) {
  FileStamp stamp;
  stamp.known = true;
  stamp.size = std::uint64_t(st.st_size);
#ifdef __APPLE__
  const struct timespec& modified = st.st_mtimespec;
#else
  const struct timespec& modified = st.st_mtim;
#endif
  stamp.modifiedNs = std::int64_t(modified.tv_sec) * 1000000000 + modified.tv_nsec;
  stamp.device = std::uint64_t(st.st_dev);
  stamp.inode = std::uint64_t(st.st_ino);
  return stamp;
}

bool ReadWhole(int fd, std::size_t sizeHint, std::string* bytes, int* error) {
  // One byte more than the size told, so that the end is found without growing the buffer.
  bytes->resize(sizeHint > 0 ? sizeHint + 1 : std::size_t(1) << 16);
  std::size_t done = 0;
  for (;;) {
    // There must be room before each read, since a read of zero bytes returns 0 and would pass for
    // the end of the file. From 65536 the buffer grows to 131072, 196608, then by half.
    if (done == bytes->size()) bytes->resize(done + std::max<std::size_t>(done / 2, std::size_t(1) << 16));
    const ssize_t n = ::read(fd, bytes->data() + done, bytes->size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = errno;
      bytes->clear();
      return false;
    }
    if (n == 0) break;
    done += std::size_t(n);
  }
  bytes->resize(done);
  return true;
}

const char* NotRegularReason(mode_t mode) {
  if (S_ISREG(mode)) return nullptr;
  if (S_ISDIR(mode)) return "it is a folder, not a regular file";
  if (S_ISFIFO(mode)) return "it is a named pipe, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
  if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
  return "it is not a regular file";
}

// The caller closes fd when it is not -1. O_TRUNC does not belong in flags: it would empty the
// file before the comparison.
CheckedOpen OpenRegularFile(const std::string& target, int flags, const char* pauseAt) {
  CheckedOpen result;
  if (::lstat(target.c_str(), &result.st) != 0) {
    result.error = errno;
    return result;
  }
  if (S_ISLNK(result.st.st_mode)) {
    result.replaced = true;
    return result;
  }
  if (!S_ISREG(result.st.st_mode)) {
    result.notRegular = true;
    return result;
  }
  TestPause(pauseAt);
  const int fd = ::open(target.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    result.error = errno;
    // A link, or a file that is gone or of another kind now: the name was changed meanwhile.
    if (errno == ELOOP || errno == ENOENT || errno == ENXIO || errno == EISDIR) {
      result.error = 0;
      result.replaced = true;
    }
    return result;
  }
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) {
    // Kept before close, which may set errno itself.
    result.error = errno;
    ::close(fd);
    return result;
  }
  if (!SameFile(opened, result.st)) {
    result.replaced = true;
    ::close(fd);
    return result;
  }
  // The size and time now come from the open file, which may have been written to since the look.
  result.st = opened;
  result.fd = fd;
  return result;
}

// A link now at this name gives false even if it leads to the same file, because lstat does not
// follow it.
bool StillNames(const std::string& target, const struct stat& st) {
  struct stat now {};
  return ::lstat(target.c_str(), &now) == 0 && S_ISREG(now.st_mode) && SameFile(now, st);
}

#endif

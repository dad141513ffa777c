#include "platform/core/InterruptedSave.h"

#ifndef _WIN32

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/core/CheckedOpen.h"
#include "platform/core/SaveLeftovers.h"

namespace {

bool Fail(const std::string& path, const std::string& reason, std::string* errorMessage) {
  if (errorMessage) *errorMessage = "Cannot put back the text of \"" + path + "\": " + reason + ".";
  return false;
}

// Removes the copy at path if that name still names the file open as fd.
void RemoveCopy(const std::string& path, int fd) {
  struct stat open {};
  if (::fstat(fd, &open) == 0 && StillNames(path, open)) ::unlink(path.c_str());
}

}  // namespace

InterruptedSave::~InterruptedSave() { Release(); }

void InterruptedSave::Release() {
  if (m_copyFd >= 0) ::close(m_copyFd);
  m_copyFd = -1;
}

bool InterruptedSave::Find(const std::string& path) {
  Release();
  m_copy.clear();
  m_path = path;
  if (!FollowFinalLinks(path, &m_target, nullptr)) return false;
  const CheckedOpen file = OpenRegularFile(m_target, O_RDONLY, nullptr);
  if (file.fd < 0) return false;
  const std::string name = NameOf(m_target);
  std::vector<LeftCopy> copies = LeftCopiesOf(FolderOf(m_target), name, file.st);
  if (TemporaryFolder() != FolderOf(m_target)) {
    for (LeftCopy& copy : LeftCopiesOf(TemporaryFolder(), name, file.st)) copies.push_back(copy);
  }
  // Oldest first: should several saves have been killed, the first copy holds the text
  // from before all of them.
  std::sort(copies.begin(), copies.end(), [](const LeftCopy& a, const LeftCopy& b) {
#ifdef __APPLE__
    const struct timespec &x = a.st.st_ctimespec, &y = b.st.st_ctimespec;
#else
    const struct timespec &x = a.st.st_ctim, &y = b.st.st_ctim;
#endif
    return x.tv_sec != y.tv_sec ? x.tv_sec < y.tv_sec : x.tv_nsec < y.tv_nsec;
  });
  for (LeftCopy& copy : copies) {
    if (m_copyFd < 0 && SameBytes(copy.fd, file.fd)) {
      RemoveCopy(copy.path, copy.fd);  // nothing of the save reached the file
      ::close(copy.fd);
    } else if (m_copyFd < 0) {
      m_copy = copy.path;
      m_copyFd = copy.fd;
    } else {
      ::close(copy.fd);  // a later one: the oldest holds the text from before the first save
    }
  }
  m_device = std::uint64_t(file.st.st_dev);
  m_inode = std::uint64_t(file.st.st_ino);
  ::close(file.fd);
  return m_copyFd >= 0;
}

bool InterruptedSave::Restore(std::string* errorMessage) {
  if (m_copyFd < 0) return Fail(m_path, "no copy of it was found", errorMessage);
  const CheckedOpen file = OpenRegularFile(m_target, O_RDWR, nullptr);
  if (file.fd < 0) {
    if (file.replaced || file.notRegular) return Fail(m_path, "it was replaced by another file", errorMessage);
    return Fail(m_path, std::strerror(file.error), errorMessage);
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{file.fd};
  if (std::uint64_t(file.st.st_dev) != m_device || std::uint64_t(file.st.st_ino) != m_inode)
    return Fail(m_path, "it was replaced by another file", errorMessage);
  if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
    return Fail(m_path, "a save is writing it now", errorMessage);
  struct stat copy {};
  if (::fstat(m_copyFd, &copy) != 0 || !CopyWhole(m_copyFd, file.fd)) {
    const int error = errno;
    return Fail(m_path, std::string(std::strerror(error)) + "; the copy is kept in \"" + m_copy + "\"", errorMessage);
  }
#ifdef __APPLE__
  const struct timespec times[2] = {copy.st_atimespec, copy.st_mtimespec};
#else
  const struct timespec times[2] = {copy.st_atim, copy.st_mtim};
#endif
  (void)::futimens(file.fd, times);
  // Writing as another user than the owner may clear setuid and setgid: the mode stays.
  struct stat now {};
  if (::fstat(file.fd, &now) == 0 && (now.st_mode & 07777) != (file.st.st_mode & 07777))
    (void)::fchmod(file.fd, file.st.st_mode & 07777);
  RemoveCopy(m_copy, m_copyFd);
  Release();
  return true;
}

#else

// Saves here always replace the file in one step: no save leaves a copy to put back.
InterruptedSave::~InterruptedSave() = default;
void InterruptedSave::Release() {}
bool InterruptedSave::Find(const std::string& path) {
  m_path = path;
  return false;
}
bool InterruptedSave::Restore(std::string* errorMessage) {
  if (errorMessage) *errorMessage = "Cannot put back the text of \"" + m_path + "\": no copy of it was found.";
  return false;
}

#endif

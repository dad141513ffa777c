// Saving on systems with owners, groups and mode bits (Linux, macOS and the like).
#ifndef _WIN32

#include "platform/core/SafeSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "platform/core/CheckedOpen.h"
#include "platform/core/TestPause.h"

// Two ways to save. Replacing: the new text goes into a new file beside the target, which
// gets the target's owner, group and mode and is renamed over it in one step. Writing in
// place: when the new file cannot be given exactly those (another owner, a group the user
// is not in), when the target has several names (hard links), or when its folder takes no
// new file, the new text is first collected in a file of its own; on commit the old bytes
// are copied aside and flushed, the target is overwritten, restored from the copy if that
// fails, and the copy is removed after success. Either way the file stays the same file to
// everyone who shares it, and a failure leaves it as it was.
//
// The target is opened once, when the save begins, and checked to be the file looked at;
// every write, cut, mode and owner change of it goes through that descriptor, and just
// before it is replaced or written over its name must still name it.

namespace {

constexpr std::size_t kChunkSize = std::size_t(4) << 20;
constexpr mode_t kModeBits = 07777;

std::string Reason(int error) { return std::strerror(error); }

bool Fail(const std::string& path, const std::string& reason, std::string* errorMessage) {
  if (errorMessage) *errorMessage = "Cannot save \"" + path + "\": " + reason + ".";
  return false;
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

// A new file of a name no one uses, "<folder>/.<name>.<tag>-<pid>-<random>", opened for
// reading and writing; -1 with errno set when the folder takes no new file.
int CreateUnique(const std::string& folder, const std::string& name, const char* tag, mode_t mode,
                 std::string* created) {
  static std::mt19937_64 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, "%ld-%016llx", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(random()));
    std::string path = folder + "/." + name + "." + tag + "-" + suffix;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) {
      *created = std::move(path);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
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

// Copies every byte of from (from its start) over to (from its start) and cuts to to the
// same size, then flushes it; false with errno set on the first failure. pausedAt names
// the moment a test may stop the copy at, after its first part.
bool CopyWhole(int from, int to, const char* pausedAt = nullptr) {
  std::vector<char> buffer(std::size_t(1) << 20);
  off_t offset = 0;
  for (;;) {
    const ssize_t n = ::pread(from, buffer.data(), buffer.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    if (!WriteAllAt(to, buffer.data(), std::size_t(n), offset)) return false;
    if (offset == 0 && pausedAt != nullptr) {
      (void)::fdatasync(to);
      TestPause(pausedAt);
    }
    offset += n;
  }
  return ::ftruncate(to, offset) == 0 && ::fsync(to) == 0;
}

void CloseQuietly(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

void RemoveQuietly(std::string& path) {
  if (!path.empty()) ::unlink(path.c_str());
  path.clear();
}

// Gives the file open as fd the owner, group and mode bits of old; whether it has them now.
bool GiveAttributes(int fd, const struct stat& old) {
  struct stat made {};
  // Failures of either call are seen in the result below, which compares what the file has.
  if (::fstat(fd, &made) == 0 && (made.st_uid != old.st_uid || made.st_gid != old.st_gid)) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) return false;
  }
  if (::fchmod(fd, old.st_mode & kModeBits) != 0) return false;  // after fchown, which clears setuid and setgid
  return ::fstat(fd, &made) == 0 && made.st_uid == old.st_uid && made.st_gid == old.st_gid &&
         (made.st_mode & kModeBits) == (old.st_mode & kModeBits);
}

// The folder for files of a save that cannot go beside the target.
std::string TemporaryFolder() { return QDir::tempPath().toLocal8Bit().toStdString(); }

// One save under way.
struct SaveState {
  std::string target;  // the file written, symbolic links followed
  bool existed = false;
  struct stat old {};  // the target as it was when the save began
  int targetFd = -1;   // the target, opened and checked when the save began
  bool inPlace = false;
  int fd = -1;          // the new text: the file that replaces the target, or the collected text
  std::string newPath;  // that file's name

  SaveState() = default;
  SaveState(const SaveState&) = delete;
  SaveState& operator=(const SaveState&) = delete;
  ~SaveState() {
    CloseQuietly(fd);
    RemoveQuietly(newPath);
    CloseQuietly(targetFd);
  }
};

const char* const kReplaced = "it was replaced by another file while it was being saved";
const char* const kChanged = "another program changed it since it was read, so it is left as that program made it";

// The file a save writes, opened and checked. Symbolic links are followed (a dangling one
// too: its target is created), so that the link stays and the file it names is written.
bool FindTarget(const std::string& shownPath, const FileStamp& seen, SaveState& s, std::string* errorMessage) {
  std::string why;
  if (!FollowFinalLinks(shownPath, &s.target, &why)) return Fail(shownPath, why, errorMessage);
  CheckedOpen opened = OpenRegularFile(s.target, O_RDWR, "save-open");
  if (opened.fd >= 0) {
    s.existed = true;
    s.targetFd = opened.fd;
    s.old = opened.st;
    // Read-only for everyone, the administrator too: the owner's write bit decides.
    if ((s.old.st_mode & S_IWUSR) == 0) return Fail(shownPath, "it is read-only", errorMessage);
    if (seen.known && StampOf(s.old) != seen) return Fail(shownPath, kChanged, errorMessage);
    return true;
  }
  if (opened.notRegular) {
    return Fail(shownPath, S_ISDIR(opened.st.st_mode) ? "it is a folder" : "it is not a regular file", errorMessage);
  }
  if (opened.replaced)
    return Fail(shownPath, "it was replaced by another file while it was being opened", errorMessage);
  if (opened.error == EACCES || opened.error == EPERM) {
    if ((opened.st.st_mode & S_IWUSR) == 0) return Fail(shownPath, "it is read-only", errorMessage);
    return Fail(shownPath, "you may not write to it", errorMessage);
  }
  if (opened.error != ENOENT) return Fail(shownPath, Reason(opened.error), errorMessage);
  if (seen.known) return Fail(shownPath, kChanged, errorMessage);
  const std::string folder = FolderOf(s.target);
  struct stat dir {};
  if (::stat(folder.c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode))
    return Fail(shownPath, "the folder \"" + folder + "\" does not exist", errorMessage);
  return true;
}

// Just before the target is replaced or written over: its name still names the file that
// was opened (or still nothing, for a new file), and that file is still as it was seen.
bool StillTheTarget(const std::string& shownPath, const FileStamp& seen, const SaveState& s,
                    std::string* errorMessage) {
  if (!s.existed) {
    struct stat now {};
    if (::lstat(s.target.c_str(), &now) == 0)
      return Fail(shownPath, "another file of that name was made while it was being saved", errorMessage);
    return true;
  }
  if (!StillNames(s.target, s.old)) return Fail(shownPath, kReplaced, errorMessage);
  struct stat now {};
  if (seen.known && (::fstat(s.targetFd, &now) != 0 || StampOf(now) != seen))
    return Fail(shownPath, kChanged, errorMessage);
  return true;
}

// The file that takes the new text. Replacing needs one name only, a new file beside it,
// and that file given the owner, group and mode exactly (a new file takes what the folder
// and the umask give it). Otherwise the text is collected for writing in place, beside the
// target or in the temporary folder when the target's folder takes no new file.
bool PrepareNewText(const std::string& shownPath, SaveState& s, std::string* errorMessage) {
  const std::string folder = FolderOf(s.target);
  const std::string name = NameOf(s.target);
  if (!s.existed || s.old.st_nlink == 1) {
    s.fd = CreateUnique(folder, name, "saving", s.existed ? 0600 : 0666, &s.newPath);
    if (s.fd < 0 && !s.existed) {
      const int error = errno;
      if (error == EACCES || error == EPERM)
        return Fail(shownPath, "the folder \"" + folder + "\" may not be written, so no file can be made in it",
                    errorMessage);
      return Fail(shownPath, "no file can be made in the folder \"" + folder + "\": " + Reason(error), errorMessage);
    }
    if (s.fd >= 0 && s.existed && !GiveAttributes(s.fd, s.old)) {
      CloseQuietly(s.fd);
      RemoveQuietly(s.newPath);
    }
  }
  if (s.fd >= 0) return true;
  s.inPlace = true;
  s.fd = CreateUnique(folder, name, "saving", 0600, &s.newPath);
  if (s.fd < 0) s.fd = CreateUnique(TemporaryFolder(), name, "saving", 0600, &s.newPath);
  if (s.fd >= 0) return true;
  return Fail(shownPath,
              "neither its folder \"" + folder + "\" nor the temporary folder \"" + TemporaryFolder() +
                  "\" takes the new text: " + Reason(errno),
              errorMessage);
}

}  // namespace

struct SafeSaveStream::State : SaveState {};

SafeSaveStream::SafeSaveStream(std::string path) : m_path(std::move(path)) {}

SafeSaveStream::~SafeSaveStream() { Cancel(); }

bool SafeSaveStream::Open(std::string* errorMessage) {
  Cancel();
  auto state = std::make_unique<State>();
  if (!FindTarget(m_path, m_seen, *state, errorMessage) || !PrepareNewText(m_path, *state, errorMessage)) return false;
  m_state = std::move(state);
  return true;
}

bool SafeSaveStream::Write(std::string_view bytes, std::string* errorMessage) {
  if (!m_state) return Fail(m_path, "the save was not started", errorMessage);
  // Every write is checked: on a full disk a write may come back short.
  const off_t end = ::lseek(m_state->fd, 0, SEEK_END);
  if (end < 0 || !WriteAllAt(m_state->fd, bytes.data(), bytes.size(), end)) {
    const std::string why = Reason(errno);
    Cancel();
    return Fail(m_path, "not all of it could be written (is the disk full?): " + why, errorMessage);
  }
#ifdef __linux__
  // The disk starts writing this part now, while the next is made: the flush at the commit
  // then finds less to wait for. A failure here is a hint not taken; the flush still checks.
  (void)::sync_file_range(m_state->fd, end, static_cast<off_t>(bytes.size()), SYNC_FILE_RANGE_WRITE);
#endif
  return true;
}

namespace {

// Overwrites the target with the text collected in s.fd; on failure the target is restored
// from a copy of its old bytes. The copy goes beside the target, else in the temporary
// folder, and is removed afterwards; it stays only when even the restoring failed.
bool CommitInPlace(const std::string& shownPath, const FileStamp& seen, const SaveState& s, std::string* errorMessage) {
  const int targetFd = s.targetFd;
  const struct stat& old = s.old;
  std::string copyPath;
  int copy = CreateUnique(FolderOf(s.target), NameOf(s.target), "old", 0600, &copyPath);
  if (copy < 0) copy = CreateUnique(TemporaryFolder(), NameOf(s.target), "old", 0600, &copyPath);
  if (copy < 0) {
    return Fail(shownPath,
                "no copy of the old file could be made beside it or in the temporary folder: " + Reason(errno),
                errorMessage);
  }
  if (!CopyWhole(targetFd, copy)) {
    const std::string why = Reason(errno);
    CloseQuietly(copy);
    RemoveQuietly(copyPath);
    return Fail(shownPath, "no copy of the old file could be made (is the disk full?): " + why, errorMessage);
  }
  TestPause("save-overwrite");
  if (!StillTheTarget(shownPath, seen, s, errorMessage)) {
    CloseQuietly(copy);
    RemoveQuietly(copyPath);
    return false;
  }
  bool ok = CopyWhole(s.fd, targetFd, "save-overwriting");
  const std::string why = ok ? std::string() : Reason(errno);
  bool restored = true;
  if (!ok) {
    restored = CopyWhole(copy, targetFd);
    // Restored, the file is as it was to anyone who compares its time too.
#ifdef __APPLE__
    const struct timespec times[2] = {old.st_atimespec, old.st_mtimespec};
#else
    const struct timespec times[2] = {old.st_atim, old.st_mtim};
#endif
    if (restored) (void)::futimens(targetFd, times);
  }
  // Writing as another user than the owner may clear setuid and setgid: the mode stays.
  struct stat now {};
  if (::fstat(targetFd, &now) == 0 && (now.st_mode & kModeBits) != (old.st_mode & kModeBits))
    (void)::fchmod(targetFd, old.st_mode & kModeBits);
  CloseQuietly(copy);
  if (ok || restored) {
    RemoveQuietly(copyPath);
  }
  if (ok) return true;
  if (restored) return Fail(shownPath, "not all of it could be written (is the disk full?): " + why, errorMessage);
  return Fail(shownPath,
              "not all of it could be written (" + why + "), and the old text could not be put back: it is kept in \"" +
                  copyPath + "\"",
              errorMessage);
}

}  // namespace

bool SafeSaveStream::Commit(std::string* errorMessage) {
  if (!m_state) return Fail(m_path, "the save was not started", errorMessage);
  State& s = *m_state;
  if (::fsync(s.fd) != 0) {
    const std::string why = Reason(errno);
    Cancel();
    return Fail(m_path, "not all of it could be written (is the disk full?): " + why, errorMessage);
  }
  // Writing clears setuid and setgid for a user without the privilege to keep them: the
  // mode is given again, and a file that cannot have it is written in place after all.
  if (!s.inPlace && s.existed && !GiveAttributes(s.fd, s.old)) s.inPlace = true;
  if (!s.inPlace) {
    TestPause("save-replace");
    if (!StillTheTarget(m_path, m_seen, s, errorMessage)) {
      Cancel();
      return false;
    }
    if (::rename(s.newPath.c_str(), s.target.c_str()) == 0) {
      s.newPath.clear();
      // The new name reaches the disk with the folder.
      const int dir = ::open(FolderOf(s.target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
      }
      m_state.reset();
      return true;
    }
    const int error = errno;
    // A folder that lets a file be made but not replaced (a shared folder with the sticky
    // bit): the file is written in place instead.
    if (!s.existed || (error != EPERM && error != EACCES && error != EBUSY)) {
      Cancel();
      if (error == EPERM || error == EACCES)
        return Fail(
            m_path,
            "the folder \"" + FolderOf(s.target) + "\" does not let the file be " + (s.existed ? "replaced" : "made"),
            errorMessage);
      return Fail(m_path, Reason(error), errorMessage);
    }
  }
  const bool ok = CommitInPlace(m_path, m_seen, s, errorMessage);
  m_state.reset();
  return ok;
}

void SafeSaveStream::Cancel() { m_state.reset(); }

bool SafeSaveFile(const std::string& path, std::string_view bytes, std::string* errorMessage) {
  SafeSaveStream stream(path);
  return stream.Open(errorMessage) && stream.Write(bytes, errorMessage) && stream.Commit(errorMessage);
}

#endif

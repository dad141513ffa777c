// Saving on systems with owners, groups and mode bits (Linux, macOS and the like).
#ifndef _WIN32

#include "platform/core/SafeSave.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "platform/core/CheckedOpen.h"
#include "platform/core/SaveLeftovers.h"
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

constexpr mode_t kModeBits = 07777;

std::string Reason(int error) { return std::strerror(error); }

bool Fail(const std::string& path, const std::string& reason, std::string* errorMessage) {
  if (errorMessage) *errorMessage = "Cannot save \"" + path + "\": " + reason + ".";
  return false;
}

void CloseQuietly(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

void RemoveQuietly(std::string& path) {
  if (!path.empty()) ::unlink(path.c_str());
  path.clear();
}

// Gives the file open as to every extended attribute of the file open as from: the access
// control list (system.posix_acl_access) among them, user.* attributes, and what else the
// system keeps there; whether it has them all now. None where the system keeps none.
bool CopyExtendedAttributes(int from, int to) {
#ifdef __linux__
  ssize_t length = ::flistxattr(from, nullptr, 0);
  if (length < 0) return errno == ENOTSUP;
  std::vector<char> names(std::size_t(length) + 1);
  length = ::flistxattr(from, names.data(), names.size());
  if (length < 0) return false;
  for (std::size_t at = 0; at < std::size_t(length); at += std::strlen(names.data() + at) + 1) {
    const char* name = names.data() + at;
    ssize_t size = ::fgetxattr(from, name, nullptr, 0);
    if (size < 0) return false;
    std::vector<char> value(std::size_t(size) + 1);
    size = ::fgetxattr(from, name, value.data(), value.size());
    if (size < 0 || ::fsetxattr(to, name, value.data(), std::size_t(size), 0) != 0) return false;
  }
#else
  (void)from;
  (void)to;
#endif
  return true;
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

// What killed saves of the file left beside it and in the temporary folder: their new text
// and, given old, the copies of that file's old text, which a save that wrote the whole file
// makes useless.
void RemoveLeftoversOf(const std::string& target, const struct stat* old) {
  RemoveLeftovers(FolderOf(target), NameOf(target), old);
  RemoveLeftovers(TemporaryFolder(), NameOf(target), old);
}

// The file that takes the new text. Replacing needs one name only, a new file beside it,
// and that file given the owner, group and mode exactly (a new file takes what the folder
// and the umask give it). Otherwise the text is collected for writing in place, beside the
// target or in the temporary folder when the target's folder takes no new file.
bool PrepareNewText(const std::string& shownPath, SaveState& s, std::string* errorMessage) {
  const std::string folder = FolderOf(s.target);
  const std::string name = NameOf(s.target);
  if (!s.existed || s.old.st_nlink == 1) {
    s.fd = CreateSaveFile(folder, name, s.existed ? 0600 : 0666, &s.newPath);
    if (s.fd < 0 && !s.existed) {
      const int error = errno;
      if (error == EACCES || error == EPERM)
        return Fail(shownPath, "the folder \"" + folder + "\" may not be written, so no file can be made in it",
                    errorMessage);
      return Fail(shownPath, "no file can be made in the folder \"" + folder + "\": " + Reason(error), errorMessage);
    }
    // Attributes that cannot all be given (another owner, a security label only the
    // administrator may set) send the save in place, where the file keeps its own.
    if (s.fd >= 0 && s.existed && (!GiveAttributes(s.fd, s.old) || !CopyExtendedAttributes(s.targetFd, s.fd))) {
      CloseQuietly(s.fd);
      RemoveQuietly(s.newPath);
    }
  }
  if (s.fd >= 0) return true;
  s.inPlace = true;
  s.fd = CreateSaveFile(folder, name, 0600, &s.newPath);
  if (s.fd < 0) s.fd = CreateSaveFile(TemporaryFolder(), name, 0600, &s.newPath);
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

// A complete, flushed copy of the target's old text that the next open of the map finds
// should this process die while the target is written over: made under a save file's
// name beside the target (else in the temporary folder), then named as the copy of the
// target. It may be read by whom the target may be read, but by the group only when it has
// the target's group.
int CopyOldText(const SaveState& s, std::string* copyPath, int* error) {
  const std::string name = NameOf(s.target);
  int copy = CreateSaveFile(FolderOf(s.target), name, 0600, copyPath);
  if (copy < 0) copy = CreateSaveFile(TemporaryFolder(), name, 0600, copyPath);
  if (copy < 0) {
    *error = errno;
    return -1;
  }
#ifdef __APPLE__
  const struct timespec times[2] = {s.old.st_atimespec, s.old.st_mtimespec};
#else
  const struct timespec times[2] = {s.old.st_atim, s.old.st_mtim};
#endif
  struct stat made {};
  mode_t mode = s.old.st_mode & 0666;
  if (::fstat(copy, &made) == 0 && made.st_gid != s.old.st_gid) mode &= ~mode_t(0070);
  if (CopyWhole(s.targetFd, copy) && ::futimens(copy, times) == 0 && ::fchmod(copy, mode) == 0 &&
      NameAsCopyOf(copyPath, name, s.old))
    return copy;
  *error = errno;
  ::close(copy);
  RemoveQuietly(*copyPath);
  return -1;
}

// Overwrites the target with the text collected in s.fd; on failure the target is restored
// from the copy of its old bytes, which is removed afterwards. It stays when even the
// restoring failed, and when the process dies meanwhile: the next open puts it back.
bool CommitInPlace(const std::string& shownPath, const FileStamp& seen, const SaveState& s, std::string* errorMessage) {
  const int targetFd = s.targetFd;
  const struct stat& old = s.old;
  // Two saves writing one file over at once would mix their texts: one waits for none.
  if (::flock(targetFd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
    return Fail(shownPath, "another save is writing it now; try again when it is done", errorMessage);
  std::string copyPath;
  int error = 0;
  int copy = CopyOldText(s, &copyPath, &error);
  if (copy < 0) {
    return Fail(shownPath,
                "no copy of the old file could be made beside it or in the temporary folder (is the disk full?): " +
                    Reason(error),
                errorMessage);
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
  if (ok || restored) RemoveQuietly(copyPath);
  CloseQuietly(copy);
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
      if (s.existed) RemoveLeftoversOf(s.target, &s.old);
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
  if (ok) RemoveLeftoversOf(s.target, &s.old);
  m_state.reset();
  return ok;
}

void SafeSaveStream::Cancel() { m_state.reset(); }

bool SafeSaveFile(const std::string& path, std::string_view bytes, std::string* errorMessage) {
  SafeSaveStream stream(path);
  return stream.Open(errorMessage) && stream.Write(bytes, errorMessage) && stream.Commit(errorMessage);
}

#endif

#include "platform/core/InputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <chrono>
#include <filesystem>

#include "platform/core/WideText.h"
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <iterator>

#include "platform/core/CheckedOpen.h"
#include "platform/core/TestPause.h"
#endif

namespace {

bool Fail(std::string* reason, const std::string& why) {
  if (reason) *reason = why;
  return false;
}

bool FailErrno(std::string* reason, int error) { return Fail(reason, std::strerror(error)); }

const char* kTooLarge = "it is too large to be held in memory";

#ifndef _WIN32

// A mapped file that another program shortens while it is read would end the process with
// SIGBUS at the first page past its new end. The handler puts zero pages in the place of
// the rest of such a mapping and notes it; the reader asks Shortened() and reports. A fault
// anywhere else is left to the default action.
struct GuardedMapping {
  std::atomic<char*> start{nullptr};
  std::atomic<std::size_t> size{0};
  std::atomic<bool> shortened{false};
};
GuardedMapping g_guarded[8];
struct sigaction g_previousBusAction;

void OnBusError(int, siginfo_t* info, void*) {
  char* at = static_cast<char*>(info->si_addr);
  const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
  for (GuardedMapping& m : g_guarded) {
    char* start = m.start.load();
    const std::size_t size = m.size.load();
    if (start == nullptr || at < start || at >= start + size) continue;
    char* from = start + std::size_t(at - start) / page * page;
    if (::mmap(from, std::size_t(start + size - from), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) ==
        MAP_FAILED)
      break;
    m.shortened.store(true);
    return;  // the read is made again, from a zero page
  }
  ::sigaction(SIGBUS, &g_previousBusAction, nullptr);  // not a guarded mapping: the fault ends the process
}

// The slot that guards a new mapping, or -1 when all are taken (the mapping is then unguarded).
int Guard(const void* mapping, std::size_t size) {
  static const bool installed = [] {
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    return ::sigaction(SIGBUS, &action, &g_previousBusAction) == 0;
  }();
  if (!installed) return -1;
  for (int i = 0; i < int(std::size(g_guarded)); ++i) {
    char* expected = nullptr;
    if (g_guarded[i].start.load() != nullptr) continue;
    g_guarded[i].size.store(size);
    g_guarded[i].shortened.store(false);
    if (g_guarded[i].start.compare_exchange_strong(expected, static_cast<char*>(const_cast<void*>(mapping)))) return i;
  }
  return -1;
}

void Unguard(int slot) {
  if (slot < 0) return;
  g_guarded[slot].start.store(nullptr);
  g_guarded[slot].size.store(0);
}

std::size_t PageSize() {
  static const std::size_t size = std::size_t(::sysconf(_SC_PAGESIZE));
  return size;
}

#endif

}  // namespace

InputFile::~InputFile() { Close(); }

void InputFile::Close() {
#ifndef _WIN32
  Unguard(m_guard);
  m_guard = -1;
  if (m_mapping) ::munmap(m_mapping, m_mappingSize);
  if (m_fd >= 0) ::close(m_fd);
#endif
  m_fd = -1;
  m_sizeToRead = 0;
  m_mapping = nullptr;
  m_mappingSize = 0;
  m_data = nullptr;
  m_size = 0;
  m_released = 0;
  m_buffer.clear();
  m_stamp = FileStamp();
  m_readOnly = false;
  m_mapped = false;
}

#ifndef _WIN32

int InputFile::OpenChecked(const std::string& path, std::string* reason) {
  // The file is looked at, then opened without following a link at its final name, and
  // must be the file looked at; what is not a regular file is not opened at all. Not
  // blocking: should the name have become a named pipe meanwhile, opening it does not
  // wait for a writer.
  std::string target;
  if (!FollowFinalLinks(path, &target, reason)) return -1;
  const CheckedOpen opened = OpenRegularFile(target, O_RDONLY, "read-open");
  if (opened.notRegular) return Fail(reason, NotRegularReason(opened.st.st_mode)), -1;
  if (opened.replaced) return Fail(reason, "it was replaced by another file while it was being opened"), -1;
  if (opened.fd < 0) return FailErrno(reason, opened.error), -1;
  const struct stat& info = opened.st;
  if (std::uintmax_t(info.st_size) > std::uintmax_t(SIZE_MAX / 2)) {
    ::close(opened.fd);
    return Fail(reason, kTooLarge), -1;
  }
  m_stamp = StampOf(info);
  m_readOnly = (info.st_mode & S_IWUSR) == 0;
  m_sizeToRead = std::size_t(info.st_size);
  return opened.fd;
}

bool InputFile::OpenToRead(const std::string& path, std::string* reason) {
  Close();
  m_fd = OpenChecked(path, reason);
  return m_fd >= 0;
}

bool InputFile::ReadToEnd(int fd, std::size_t sizeHint, std::string* reason) {
  try {
    int error = 0;
    if (!ReadWhole(fd, sizeHint, &m_buffer, &error)) return FailErrno(reason, error);
  } catch (const std::bad_alloc&) {
    m_buffer = std::string();
    return Fail(reason, kTooLarge);
  }
  return true;
}

bool InputFile::ReadAll(std::string* reason) {
  if (m_fd < 0) return Fail(reason, std::strerror(EBADF));
  // The size seen at the open; a file that grew meanwhile is read to its end.
  if (!ReadToEnd(m_fd, m_sizeToRead, reason)) return false;
  ::close(m_fd);
  m_fd = -1;
  m_data = m_buffer.data();
  m_size = m_buffer.size();
  return true;
}

bool InputFile::ReadInPieces(const std::function<void(std::string_view)>& put, std::string* reason) {
  if (m_fd < 0) return Fail(reason, std::strerror(EBADF));
  constexpr std::size_t kPiece = std::size_t(4) << 20;
  std::string piece;
  int error = 0;
  try {
    piece.resize(kPiece);
  } catch (const std::bad_alloc&) {
    return Fail(reason, kTooLarge);
  }
  for (;;) {
    const ssize_t n = ::read(m_fd, piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    put(std::string_view(piece.data(), std::size_t(n)));
  }
  ::close(m_fd);
  m_fd = -1;
  return error == 0 ? true : FailErrno(reason, error);
}

bool InputFile::Open(const std::string& path, std::string* reason) {
  Close();
  const int fd = OpenChecked(path, reason);
  if (fd < 0) return false;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (m_sizeToRead == 0) return true;
  const std::size_t size = m_sizeToRead;
  m_sizeToRead = 0;
  void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (mapping == MAP_FAILED) return FailErrno(reason, errno);
  ::madvise(mapping, size, MADV_SEQUENTIAL);
  m_mapping = mapping;
  m_mappingSize = size;
  m_guard = Guard(mapping, size);
  m_data = static_cast<const char*>(mapping);
  m_size = size;
  m_mapped = true;
  TestPause("read-mapped");
  return true;
}

bool InputFile::OpenStandardInput(std::string* reason) {
  Close();
  struct stat info;
  if (::fstat(STDIN_FILENO, &info) != 0) return FailErrno(reason, errno);
  if (S_ISDIR(info.st_mode)) return Fail(reason, "it is a folder, not a regular file");
  if (S_ISREG(info.st_mode)) {
    const off_t at = ::lseek(STDIN_FILENO, 0, SEEK_CUR);
    if (at >= 0 && at <= info.st_size) {
      const std::size_t size = std::size_t(info.st_size);
      if (size > std::size_t(at)) {
        void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, STDIN_FILENO, 0);
        if (mapping == MAP_FAILED) return FailErrno(reason, errno);
        ::madvise(mapping, size, MADV_SEQUENTIAL);
        m_mapping = mapping;
        m_mappingSize = size;
        m_guard = Guard(mapping, size);
        m_data = static_cast<const char*>(mapping) + at;
        m_size = size - std::size_t(at);
        m_mapped = true;
      }
      return true;
    }
  }
  if (!ReadToEnd(STDIN_FILENO, 0, reason)) return false;
  m_data = m_buffer.data();
  m_size = m_buffer.size();
  return true;
}

void InputFile::Release(std::size_t offset) {
  if (!m_mapping || offset > m_size) return;
  const std::size_t start = std::size_t(m_data - static_cast<const char*>(m_mapping));
  const std::size_t upTo = (start + offset) / PageSize() * PageSize();
  if (upTo < m_released) m_released = 0;  // a new pass over the bytes
  if (upTo <= m_released) return;
  ::madvise(static_cast<char*>(m_mapping) + m_released, upTo - m_released, MADV_DONTNEED);
  m_released = upTo;
}

void InputFile::ReleaseBetween(std::size_t from, std::size_t to) const {
  if (!m_mapping || from >= to || to > m_size) return;
  const std::size_t start = std::size_t(m_data - static_cast<const char*>(m_mapping));
  const std::size_t first = (start + from + PageSize() - 1) / PageSize() * PageSize();
  const std::size_t last = (start + to) / PageSize() * PageSize();
  if (first < last) ::madvise(static_cast<char*>(m_mapping) + first, last - first, MADV_DONTNEED);
}

bool InputFile::Shortened() const { return m_guard >= 0 && g_guarded[m_guard].shortened.load(); }

bool StandardInputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

#else

// Elsewhere the file is read once into a buffer of its size.
bool InputFile::Open(const std::string& utf8Path, std::string* reason) {
  Close();
  std::wstring path;
  if (!WideFromUtf8(utf8Path, &path)) return Fail(reason, "the name is not valid");
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error) return Fail(reason, error.message());
  if (std::filesystem::is_directory(status)) return Fail(reason, "it is a folder, not a regular file");
  if (!std::filesystem::is_regular_file(status)) return Fail(reason, "it is not a regular file");
  m_readOnly = (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
  // As the save compares it: the size and the modification time.
  m_stamp = StampOfFile(path);
  std::FILE* file = _wfopen(path.c_str(), L"rb");
  if (!file) return FailErrno(reason, errno);
  try {
    m_buffer.resize(std::size_t(std::filesystem::file_size(path, error)));
  } catch (const std::bad_alloc&) {
    std::fclose(file);
    return Fail(reason, kTooLarge);
  }
  m_buffer.resize(std::fread(m_buffer.data(), 1, m_buffer.size(), file));
  const bool failed = std::ferror(file);
  const int why = errno;
  std::fclose(file);
  if (failed) return FailErrno(reason, why);
  m_data = m_buffer.data();
  m_size = m_buffer.size();
  return true;
}

bool InputFile::OpenToRead(const std::string& path, std::string* reason) {
  if (!Open(path, reason)) return false;
  m_sizeToRead = m_size;
  return true;
}

bool InputFile::ReadAll(std::string*) { return true; }

bool InputFile::ReadInPieces(const std::function<void(std::string_view)>& put, std::string*) {
  // Read whole at the open here: handed over at once, then let go.
  put(Bytes());
  m_buffer = std::string();
  m_data = nullptr;
  m_size = 0;
  return true;
}

bool InputFile::OpenStandardInput(std::string* reason) {
  Close();
  _setmode(_fileno(stdin), _O_BINARY);
  char block[1 << 16];
  std::size_t got;
  try {
    while ((got = std::fread(block, 1, sizeof block, stdin)) > 0) m_buffer.append(block, got);
  } catch (const std::bad_alloc&) {
    return Fail(reason, kTooLarge);
  }
  if (std::ferror(stdin)) return FailErrno(reason, errno);
  m_data = m_buffer.data();
  m_size = m_buffer.size();
  return true;
}

void InputFile::Release(std::size_t) {}

void InputFile::ReleaseBetween(std::size_t, std::size_t) const {}

bool InputFile::Shortened() const { return false; }

bool StandardInputIsTerminal() { return _isatty(_fileno(stdin)) != 0; }

#endif

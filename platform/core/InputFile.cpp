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
#include <windows.h>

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
#include "platform/core/SaveLeftovers.h"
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

// The mapped pages leave the process; read again, they come back from the file.
void DropPages(const void* at, std::size_t length) { ::madvise(const_cast<void*>(at), length, MADV_DONTNEED); }

#endif

}  // namespace

InputFile::~InputFile() { Close(); }

void InputFile::Close() {
#ifndef _WIN32
  Unguard(m_guard);
  m_guard = -1;
  if (m_mapping) ::munmap(m_mapping, m_mappingSize);
  if (m_fd >= 0) ::close(m_fd);
#else
  if (m_mapping) UnmapViewOfFile(m_mapping);
  if (m_handle) CloseHandle(m_handle);
#endif
  m_fd = -1;
  m_handle = nullptr;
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
  if (!MapDescriptor(fd, size, 0, reason)) return false;
  TestPause("read-mapped");
  return true;
}

bool InputFile::MapDescriptor(int fd, std::size_t size, std::size_t at, std::string* reason) {
  void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (mapping == MAP_FAILED) return FailErrno(reason, errno);
  ::madvise(mapping, size, MADV_SEQUENTIAL);
  m_mapping = mapping;
  m_mappingSize = size;
  m_guard = Guard(mapping, size);
  m_data = static_cast<const char*>(mapping) + at;
  m_size = size - at;
  m_mapped = true;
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
      return size == std::size_t(at) || MapDescriptor(STDIN_FILENO, size, std::size_t(at), reason);
    }
  }
  // A pipe: its bytes go into a file of the process's own, unnamed in the temporary folder,
  // which is then mapped as a named map is, so that its size costs disk, not memory.
  const std::string folder = TemporaryFolder();
  const int spool = folder.empty() ? -1 : ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  std::string taken;  // what a full temporary folder could not take
  if (spool >= 0) {
    const Spooled spooled = SpoolStandardInput(spool, &taken, reason);
    ::close(spool);
    if (spooled == Spooled::Mapped) return true;
    if (spooled == Spooled::Failed) return false;
  }
  if (!ReadToEnd(STDIN_FILENO, 0, reason)) return false;
  if (!taken.empty()) {
    try {
      m_buffer.insert(0, taken);
    } catch (const std::bad_alloc&) {
      m_buffer = std::string();
      return Fail(reason, kTooLarge);
    }
  }
  m_data = m_buffer.data();
  m_size = m_buffer.size();
  return true;
}

InputFile::Spooled InputFile::SpoolStandardInput(int spool, std::string* taken, std::string* reason) {
  constexpr std::size_t kBlock = std::size_t(1) << 20;
  std::string block(kBlock, '\0');
  std::size_t size = 0;
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      FailErrno(reason, errno);
      return Spooled::Failed;
    }
    if (n == 0) break;
    std::size_t written = 0;
    while (written < std::size_t(n)) {
      const ssize_t w = ::write(spool, block.data() + written, std::size_t(n) - written);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        // The temporary folder is full: what came so far, and the rest, go into memory.
        taken->resize(size);
        if (size > 0 && ::pread(spool, taken->data(), size, 0) != ssize_t(size)) {
          FailErrno(reason, errno);
          return Spooled::Failed;
        }
        taken->append(block.data() + written, std::size_t(n) - written);
        return Spooled::Full;
      }
      written += std::size_t(w);
      size += std::size_t(w);
    }
    // The written pages stay in the system's cache only; the next block takes their place.
    ::posix_fadvise(spool, off_t(size - std::size_t(n)), off_t(n), POSIX_FADV_DONTNEED);
  }
  if (size == 0) return Spooled::Mapped;
  return MapDescriptor(spool, size, 0, reason) ? Spooled::Mapped : Spooled::Failed;
}

bool InputFile::Shortened() const { return m_guard >= 0 && g_guarded[m_guard].shortened.load(); }

bool StandardInputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

#else

namespace {

std::size_t PageSize() {
  static const std::size_t size = [] {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return std::size_t(info.dwPageSize);
  }();
  return size;
}

// On pages that were never locked VirtualUnlock takes them out of the process's working
// set; it then fails with ERROR_NOT_LOCKED, which is what is asked of it here. (Wine's only
// unlocks: there the pages stay until the system wants the memory back.)
void DropPages(const void* at, std::size_t length) { VirtualUnlock(const_cast<void*>(at), length); }

bool FailSystem(std::string* reason, DWORD code) { return Fail(reason, SystemErrorText(code)); }

struct HandleCloser {
  HANDLE handle;
  ~HandleCloser() { CloseHandle(handle); }
};

// Opens a regular file to read after the same checks as elsewhere; its size, or false with
// *reason set. Others may go on reading, writing, renaming or replacing it meanwhile, as on
// Linux: a map another program holds open for writing still opens, and a save's check that
// the file is unchanged tells when it was changed.
bool OpenRegular(const std::wstring& path, HANDLE* file, std::uint64_t* size, std::string* reason) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error) return Fail(reason, error.message());
  if (std::filesystem::is_directory(status)) return Fail(reason, "it is a folder, not a regular file");
  if (!std::filesystem::is_regular_file(status)) return Fail(reason, "it is not a regular file");
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FailSystem(reason, GetLastError());
  // The name may have come to name something else between the look and the open.
  BY_HANDLE_FILE_INFORMATION info;
  LARGE_INTEGER bytes;
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0 || !GetFileSizeEx(h, &bytes) ||
      bytes.QuadPart < 0) {
    CloseHandle(h);
    return Fail(reason, "it is not a regular file");
  }
  if (std::uint64_t(bytes.QuadPart) > std::uint64_t(SIZE_MAX / 2)) {
    CloseHandle(h);
    return Fail(reason, kTooLarge);
  }
  *file = h;
  *size = std::uint64_t(bytes.QuadPart);
  return true;
}

// Reads up to size bytes of the file into *buffer (fewer when it is shorter by then).
bool ReadHandle(HANDLE file, std::uint64_t size, std::string* buffer, std::string* reason) {
  try {
    buffer->resize(std::size_t(size));
  } catch (const std::bad_alloc&) {
    *buffer = std::string();
    return Fail(reason, kTooLarge);
  }
  std::size_t done = 0;
  while (done < buffer->size()) {
    const DWORD step = DWORD(std::min<std::size_t>(buffer->size() - done, std::size_t(1) << 30));
    DWORD got = 0;
    if (!ReadFile(file, buffer->data() + done, step, &got, nullptr)) {
      const DWORD why = GetLastError();
      *buffer = std::string();
      return FailSystem(reason, why);
    }
    if (got == 0) break;
    done += got;
  }
  buffer->resize(done);
  return true;
}

// What a save compares and checks of the file: its size and modification time, and
// whether its owner may write it.
void NoteFile(const std::wstring& path, FileStamp* stamp, bool* readOnly) {
  std::error_code error;
  *readOnly = (std::filesystem::status(path, error).permissions() & std::filesystem::perms::owner_write) ==
              std::filesystem::perms::none;
  *stamp = StampOfFile(path);
}

// OpenRegular by the program's UTF-8 name, and what a save compares noted.
bool OpenNamed(const std::string& utf8Path, HANDLE* file, std::uint64_t* size, FileStamp* stamp, bool* readOnly,
               std::string* reason) {
  std::wstring path;
  if (!WideFromUtf8(utf8Path, &path)) return Fail(reason, "the name is not valid");
  if (!OpenRegular(path, file, size, reason)) return false;
  NoteFile(path, stamp, readOnly);
  return true;
}

}  // namespace

// The file is mapped as a whole, read-only; where the system refuses that (some network
// shares do), it is read once into a buffer of its size.
bool InputFile::Open(const std::string& utf8Path, std::string* reason) {
  Close();
  HANDLE file = INVALID_HANDLE_VALUE;
  std::uint64_t size = 0;
  if (!OpenNamed(utf8Path, &file, &size, &m_stamp, &m_readOnly, reason)) return false;
  HandleCloser closer{file};
  if (size == 0) return true;
  // The mapping is made of the size seen, so that it fails rather than comes out shorter
  // when the file was shortened meanwhile. Once a view of it is open, the system refuses
  // to shorten the file, so the bytes never end early (Shortened() stays false). The
  // view keeps the mapping, and the mapping the file, after their handles are closed.
  if (MapView(file, size, 0)) return true;
  if (!ReadHandle(file, size, &m_buffer, reason)) return false;
  m_data = m_buffer.data();
  m_size = m_buffer.size();
  return true;
}

bool InputFile::OpenToRead(const std::string& utf8Path, std::string* reason) {
  Close();
  HANDLE file = INVALID_HANDLE_VALUE;
  std::uint64_t size = 0;
  if (!OpenNamed(utf8Path, &file, &size, &m_stamp, &m_readOnly, reason)) return false;
  m_handle = file;
  m_sizeToRead = std::size_t(size);
  return true;
}

bool InputFile::ReadAll(std::string* reason) {
  if (!m_handle) return FailSystem(reason, ERROR_INVALID_HANDLE);
  // The size seen at the open is read; the memory check was made for it.
  const bool read = ReadHandle(m_handle, m_sizeToRead, &m_buffer, reason);
  CloseHandle(m_handle);
  m_handle = nullptr;
  if (!read) return false;
  m_data = m_buffer.data();
  m_size = m_buffer.size();
  return true;
}

// Maps the file from offset at on to its end; false (nothing kept) where it cannot be mapped.
bool InputFile::MapView(void* file, std::uint64_t size, std::uint64_t at) {
  HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, DWORD(size >> 32), DWORD(size), nullptr);
  void* view = mapping ? MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, std::size_t(size)) : nullptr;
  if (mapping) CloseHandle(mapping);
  if (!view) return false;
  m_mapping = view;
  m_mappingSize = std::size_t(size);
  m_data = static_cast<const char*>(view) + at;
  m_size = std::size_t(size - at);
  m_mapped = true;
  return true;
}

bool InputFile::ReadInPieces(const std::function<void(std::string_view)>& put, std::string* reason) {
  if (!m_handle) return FailSystem(reason, ERROR_INVALID_HANDLE);
  constexpr DWORD kPiece = DWORD(4) << 20;
  std::string piece;
  DWORD why = 0;
  try {
    piece.resize(kPiece);
  } catch (const std::bad_alloc&) {
    why = ERROR_NOT_ENOUGH_MEMORY;
  }
  while (why == 0) {
    DWORD got = 0;
    if (!ReadFile(m_handle, piece.data(), kPiece, &got, nullptr)) why = GetLastError();
    if (why != 0 || got == 0) break;
    put(std::string_view(piece.data(), got));
  }
  CloseHandle(m_handle);
  m_handle = nullptr;
  if (why == ERROR_NOT_ENOUGH_MEMORY) return Fail(reason, kTooLarge);
  return why == 0 ? true : FailSystem(reason, why);
}

bool InputFile::OpenStandardInput(std::string* reason) {
  Close();
  // A regular file is mapped from the current position on, as a named map is. Nothing has
  // been read through the C library yet, so the handle's position is the one to start from.
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  LARGE_INTEGER size, at;
  if (in != INVALID_HANDLE_VALUE && in != nullptr && GetFileType(in) == FILE_TYPE_DISK && GetFileSizeEx(in, &size) &&
      SetFilePointerEx(in, LARGE_INTEGER{}, &at, FILE_CURRENT) && at.QuadPart >= 0 && at.QuadPart <= size.QuadPart &&
      std::uint64_t(size.QuadPart) <= std::uint64_t(SIZE_MAX / 2)) {
    if (at.QuadPart == size.QuadPart) return true;
    if (MapView(in, std::uint64_t(size.QuadPart), std::uint64_t(at.QuadPart))) return true;
  }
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

// Windows refuses to shorten a file while a view of it is open.
bool InputFile::Shortened() const { return false; }

bool StandardInputIsTerminal() { return _isatty(_fileno(stdin)) != 0; }

#endif

void InputFile::Release(std::size_t offset) {
  if (!m_mapping || offset > m_size) return;
  const std::size_t start = std::size_t(m_data - static_cast<const char*>(m_mapping));
  // Short of the end, only up to a boundary of the largest piece the system maps at once:
  // a piece that a reader further on maps again after its return would stay.
  const std::size_t unit = offset < m_size ? std::max(kLargestMappedPiece, PageSize()) : PageSize();
  const std::size_t upTo = (start + offset) / unit * unit;
  if (upTo < m_released) m_released = 0;  // a new pass over the bytes
  if (upTo <= m_released) return;
  DropPages(static_cast<const char*>(m_mapping) + m_released, upTo - m_released);
  m_released = upTo;
}

void InputFile::ReleaseBetween(std::size_t from, std::size_t to) const {
  if (!m_mapping || from >= to || to > m_size) return;
  const std::size_t start = std::size_t(m_data - static_cast<const char*>(m_mapping));
  const std::size_t first = (start + from + PageSize() - 1) / PageSize() * PageSize();
  const std::size_t last = (start + to) / PageSize() * PageSize();
  if (first < last) DropPages(static_cast<const char*>(m_mapping) + first, last - first);
}

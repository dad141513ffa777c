// Saving on Windows: the new bytes go into a temporary file in the target's folder, are
// flushed to the disk, are given the target's attributes, creation time, security
// descriptor and named streams, and then replace the target by one rename (MoveFileExW),
// so that the name holds the old file or the new one at every moment. On any failure the
// temporary file is deleted and the target is as it was.
#ifdef _WIN32

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/SafeSave.h"
#include "platform/core/WideText.h"

namespace {

constexpr DWORD kChunkSize = DWORD(4) << 20;

bool Fail(const std::string& path, const std::string& reason, std::string* errorMessage) {
  if (errorMessage) *errorMessage = "Cannot save \"" + path + "\": " + reason + ".";
  return false;
}

bool FailSystem(const std::string& path, DWORD code, std::string* errorMessage) {
  return Fail(path, SystemErrorText(code), errorMessage);
}

// The file a path names in the end, symbolic links followed; the path itself when the
// system cannot tell (so a link is replaced at its target and stays a link).
std::wstring FinalPath(const std::wstring& path) {
  HANDLE h = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return path;
  std::wstring out(MAX_PATH, L'\0');
  DWORD n = GetFinalPathNameByHandleW(h, out.data(), DWORD(out.size()), FILE_NAME_NORMALIZED);
  if (n >= out.size()) {
    out.resize(n + 1);
    n = GetFinalPathNameByHandleW(h, out.data(), DWORD(out.size()), FILE_NAME_NORMALIZED);
  }
  CloseHandle(h);
  if (n == 0 || n >= out.size()) return path;
  out.resize(n);
  return out;
}

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return L".";
  return path.substr(0, slash + 1);
}

// Whether the file is still as seen: its size and modification time (no inode here).
bool Unchanged(const FileStamp& seen, const std::wstring& path) {
  if (!seen.known) return true;
  const FileStamp now = StampOfFile(path);
  return now.known && now.size == seen.size && now.modifiedNs == seen.modifiedNs;
}

const char* const kChanged = "another program changed it since it was read, so it is left as that program made it";

// The old file's attributes and creation time, on the new one's handle. The archive bit is
// set, as any write sets it.
bool GiveAttributes(HANDLE to, const WIN32_FILE_ATTRIBUTE_DATA& old) {
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED |
                          FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_TEMPORARY;
  FILE_BASIC_INFO info{};  // times left at zero stay as they are
  info.CreationTime.LowPart = old.ftCreationTime.dwLowDateTime;
  info.CreationTime.HighPart = LONG(old.ftCreationTime.dwHighDateTime);
  info.FileAttributes = (old.dwFileAttributes & kKept) | FILE_ATTRIBUTE_ARCHIVE;
  return SetFileInformationByHandle(to, FileBasicInfo, &info, sizeof info) != 0;
}

// Copies one named stream; false when it could not be read or written whole.
bool CopyStream(const std::wstring& from, const std::wstring& to) {
  HANDLE in = CreateFileW(from.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (in == INVALID_HANDLE_VALUE) return false;
  HANDLE out = CreateFileW(to.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  bool ok = out != INVALID_HANDLE_VALUE;
  std::vector<char> buffer(64 << 10);
  for (DWORD got = 0; ok;) {
    DWORD written = 0;
    ok = ReadFile(in, buffer.data(), DWORD(buffer.size()), &got, nullptr) != 0;
    if (!ok || got == 0) break;
    ok = WriteFile(out, buffer.data(), got, &written, nullptr) && written == got;
  }
  if (ok) ok = FlushFileBuffers(out) != 0;
  if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
  CloseHandle(in);
  return ok;
}

// The old file's named streams (a download's zone mark, say), copied to the new one. As
// with the system's own replacement, a stream that cannot be copied is left out.
void CopyStreams(const std::wstring& from, const std::wstring& to) {
  WIN32_FIND_STREAM_DATA stream;
  HANDLE find = FindFirstStreamW(from.c_str(), FindStreamInfoStandard, &stream, 0);
  if (find == INVALID_HANDLE_VALUE) return;  // none, or a file system without them
  do {
    const std::wstring name = stream.cStreamName;  // ":name:$DATA"; "::$DATA" is the bytes
    if (name != L"::$DATA") CopyStream(from + name, to + name);
  } while (FindNextStreamW(find, &stream));
  FindClose(find);
}

// The old file's security descriptor given to the new one: its access list where the
// volume keeps one, and its owner and group where this user may set them (another owner
// needs a privilege). False, with the system's code, when the access list cannot be kept.
bool GiveSecurity(const std::wstring& from, const std::wstring& to, bool volumeKeepsAcls, DWORD* error) {
  if (!volumeKeepsAcls) return true;
  const SECURITY_INFORMATION all = OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
  DWORD size = 0;
  GetFileSecurityW(from.c_str(), all, nullptr, 0, &size);
  std::vector<unsigned char> descriptor(size);
  if (size == 0 || !GetFileSecurityW(from.c_str(), all, descriptor.data(), size, &size)) {
    *error = GetLastError();
    return false;
  }
  if (SetFileSecurityW(to.c_str(), all, descriptor.data())) return true;
  if (SetFileSecurityW(to.c_str(), DACL_SECURITY_INFORMATION, descriptor.data())) return true;
  *error = GetLastError();
  return false;
}

}  // namespace

struct SafeSaveStream::State {
  std::wstring target;
  std::wstring temp;
  HANDLE file = INVALID_HANDLE_VALUE;
  bool existed = false;

  ~State() {
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (!temp.empty()) DeleteFileW(temp.c_str());
  }
};

SafeSaveStream::SafeSaveStream(std::string path) : m_path(std::move(path)) {}

SafeSaveStream::~SafeSaveStream() { Cancel(); }

bool SafeSaveStream::Open(std::string* errorMessage) {
  Cancel();
  std::wstring wide;
  if (m_path.empty() || !WideFromUtf8(m_path, &wide)) return Fail(m_path, "the name is not valid", errorMessage);
  auto state = std::make_unique<State>();
  state->target = FinalPath(wide);
  const DWORD attributes = GetFileAttributesW(state->target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) return FailSystem(m_path, error, errorMessage);
  } else {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Fail(m_path, "it is a folder", errorMessage);
    if (attributes & FILE_ATTRIBUTE_DEVICE) return Fail(m_path, "it is not a regular file", errorMessage);
    if (attributes & FILE_ATTRIBUTE_READONLY) return Fail(m_path, "it is read-only", errorMessage);
    // May we write and replace it? Opening for that changes nothing. The new file gets its
    // access list, so what lets it be replaced here lets the new one be deleted after a failure.
    HANDLE probe = CreateFileW(state->target.c_str(), GENERIC_WRITE | DELETE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_ACCESS_DENIED) return Fail(m_path, "you may not write to it", errorMessage);
      return FailSystem(m_path, error, errorMessage);
    }
    CloseHandle(probe);
    state->existed = true;
  }
  if (!Unchanged(m_seen, state->target)) return Fail(m_path, kChanged, errorMessage);
  // A new name in the same folder, so that the replacement stays on one volume.
  static std::atomic<unsigned> counter{0};
  const std::wstring folder = FolderOf(state->target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring name =
        folder + L"~glyndora-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++) + L".tmp";
    HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      state->file = h;
      state->temp = name;
      break;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
      if (error == ERROR_ACCESS_DENIED) return Fail(m_path, "no file can be made in its folder", errorMessage);
      return FailSystem(m_path, error, errorMessage);
    }
  }
  if (state->file == INVALID_HANDLE_VALUE) return Fail(m_path, "no temporary name is free in its folder", errorMessage);
  m_state = std::move(state);
  return true;
}

bool SafeSaveStream::Write(std::string_view bytes, std::string* errorMessage) {
  if (!m_state) return Fail(m_path, "the save was not started", errorMessage);
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const DWORD chunk = DWORD(std::min<std::size_t>(left, kChunkSize));
    DWORD written = 0;
    // Every write is checked: on a full disk a write may come back short.
    if (!WriteFile(m_state->file, data, chunk, &written, nullptr) || written != chunk) {
      const DWORD error = GetLastError();
      Cancel();
      return Fail(m_path, "not all of it could be written (is the disk full?): " + SystemErrorText(error),
                  errorMessage);
    }
    data += chunk;
    left -= chunk;
  }
  return true;
}

bool SafeSaveStream::Commit(std::string* errorMessage) {
  if (!m_state) return Fail(m_path, "the save was not started", errorMessage);
  State& s = *m_state;
  const auto fail = [&](const std::string& reason) {
    Cancel();
    return Fail(m_path, reason, errorMessage);
  };
  // The new file takes all that the old one keeps besides its bytes before the rename, so
  // that the rename alone is the replacement.
  WIN32_FILE_ATTRIBUTE_DATA old{};
  const bool hasOld = s.existed && GetFileAttributesExW(s.target.c_str(), GetFileExInfoStandard, &old);
  if (hasOld && !GiveAttributes(s.file, old))
    return fail("its attributes could not be given to the new file: " + SystemErrorText(GetLastError()));
  if (!FlushFileBuffers(s.file))
    return fail("not all of it could be written (is the disk full?): " + SystemErrorText(GetLastError()));
  DWORD volumeFlags = 0;
  const bool volumeKeepsAcls =
      !GetVolumeInformationByHandleW(s.file, nullptr, 0, nullptr, nullptr, &volumeFlags, nullptr, 0) ||
      (volumeFlags & FILE_PERSISTENT_ACLS);
  CloseHandle(s.file);
  s.file = INVALID_HANDLE_VALUE;
  if (hasOld) {
    CopyStreams(s.target, s.temp);
    DWORD error = 0;
    if (!GiveSecurity(s.target, s.temp, volumeKeepsAcls, &error))
      return fail("its permissions could not be given to the new file: " + SystemErrorText(error));
  }
  if (!Unchanged(m_seen, s.target)) return fail(kChanged);
  // One rename on the same volume: the name never lacks a file.
  if (!MoveFileExW(s.temp.c_str(), s.target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    Cancel();
    return FailSystem(m_path, error, errorMessage);
  }
  s.temp.clear();  // it is the target now
  m_state.reset();
  return true;
}

void SafeSaveStream::Cancel() { m_state.reset(); }

bool SafeSaveFile(const std::string& path, std::string_view bytes, std::string* errorMessage) {
  SafeSaveStream stream(path);
  return stream.Open(errorMessage) && stream.Write(bytes, errorMessage) && stream.Commit(errorMessage);
}

#endif

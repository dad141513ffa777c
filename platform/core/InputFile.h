// The bytes of a map to read: a regular file mapped into memory (read once
// into a buffer of its own size where it cannot be mapped), or everything on
// standard input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/FileStamp.h"

class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Refuses anything that is not a regular file (a folder, a named pipe, a
  // device, a socket) before reading a byte of it. False with *reason set.
  // The bytes stay right only while nothing else writes the file.
  bool Open(const std::string& path, std::string* reason);

  // The same checks, then the file is kept open, not mapped, and ReadAll reads it into a
  // buffer of its own: bytes that a file truncated meanwhile cannot take away.
  bool OpenToRead(const std::string& path, std::string* reason);
  // The size of the file opened with OpenToRead, before it is read.
  std::size_t SizeToRead() const { return m_sizeToRead; }
  bool ReadAll(std::string* reason);
  // Or reads it in pieces of a few megabytes handed to put in order, each valid only during
  // the call, keeping no copy of the file; put may have had some of it when this fails.
  bool ReadInPieces(const std::function<void(std::string_view)>& put, std::string* reason);

  // Standard input from its current position to its end: mapped when it is
  // a regular file, otherwise read until it ends.
  bool OpenStandardInput(std::string* reason);

  std::string_view Bytes() const { return {m_data, m_size}; }

  // The file as it was opened (only for Open): a save of it can require it unchanged.
  const FileStamp& Stamp() const { return m_stamp; }

  // The owner's write permission is cleared (only for Open).
  bool ReadOnly() const { return m_readOnly; }

  // The bytes are mapped from the file itself: after Release they are read
  // again from the file when touched.
  bool Mapped() const { return m_mapped; }

  // Another program shortened the mapped file while it was read: the bytes past its new end
  // read as zeros instead of ending the process, and must not be used.
  bool Shortened() const;

  // The bytes before offset leave the process's memory: a mapped file's
  // stay in the system's cache, a buffer's are gone and must not be read again.
  // Short of the end, a mapped file's go up to a multiple of kLargestMappedPiece only.
  void Release(std::size_t offset);
  // The system may map a file's cached pages in pieces up to this large, aligned to their
  // size: touching one byte maps the whole piece.
  static constexpr std::size_t kLargestMappedPiece = std::size_t(2) << 20;
  // The whole pages of a mapped file between from and to leave the process's memory,
  // the rest as Release; apart from Release, and callable from several threads at once.
  void ReleaseBetween(std::size_t from, std::size_t to) const;

  // Lets go of the bytes and the file. Windows replaces no file while a view of it is
  // open, so a save over the file comes after this.
  void Close();

 private:
  // Opens path and checks the open file; the descriptor, or -1 with *reason set.
  int OpenChecked(const std::string& path, std::string* reason);
  // Reads fd to its end into the buffer; false with the reason on a failure.
  bool ReadToEnd(int fd, std::size_t sizeHint, std::string* reason);
  // Copies standard input into spool, an unnamed file, and maps it. Full: the spool could
  // take no more, and *taken holds what was read so far.
  enum class Spooled { Mapped, Full, Failed };
  Spooled SpoolStandardInput(int spool, std::string* taken, std::string* reason);
  // Maps the file of fd, of that size, its bytes from at on (elsewhere than Windows); false
  // with *reason set.
  bool MapDescriptor(int fd, std::size_t size, std::size_t at, std::string* reason);
  // Windows: maps the file of the handle, of that size, its bytes from at on.
  bool MapView(void* file, std::uint64_t size, std::uint64_t at);

  const char* m_data = nullptr;
  std::size_t m_size = 0;
  void* m_mapping = nullptr;  // what to unmap
  int m_guard = -1;           // the slot that guards the mapping against the file being shortened
  std::size_t m_mappingSize = 0;
  std::size_t m_released = 0;  // page-aligned offset up to which memory was given back
  std::string m_buffer;        // standard input that is not a regular file
  FileStamp m_stamp;
  bool m_readOnly = false;
  bool m_mapped = false;
  int m_fd = -1;             // the file opened with OpenToRead
  void* m_handle = nullptr;  // the same on Windows
  std::size_t m_sizeToRead = 0;
};

// Standard input is a terminal (no text is being piped or redirected in).
bool StandardInputIsTerminal();

#include "platform/docview/FileAttributes.h"

#include <sys/stat.h>

#include <QDateTime>
#include <QFileInfo>

#include "platform/qt/QtText.h"

#ifdef _WIN32
#include "platform/core/FileStamp.h"
#include "platform/core/WideText.h"
#else
#include "platform/core/CheckedOpen.h"
#endif

DWORD AfxGetFileAttributes(const char* path) {
  if (path == nullptr || *path == '\0') return INVALID_FILE_ATTRIBUTES;
  QFileInfo info(FromPath(path));
  if (!info.exists()) return INVALID_FILE_ATTRIBUTES;  // also a dangling link or a folder we cannot search
  DWORD attributes = 0;
  if (info.isDir()) {
    attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (!info.isWritable()) attributes |= FILE_ATTRIBUTE_READONLY;
  } else if (!info.permissions().testFlag(QFileDevice::WriteOwner) || !info.isWritable()) {
    // The administrator may write any file, but a file its owner made read-only stays so.
    attributes |= FILE_ATTRIBUTE_READONLY;
  }
  return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

AfxFileStamp AfxGetFileStamp(const char* path) {
  AfxFileStamp stamp;
  if (path == nullptr || *path == '\0') return stamp;
#ifdef _WIN32
  // No inode to read here: the size and the time tell, taken as the open takes them.
  std::wstring wide;
  if (!WideFromUtf8(path, &wide)) return stamp;
  stamp = StampOfFile(wide);
#else
  struct stat st {};
  if (::stat(path, &st) != 0) return stamp;
  stamp = StampOf(st);
#endif
  return stamp;
}

#include "platform/FileAttributes.h"

#include <QFileInfo>

#include "platform/QtText.h"

DWORD AfxGetFileAttributes(const char* path) {
  if (path == nullptr || *path == '\0') return INVALID_FILE_ATTRIBUTES;
  QFileInfo info(FromPath(path));
  if (!info.exists()) return INVALID_FILE_ATTRIBUTES;  // also a dangling link or a folder we cannot search
  DWORD attributes = 0;
  if (info.isDir()) {
    attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (!info.isWritable()) attributes |= FILE_ATTRIBUTE_READONLY;
  } else {
    // The folder that matters is the one of the file a link leads to.
    QFileInfo folder(QFileInfo(info.canonicalFilePath()).absolutePath());
    if (!info.isWritable() || !folder.isWritable()) attributes |= FILE_ATTRIBUTE_READONLY;
  }
  return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

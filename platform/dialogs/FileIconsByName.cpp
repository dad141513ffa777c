#include "platform/qt/FileIconsByName.h"

#include <QFileInfo>

// The info comes from the folder's listing, already stat'ed: nothing here opens a file.
QIcon FileIconsByName::icon(const QFileInfo& info) const {
  if (info.isRoot()) return icon(QAbstractFileIconProvider::Drive);
  return icon(info.isDir() ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File);
}

QString FileIconsByName::type(const QFileInfo& info) const {
  if (info.isRoot()) return QStringLiteral("Drive");
  if (info.isDir()) return QStringLiteral("Folder");
  if (!info.isFile()) return QStringLiteral("Special File");
  const QString suffix = info.suffix();
  return suffix.isEmpty() ? QStringLiteral("File") : suffix.toUpper() + QStringLiteral(" File");
}

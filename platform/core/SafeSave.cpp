#include "platform/core/SafeSave.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <algorithm>

namespace {

constexpr int kMaxLinkHops = 40;
constexpr qint64 kChunkSize = qint64(4) << 20;

bool Fail(const std::string& path, const QString& reason, std::string* errorMessage) {
  if (errorMessage) *errorMessage = "Cannot save \"" + path + "\": " + reason.toStdString() + ".";
  return false;
}

}  // namespace

bool SafeSaveFile(const std::string& path, std::string_view bytes, std::string* errorMessage) {
  // Follow symbolic links (a dangling one too: its target is created), so
  // that the link stays and the file it names is replaced.
  QFileInfo target(QString::fromLocal8Bit(path.data(), qsizetype(path.size())));
  for (int hops = 0; target.isSymbolicLink(); ++hops) {
    if (hops == kMaxLinkHops) return Fail(path, QStringLiteral("too many levels of symbolic links"), errorMessage);
    target = QFileInfo(target.symLinkTarget());
  }
  if (target.exists() && target.isDir()) return Fail(path, QStringLiteral("it is a folder"), errorMessage);
  if (target.exists() && !target.isFile()) return Fail(path, QStringLiteral("it is not a regular file"), errorMessage);

  if (target.exists() && !target.isWritable())
    return Fail(path, QStringLiteral("you may not write to it"), errorMessage);

  QSaveFile file(target.absoluteFilePath());
  if (!file.open(QIODevice::WriteOnly)) return Fail(path, file.errorString(), errorMessage);

  // Every write is checked: on a full disk a write may come back short while
  // the device reports no error, and committing would keep the truncated file.
  const char* data = bytes.data();
  qint64 left = qint64(bytes.size());
  while (left > 0) {
    const qint64 chunk = std::min(left, kChunkSize);
    const qint64 written = file.write(data, chunk);
    if (written != chunk) {
      const QString why = file.error() != QFileDevice::NoError ? file.errorString() : QString();
      file.cancelWriting();
      return Fail(path,
                  QStringLiteral("not all of it could be written (is the disk full?)") +
                      (why.isEmpty() ? QString() : QStringLiteral(": ") + why),
                  errorMessage);
    }
    data += chunk;
    left -= chunk;
  }
  if (!file.flush() || file.error() != QFileDevice::NoError) {
    const QString why = file.errorString();
    file.cancelWriting();
    return Fail(path, QStringLiteral("not all of it could be written (is the disk full?): ") + why, errorMessage);
  }
  if (!file.commit()) return Fail(path, file.errorString(), errorMessage);
  return true;
}

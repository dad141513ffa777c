// Saving on Windows, where a file has no owner, group or mode bits to keep: the new text
// goes into a temporary file beside the target, which replaces it on commit.
#ifdef _WIN32

#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <utility>

#include "platform/core/SafeSave.h"

namespace {

constexpr int kMaxLinkHops = 40;
constexpr qint64 kChunkSize = qint64(4) << 20;

bool Fail(const std::string& path, const QString& reason, std::string* errorMessage) {
  if (errorMessage) *errorMessage = "Cannot save \"" + path + "\": " + reason.toStdString() + ".";
  return false;
}

// Whether the file is still as seen: its size and modification time (no inode here).
bool Unchanged(const FileStamp& seen, const QString& path) {
  if (!seen.known) return true;
  std::error_code error;
  const std::filesystem::path file = path.toStdWString();
  const auto size = std::filesystem::file_size(file, error);
  if (error) return false;
  const auto time = std::filesystem::last_write_time(file, error);
  if (error) return false;
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
  return std::uint64_t(size) == seen.size && std::int64_t(ns) == seen.modifiedNs;
}

const char* const kChanged = "another program changed it since it was read, so it is left as that program made it";

}  // namespace

struct SafeSaveStream::State {
  std::unique_ptr<QSaveFile> file;
};

SafeSaveStream::SafeSaveStream(std::string path) : m_path(std::move(path)) {}

SafeSaveStream::~SafeSaveStream() { Cancel(); }

bool SafeSaveStream::Open(std::string* errorMessage) {
  Cancel();
  QFileInfo target(QString::fromLocal8Bit(m_path.data(), qsizetype(m_path.size())));
  for (int hops = 0; target.isSymbolicLink(); ++hops) {
    if (hops == kMaxLinkHops) return Fail(m_path, QStringLiteral("too many levels of symbolic links"), errorMessage);
    target = QFileInfo(target.symLinkTarget());
  }
  if (target.exists() && target.isDir()) return Fail(m_path, QStringLiteral("it is a folder"), errorMessage);
  if (target.exists() && !target.isFile())
    return Fail(m_path, QStringLiteral("it is not a regular file"), errorMessage);
  if (target.exists() && !target.permissions().testFlag(QFileDevice::WriteOwner))
    return Fail(m_path, QStringLiteral("it is read-only"), errorMessage);
  if (target.exists() && !target.isWritable())
    return Fail(m_path, QStringLiteral("you may not write to it"), errorMessage);
  if (!Unchanged(m_seen, target.absoluteFilePath())) return Fail(m_path, QString::fromLatin1(kChanged), errorMessage);
  auto state = std::make_unique<State>();
  state->file = std::make_unique<QSaveFile>(target.absoluteFilePath());
  if (!state->file->open(QIODevice::WriteOnly)) return Fail(m_path, state->file->errorString(), errorMessage);
  m_state = std::move(state);
  return true;
}

bool SafeSaveStream::Write(std::string_view bytes, std::string* errorMessage) {
  if (!m_state) return Fail(m_path, QStringLiteral("the save was not started"), errorMessage);
  QSaveFile& file = *m_state->file;
  // Every write is checked: on a full disk a write may come back short.
  const char* data = bytes.data();
  qint64 left = qint64(bytes.size());
  while (left > 0) {
    const qint64 chunk = std::min(left, kChunkSize);
    if (file.write(data, chunk) != chunk) {
      const QString why = file.errorString();
      Cancel();
      return Fail(m_path, QStringLiteral("not all of it could be written (is the disk full?): ") + why, errorMessage);
    }
    data += chunk;
    left -= chunk;
  }
  return true;
}

bool SafeSaveStream::Commit(std::string* errorMessage) {
  if (!m_state) return Fail(m_path, QStringLiteral("the save was not started"), errorMessage);
  QSaveFile& file = *m_state->file;
  if (!file.flush() || file.error() != QFileDevice::NoError) {
    const QString why = file.errorString();
    Cancel();
    return Fail(m_path, QStringLiteral("not all of it could be written (is the disk full?): ") + why, errorMessage);
  }
  if (!Unchanged(m_seen, file.fileName())) {
    Cancel();
    return Fail(m_path, QString::fromLatin1(kChanged), errorMessage);
  }
  const bool committed = file.commit();
  const QString why = file.errorString();
  m_state.reset();
  return committed || Fail(m_path, why, errorMessage);
}

void SafeSaveStream::Cancel() {
  if (!m_state) return;
  m_state->file->cancelWriting();
  m_state.reset();  // a QSaveFile destroyed uncommitted removes its temporary file
}

bool SafeSaveFile(const std::string& path, std::string_view bytes, std::string* errorMessage) {
  SafeSaveStream stream(path);
  return stream.Open(errorMessage) && stream.Write(bytes, errorMessage) && stream.Commit(errorMessage);
}

#endif

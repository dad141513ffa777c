// POSIX: the dialog's settings file is looked for in a folder of the temporary folder.
#ifndef _WIN32

#include "platform/dialogs/DialogSettingsAside.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>

namespace {

// "<application>-dialog-": the folders' names go on with the process id and a random part.
QString Prefix() { return QCoreApplication::applicationName() + QStringLiteral("-dialog-"); }

qint64 ProcessId() { return QCoreApplication::applicationPid(); }

}  // namespace

struct DialogSettingsAside::Place {
  QString usual;
  QTemporaryDir aside{QDir::tempPath() + QStringLiteral("/") + Prefix() + QString::number(ProcessId()) +
                      QStringLiteral("-XXXXXX")};
  int lock = -1;
};

DialogSettingsAside::DialogSettingsAside() : m_place(std::make_unique<Place>()) {
  m_place->usual =
      QFileInfo(QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("QtProject")).fileName())
          .absolutePath();
  if (!m_place->aside.isValid()) return;
  // Held while the dialog lives: the folder is not taken for one left behind.
  m_place->lock = ::open(QFile::encodeName(m_place->aside.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (m_place->lock >= 0) (void)::flock(m_place->lock, LOCK_EX | LOCK_NB);
}

DialogSettingsAside::~DialogSettingsAside() {
  if (m_place->lock >= 0) ::close(m_place->lock);
}

void DialogSettingsAside::Begin() {
  if (m_place->aside.isValid())
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_place->aside.path());
}

void DialogSettingsAside::End() {
  if (m_place->aside.isValid()) QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_place->usual);
}

void RemoveDialogFoldersLeftBehind() {
  const QString prefix = Prefix();
  QDir temp(QDir::tempPath());
  for (const QString& name :
       temp.entryList({prefix + QStringLiteral("*")}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks)) {
    bool number = false;
    const qint64 pid = name.mid(prefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&number);
    if (!number || pid == ProcessId() || pid <= 0) continue;
    if (::kill(pid_t(pid), 0) == 0 || errno == EPERM) continue;  // its process lives
    const QString path = temp.filePath(name);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    // Only the user's own folders, and none that a process holds.
    if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      QDir(path).removeRecursively();
    ::close(fd);
  }
}

#endif  // !_WIN32

#include "platform/dialogs/DialogSettingsAside.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

// "<application>-dialog-": the folders' names go on with the process id and a random part.
QString Prefix() { return QCoreApplication::applicationName() + QStringLiteral("-dialog-"); }

qint64 ProcessId() { return QCoreApplication::applicationPid(); }

}  // namespace

struct DialogSettingsAside::Folder {
  QString usual;
  QTemporaryDir aside{QDir::tempPath() + QStringLiteral("/") + Prefix() + QString::number(ProcessId()) +
                      QStringLiteral("-XXXXXX")};
  int lock = -1;
};

#ifdef _WIN32
// Here the native format is the registry, which has no path to move: the dialog's settings,
// made in the default format, go to a file of that folder instead.
constexpr QSettings::Format kMoved = QSettings::IniFormat;
#else
constexpr QSettings::Format kMoved = QSettings::NativeFormat;
#endif

DialogSettingsAside::DialogSettingsAside() : m_folder(std::make_unique<Folder>()) {
  m_folder->usual =
      QFileInfo(QSettings(kMoved, QSettings::UserScope, QStringLiteral("QtProject")).fileName()).absolutePath();
  if (!m_folder->aside.isValid()) return;
#ifndef _WIN32
  // Held while the dialog lives: the folder is not taken for one left behind.
  m_folder->lock = ::open(QFile::encodeName(m_folder->aside.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (m_folder->lock >= 0) (void)::flock(m_folder->lock, LOCK_EX | LOCK_NB);
#endif
  QSettings::setPath(kMoved, QSettings::UserScope, m_folder->aside.path());
  QSettings::setDefaultFormat(kMoved);
}

DialogSettingsAside::~DialogSettingsAside() {
  if (m_folder->aside.isValid()) {
    QSettings::setPath(kMoved, QSettings::UserScope, m_folder->usual);
    QSettings::setDefaultFormat(QSettings::NativeFormat);
  }
#ifndef _WIN32
  if (m_folder->lock >= 0) ::close(m_folder->lock);
#endif
}

void RemoveDialogFoldersLeftBehind() {
#ifndef _WIN32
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
#endif
}

/*
 * Gives a test its own HOME and control over the desktop's folder list, then puts both back. The
 * old state is captured while Saved is built, before the constructor body changes anything, and
 * the destructor restores from it.
 */
#include "UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace testing_support {

namespace {

std::optional<std::string> Env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? std::optional<std::string>(v) : std::nullopt;
}

void Restore(const char* name, const std::optional<std::string>& v) {
  // An unset variable and an empty one are different states, so the first is unset again rather
  // than set to "".
  if (v)
    qputenv(name, QByteArray::fromStdString(*v));
  else
    qunsetenv(name);
}

QString FolderList() {
  return QStandardPaths::writableLocation(QStandardPaths::ConfigLocation) + QStringLiteral("/user-dirs.dirs");
}

std::optional<QByteArray> ReadFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return f.readAll();
}

}  // namespace

// Members initialize in the order declared, so listPath must stay ahead of list, which reads from
// it. The path is fixed here, before HOME changes, so later writes and the restore reach the same
// file.
struct UserFolders::Saved {
  QTemporaryDir dir;
  std::optional<std::string> home = Env("HOME");
  QString listPath = FolderList();
  std::optional<QByteArray> list = ReadFile(listPath);
};

UserFolders::UserFolders() : m_saved(std::make_unique<Saved>()) {
  if (!m_saved->dir.isValid()) throw std::runtime_error("cannot make a temporary home folder");
  m_home = m_saved->dir.path().toLocal8Bit().toStdString();
  qputenv("HOME", QByteArray::fromStdString(m_home));
  QFile::remove(m_saved->listPath);
}

UserFolders::~UserFolders() {
  QFile::remove(m_saved->listPath);
  if (m_saved->list) {
    QFile f(m_saved->listPath);
    if (f.open(QIODevice::WriteOnly)) f.write(*m_saved->list);
  }
  Restore("HOME", m_saved->home);
}

std::string UserFolders::MakeFolder(const std::string& relative) const {
  const std::string path = m_home + "/" + relative;
  if (!QDir().mkpath(QString::fromLocal8Bit(path.c_str()))) throw std::runtime_error("cannot make " + path);
  return path;
}

void UserFolders::NameDocuments(const std::string& relative) const {
  QDir().mkpath(QFileInfo(m_saved->listPath).path());
  QFile f(m_saved->listPath);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write the folder list");
  // $HOME goes into the file as written, for its reader to expand: "Docs" gives the line
  // XDG_DOCUMENTS_DIR="$HOME/Docs".
  f.write(("XDG_DOCUMENTS_DIR=\"$HOME/" + relative + "\"\n").c_str());
}

}  // namespace testing_support

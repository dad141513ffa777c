/*
 * Runs SafeSaveFile against real files in a temporary folder and judges it by what is left on
 * disk. One test creates a file and then replaces it under different permissions, one saves
 * through symbolic links, and one aims at targets that must be refused. The helpers read and write
 * raw bytes and list the folder, so a stray leftover file fails a test just as wrong contents do.
 */
#include "platform/core/SafeSave.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <string>

namespace {

std::string ReadAll(const QString& path) {
  QFile file(path);
  // A file that cannot be opened yields a text no test expects, so it can't pass for the empty
  // file that one test saves on purpose.
  if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), std::size_t(bytes.size()));
}

void WriteAll(const QString& path, std::string_view bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
}

// Hidden and system entries are listed too, so a leftover temporary file shows up even under a
// dotted name.
QStringList Entries(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Three rounds of 256 values give 768 bytes, with NUL, CR, LF and bytes above 127 among them, so
// any text conversion or stop at NUL would show.
std::string EveryByte() {
  std::string bytes;
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  return bytes;
}

TEST(SafeSave, CreatesAndReplacesKeepingPermissions) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.map");
  std::string error;
  ASSERT_TRUE(SafeSaveFile(path.toStdString(), EveryByte(), &error)) << error;
  EXPECT_EQ(ReadAll(path), EveryByte());

  for (const QFile::Permissions permissions :
       {QFile::ReadOwner | QFile::WriteOwner, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup}) {
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
    ASSERT_TRUE(SafeSaveFile(path.toStdString(), "new text\r\n", &error)) << error;
    EXPECT_EQ(ReadAll(path), "new text\r\n");
#ifndef _WIN32  // Windows files have no group or mode bits
    // The mask drops the 0x0f00 bits, Qt's rights of the current user, which it reports beside the
    // owner's and which the expected value leaves out.
    EXPECT_EQ(QFileInfo(path).permissions() & 0xf0ff, permissions);
#endif
  }
  ASSERT_TRUE(SafeSaveFile(path.toStdString(), "", &error)) << error;
  EXPECT_EQ(ReadAll(path), "");
  EXPECT_EQ(Entries(dir.path()), QStringList{"a.map"});
}

TEST(SafeSave, FollowsSymbolicLinks) {
#ifdef _WIN32
  GTEST_SKIP() << "QFile::link makes a shortcut on Windows, not a symbolic link";
#endif
  QTemporaryDir dir;
  const QString target = dir.filePath("target.map");
  WriteAll(target, "old");
  struct Case {
    const char* name;
    QString link;
    QString linkTo;
    QString written;
  };
  // Order matters: "link to a link" goes through abs.map, which the first case creates. The
  // dangling link's target does not exist until the save makes it.
  const Case cases[] = {
      {"absolute link", dir.filePath("abs.map"), target, target},
      {"relative link", dir.filePath("rel.map"), "target.map", target},
      {"link to a link", dir.filePath("chain.map"), dir.filePath("abs.map"), target},
      {"dangling link", dir.filePath("dangling.map"), dir.filePath("created.map"), dir.filePath("created.map")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(QFile::link(c.linkTo, c.link));
    std::string error;
    const std::string text = std::string("through ") + c.name;
    ASSERT_TRUE(SafeSaveFile(c.link.toStdString(), text, &error)) << error;
    EXPECT_TRUE(QFileInfo(c.link).isSymbolicLink());
    EXPECT_EQ(ReadAll(c.written), text);
  }
}

TEST(SafeSave, RefusesTargetsItCannotReplaceAndLeavesNoTrace) {
  QTemporaryDir dir;
  const QString folder = dir.filePath("folder.map");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString pipe = dir.filePath("pipe.map");
  const bool havePipe = QProcess::execute("mkfifo", {pipe}) == 0;

  QStringList targets = {folder, dir.filePath("missing/dir/x.map")};
  if (havePipe) targets << pipe;
  if (QFileInfo::exists("/dev/null")) targets << "/dev/null";
  // Taken once the folder and the pipe exist, so the comparison at the end sees only what the
  // refused saves changed.
  const QStringList before = Entries(dir.path());
  for (const QString& target : targets) {
    SCOPED_TRACE(target.toStdString());
    std::string error;
    EXPECT_FALSE(SafeSaveFile(target.toStdString(), "text", &error));
    EXPECT_NE(error.find('"' + target.toStdString() + '"'), std::string::npos) << error;
    // The quoted path takes two characters more than the path, so at least 19 others must remain
    // to explain the failure.
    EXPECT_GT(error.size(), target.size() + 20) << "no reason given: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_TRUE(Entries(folder).isEmpty());
  if (havePipe) {
    EXPECT_FALSE(QFileInfo(pipe).isFile());
  }
  EXPECT_EQ(Entries(dir.path()), before);
}

}  // namespace

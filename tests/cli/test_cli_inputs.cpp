// What glyndora-number reads (files, standard input, what is not a file)
// and when it leaves a file as it is.
#include "tests/cli/CliRun.h"

#include "res/Resources.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>
#include <vector>

#ifdef __unix__
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using namespace cli_test;

// Gives a test its own temporary folder, removed with the fixture, so tests can change, lock or
// link their copies without touching the source maps.
class CliInputs : public testing::Test {
 protected:
  // QFile::copy refuses an existing target, so a name can be used again only after its file is
  // removed. The mode is set explicitly because a copy takes over the source's, which might not
  // allow writing.
  QString Copy(const char* map, const QString& name) {
    const QString path = m_dir.filePath(name);
    EXPECT_TRUE(QFile::copy(Map(map), path));
    EXPECT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    return path;
  }

  QTemporaryDir m_dir;
};

#ifdef __unix__

// Order matters here: opening a pipe without a writer for reading would block, and reading
// /dev/zero would never end. A tool that looked at the file's type too late would hang instead of
// giving the message.
TEST_F(CliInputs, WhatIsNotARegularFileIsRefusedBeforeItIsRead) {
  const QString fifo = m_dir.filePath("pipe.map");
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  const QString folder = m_dir.filePath("folder.map");
  ASSERT_TRUE(QDir().mkdir(folder));
  struct Case {
    QString target;
    std::string reason;
  };
  // The first three give the tool's own wording for a kind of file; the last gives the system's
  // text for a missing one.
  const std::vector<Case> cases = {
      {fifo, "it is a named pipe, not a regular file"},
      {"/dev/zero", "it is a device, not a regular file"},
      {folder, "it is a folder, not a regular file"},
      {m_dir.filePath("missing.map"), "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.toStdString());
    const std::string message = "glyndora-number: cannot read \"" + c.target.toStdString() + "\": " + c.reason + "\n";
    // A fresh copy for each target, since the in-place run below numbers it.
    const QString good = Copy("q1/tb_cube.map", "good.map");
    const std::string bytes = ReadAll(good);
    // In place, the next file is still numbered.
    const Outcome inPlace = Number({"-i", c.target, good});
    EXPECT_EQ(inPlace.status, 1);
    EXPECT_EQ(inPlace.err, message);
    EXPECT_TRUE(ReadAll(good) == Expected(bytes));
    // To standard output too, the bad file costs status 1 and one message, while the good map
    // after it is still written.
    for (const QStringList& mode : {QStringList{}, QStringList{"--strip"}}) {
      const Outcome run = Number(mode + QStringList{c.target, Map("q1/tb_cube.map")});
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, message);
      EXPECT_FALSE(run.out.empty());
    }
    for (const QStringList& mode : {QStringList{"--list"}, QStringList{"--locate", c.target, "Entity 0"}}) {
      // The --list row lacks its file, which is added here; the --locate row is already complete,
      // as its file must stand before the place.
      const Outcome run = Number(mode.size() == 1 ? mode + QStringList{c.target} : mode);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, message);
    }
    // Makes room for the next round's Copy under the same name.
    QFile::remove(good);
  }
}

// Checks that an in-place run with nothing to change does not write at all, rather than writing
// the same bytes again. One map is already numbered, the other has nothing for --strip to take
// out.
TEST_F(CliInputs, FilesThatStayTheSameAreNotWritten) {
  const QString numbered = Copy("q3/gtk_ttq3dm3.map", "numbered.map");
  ASSERT_EQ(Number({"-i", numbered}).status, 0);
  ASSERT_EQ(Number({"-i", numbered}).status, 0);  // a second run settles the comments
  const QString clean = Copy("q1/ew_light_general.map", "clean.map");
  struct Case {
    QString path;
    QStringList arguments;
  };
  for (const Case& c : {Case{numbered, {"-i", numbered}}, Case{clean, {"--strip", "-i", clean}}}) {
    SCOPED_TRACE(c.path.toStdString());
    // A time far in the past, so that a write made now would show in the modification time.
    const QDateTime old = QDateTime::fromSecsSinceEpoch(1000000000);
    {
      // The block closes the file before the first stat, so this handle cannot disturb what is
      // compared.
      QFile file(c.path);
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    struct stat before, after;
    ASSERT_EQ(::stat(c.path.toLocal8Bit().constData(), &before), 0);
    const std::string bytes = ReadAll(c.path);
    const Outcome run = Number(c.arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    ASSERT_EQ(::stat(c.path.toLocal8Bit().constData(), &after), 0);
    // The two checks catch different ways of saving: a new file renamed over the map would change
    // the inode, and a write into the same file would change the time.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(QFileInfo(c.path).lastModified(), old);
    EXPECT_TRUE(ReadAll(c.path) == bytes);
  }
  // Just the two maps; hidden names are counted so that a leftover temporary or backup file shows.
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// For root too: a map whose owner may not write it is not saved.
TEST_F(CliInputs, ReadOnlyFilesAreLeftAlone) {
  const QString locked = Copy("q1/tb_cube.map", "locked.map");
  const QString open = Copy("q1/tb_cube.map", "open.map");
  const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
  ASSERT_TRUE(QFile::setPermissions(locked, readOnly));
  const std::string bytes = ReadAll(locked);
  // The order of the modes matters for the second file: the first run numbers open.map and the
  // second strips it again, which brings back the original text checked at the end.
  for (const QStringList& mode : {QStringList{"-i"}, QStringList{"--strip", "-i"}}) {
    const Outcome run = Number(mode + QStringList{locked, open});
    // One refused file makes the status 1 even though the other is saved.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "glyndora-number: cannot save \"" + locked.toStdString() + "\": it is read-only\n");
    EXPECT_TRUE(ReadAll(locked) == bytes);
    // The mask drops Qt's "user" bits (0x0f00), which tell what the current user may do and so
    // differ for root. The owner, group and other bits remain.
    EXPECT_EQ(QFileInfo(locked).permissions() & 0xf0ff, readOnly);
  }
  EXPECT_TRUE(ReadAll(open) == bytes);  // numbered, then stripped
}

// As root, -i on another user's shared map: owner, group, every mode bit, the hard link
// and the symbolic link it was named through all stay, and both names show the new text.
TEST_F(CliInputs, InPlaceKeepsOwnerGroupModeAndLinks) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file another owner needs root";
  const QString path = Copy("q1/tb_cube.map", "shared.map");
  const QByteArray file = path.toLocal8Bit();
  const QString hard = m_dir.filePath("hard.map");
  const QString link = m_dir.filePath("link.map");
  ASSERT_EQ(::chown(file.constData(), 65534, 65534), 0);
  // Set after chown, because a change of owner may clear the set-group-ID bit that 02664 includes.
  ASSERT_EQ(::chmod(file.constData(), 02664), 0);
  ASSERT_EQ(::link(file.constData(), hard.toLocal8Bit().constData()), 0);
  ASSERT_TRUE(QFile::link(path, link));
  // Worked out before the run, while the map still has its old text.
  const std::string numbered = Expected(ReadAll(path));

  const Outcome run = Number({"-i", link});
  ASSERT_EQ(run.status, 0) << run.err;
  struct stat after {};
  ASSERT_EQ(::stat(file.constData(), &after), 0);
  EXPECT_EQ(after.st_uid, 65534u);
  EXPECT_EQ(after.st_gid, 65534u);
  EXPECT_EQ(after.st_mode & 07777, 02664u);
  // A new file renamed over the map would have one link and leave hard.map with the old text. Two
  // links and the same text under both names show that the existing file was written.
  EXPECT_EQ(after.st_nlink, 2u);
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_TRUE(ReadAll(path) == numbered);
  EXPECT_TRUE(ReadAll(hard) == numbered);
  // shared.map, hard.map and link.map, with no file of the save beside them.
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 3);
}

#endif

TEST_F(CliInputs, StandardInputInAPipe) {
  for (const char* map : {"q3/gtk_ttq3dm3.map", "q1/ew_light_general.map"}) {
    SCOPED_TRACE(map);
    const std::string bytes = ReadAll(Map(map));
    // Both a lone "-" and no argument at all mean standard input.
    for (const QStringList& arguments : {QStringList{"-"}, QStringList{}}) {
      const Outcome run = Number(arguments, bytes);
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_TRUE(run.out == Expected(bytes));
    }
    const std::string numbered = Expected(bytes);
    // Stripping must undo numbering byte for byte, line ends included.
    EXPECT_TRUE(Number({"--strip"}, numbered).out == bytes);
    EXPECT_EQ(Number({"--list", "-"}, bytes).out, Number({"--list", Map(map)}).out);
    const Outcome located = Number({"--locate", "-", "Entity 1"}, numbered);
    EXPECT_EQ(located.out.rfind("-:", 0), 0u) << located.out;
    // With the leading "-" and the file's path cut off, the answers must agree, although the piped
    // text is numbered and the file is not. Adding the number comments thus must not move the
    // places found.
    EXPECT_EQ(located.out.substr(1), Number({"--locate", Map(map), "Entity 1"}).out.substr(Map(map).size()));
  }
  // Empty input is a valid map text: no output, no message, status 0.
  const Outcome empty = Number({"-"});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out + empty.err, "");
}

// Standard input redirected from a regular file is mapped, not read through a pipe: the
// same output as for the file named.
TEST_F(CliInputs, StandardInputFromAFile) {
  const QString map = Map("q3/gtk_ttq3dm3.map");
  for (const QStringList& arguments :
       {QStringList{}, QStringList{"--list", "-"}, QStringList{"--locate", "-", "Entity 1", "line 20"}}) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    // Started by hand because Execute feeds its input through a pipe, which is the case this test
    // must avoid.
    QProcess process;
    process.setStandardInputFile(map);
    process.start(Binary(), arguments);
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QStringList named = arguments;
    // Builds the same command with the file named: without arguments the map is added, otherwise
    // it takes the place of the "-" at index 1.
    if (named.isEmpty())
      named << map;
    else
      named[1] = map;
    std::string expected = Number(named).out;
    if (arguments.contains("--locate")) {
      // Each place is told with the name of the map: "-" for standard input.
      const std::string name = map.toStdString();
      for (std::size_t at; (at = expected.find(name)) != std::string::npos;) expected.replace(at, name.size(), "-");
    }
    EXPECT_TRUE(process.readAllStandardOutput().toStdString() == expected);
  }
}

TEST_F(CliInputs, VersionPrintsTheVersionRecord) {
  const VersionInfo& record = GetGlyndoraVersion();
  std::string expected = "glyndora-number ";
  for (std::size_t i = 0; i < record.fileVersion.size(); ++i)
    expected += (i ? "." : "") + std::to_string(record.fileVersion[i]);
  expected += "\n";
  for (const VersionString& s : record.strings)
    if (*s.value) expected += std::string(s.name) + ": " + s.value + "\n";
  const Outcome run = Number({"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, expected);
  EXPECT_NE(run.out.find("ProductName: Glyndora for Windows\n"), std::string::npos);
}

}  // namespace

// glyndora-number -i while someone else acts on the map at the worst moment: another user
// swaps it for a link, another program writes it. The map that was read is the only file
// written, and only while it is still what was read; otherwise the tool says why.
#ifndef _WIN32  // hard links, the held moments (TestPause) and signals are POSIX ones
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "PausedMoment.h"
#include "tests/cli/CliRun.h"

namespace {

using namespace cli_test;
using testing_support::PausedMoment;

// Lists hidden and special entries as well, so that a leftover of a save cannot go unseen. Sorting
// by name lets the tests compare the result with a fixed list.
QStringList Names(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Runs glyndora-number with the arguments; at the moment, act runs and the tool goes on.
Outcome RunPausedAt(const char* moment, const QStringList& arguments, const std::function<void()>& act, bool* reached) {
  // Set up before the process starts, so that the tool cannot run past the moment unheld.
  PausedMoment pause(moment);
  QProcess process;
  process.start(Binary(), arguments);
  process.waitForStarted();
  *reached = pause.WaitUntilReached();
  // If the moment never comes, act is skipped and the run is still collected, so the caller can
  // fail on reached and show the tool's messages.
  if (*reached) {
    act();
    pause.Release();
  }
  process.waitForFinished(120000);
  // A run ended by a signal becomes -1, which cannot be mistaken for the tool's own 0 or 1.
  const int status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return {status, process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

// Holds a map that the tool is to save and a private file outside the map's folder that it must
// not touch. Tests with a table call Prepare for each row, so a row does not see what an earlier
// one left.
class CliRaces : public testing::Test {
 protected:
  // A fresh folder with the map, and the secret file beside it.
  void Prepare() {
    ASSERT_TRUE(m_dir.isValid());
    // The counter gives maps1, maps2 and so on; each round's listing therefore starts from an
    // empty folder.
    m_maps = m_dir.filePath("maps" + QString::number(++m_rounds));
    ASSERT_TRUE(QDir().mkdir(m_maps));
    m_map = m_maps + "/map.map";
    m_secret = m_dir.filePath("secret");
    m_text = ReadAll(Map("q1/tb_cube.map"));
    ASSERT_TRUE(WriteAll(m_map, m_text));
    // Removed first, so that the text and mode checked later are those set in this round.
    QFile::remove(m_secret);
    ASSERT_TRUE(WriteAll(m_secret, "secret\n"));
    ASSERT_TRUE(QFile::setPermissions(m_secret, QFile::ReadOwner | QFile::WriteOwner));
  }

  // A hard link makes the save write over the existing file, since replacing it would part the two
  // names. The rows held at "save-overwrite" need this.
  void GiveSecondName() {
    ASSERT_EQ(::link(m_map.toLocal8Bit().constData(), (m_maps + "/second.map").toLocal8Bit().constData()), 0);
  }

  QTemporaryDir m_dir;
  int m_rounds = 0;
  QString m_maps;
  QString m_map;
  QString m_secret;
  std::string m_text;
};

// The link points at the private file, so a save that followed the path again would overwrite that
// file or change its mode. The three rows make the swap at different stages of the save.
TEST_F(CliRaces, ALinkSwappedInIsNeitherWrittenNorGivenTheMapsMode) {
  const struct {
    const char* name;
    const char* moment;
    bool twoNames;
  } rows[] = {
      {"looked at, then swapped before it is opened", "save-open", false},
      {"swapped just before the new file replaces it", "save-replace", false},
      {"swapped after its old text was copied aside, before it is written over", "save-overwrite", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Prepare();
    if (row.twoNames) GiveSecondName();
    bool reached = false;
    const Outcome run = RunPausedAt(
        row.moment, {"-i", m_map},
        [&] {
          // The link is made under another name and renamed over the map, so the path changes in
          // one step and is never absent.
          const QString link = m_maps + "/swap";
          ASSERT_TRUE(QFile::link(m_secret, link));
          ASSERT_EQ(::rename(link.toLocal8Bit().constData(), m_map.toLocal8Bit().constData()), 0);
        },
        &reached);
    ASSERT_TRUE(reached) << run.err;
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("cannot save \"" + m_map.toStdString() + "\""), std::string::npos) << run.err;
    EXPECT_EQ(ReadAll(m_secret), "secret\n");
    // The mask drops the owner bits (0xf000) and keeps user, group and other. Only the user's read
    // and write may be left, so any access gained from the map's mode would fail here.
    EXPECT_EQ(QFileInfo(m_secret).permissions() & 0x0fff, QFile::ReadUser | QFile::WriteUser);
    EXPECT_TRUE(QFileInfo(m_map).isSymLink());
    // The swap name is gone through the rename and the private file lies outside this folder, so
    // any further name would come from the save.
    QStringList names = {"map.map"};
    if (row.twoNames) {
      EXPECT_TRUE(ReadAll(m_maps + "/second.map") == m_text) << "the map itself is as it was";
      names << "second.map";
    }
    EXPECT_EQ(Names(m_maps), names) << "no file of the save left";
  }
}

// Covers two kinds of change with two messages: the first rows grow the same file, the last puts a
// different file under its name. In all of them the other program's result must survive.
TEST_F(CliRaces, AMapAnotherProgramWritesMeanwhileIsLeftAsThatProgramMadeIt) {
  const std::string appended = "// appended by another program\n";
  const struct {
    const char* name;
    const char* moment;
    bool twoNames;
    const char* reason;
    std::function<void(const QString&)> change;
  } rows[] = {
      {"grown just before it is replaced", "save-replace", false, "another program changed it",
       [&](const QString& map) {
         // The file object closes when this function returns, so the added line has reached the
         // file before the tool is let go on.
         QFile f(map);
         ASSERT_TRUE(f.open(QIODevice::Append));
         f.write(appended.data(), qint64(appended.size()));
       }},
      {"grown after its old text was copied aside", "save-overwrite", true, "another program changed it",
       [&](const QString& map) {
         QFile f(map);
         ASSERT_TRUE(f.open(QIODevice::Append));
         f.write(appended.data(), qint64(appended.size()));
       }},
      {"saved anew by another program just before it is replaced", "save-replace", false,
       "it was replaced by another file",
       [&](const QString& map) {
         // Saves as many editors do, by writing a new file and renaming it over the old one.
         ASSERT_TRUE(WriteAll(map + ".theirs", "theirs\n"));
         ASSERT_EQ(::rename((map + ".theirs").toLocal8Bit().constData(), map.toLocal8Bit().constData()), 0);
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Prepare();
    if (row.twoNames) GiveSecondName();
    bool reached = false;
    const Outcome run = RunPausedAt(
        row.moment, {"-i", m_map}, [&] { row.change(m_map); }, &reached);
    ASSERT_TRUE(reached) << run.err;
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("cannot save \"" + m_map.toStdString() + "\": " + row.reason), std::string::npos) << run.err;
    const std::string now = ReadAll(m_map);
    // The first form belongs to the two appending rows, the second to the replacing one.
    EXPECT_TRUE(now == m_text + appended || now == "theirs\n") << now.size() << " bytes";
    QStringList names = {"map.map"};
    if (row.twoNames) names << "second.map";
    EXPECT_EQ(Names(m_maps), names) << "no file of the save left";
  }
}

// Killed while -i writes the map over in place, the next -i finds the copy of the old
// text, puts it back, says so, and numbers that text.
TEST_F(CliRaces, KilledWhileWritingOverTheMapTheNextRunPutsItsOldTextBack) {
  Prepare();
  // Builds a map just over 3 MiB (3 << 20 is 3145728 bytes), so that there is much text to write
  // when the tool is held part way. The running number makes each brush differ.
  std::string big = "{\n\"classname\" \"worldspawn\"\n";
  for (int i = 0; big.size() < (3u << 20); ++i)
    big += "{\n( 0 " + std::to_string(i) + " 0 ) ( 0 1 0 ) ( 1 0 0 ) x 0 0 0 1 1\n}\n";
  big += "}\n";
  ASSERT_TRUE(WriteAll(m_map, big));
  // Two names lead to the overwriting save, where a kill can leave a half-written map.
  GiveSecondName();
  {
    // The block ends the pause before the next run starts, so that run is not meant to be held.
    PausedMoment pause("save-overwriting");
    QProcess process;
    process.start(Binary(), {"-i", m_map});
    ASSERT_TRUE(process.waitForStarted());
    ASSERT_TRUE(pause.WaitUntilReached());
    // On POSIX this is SIGKILL, which the tool cannot catch, so it has no chance to tidy up.
    process.kill();
    process.waitForFinished();
  }
  const std::string mixed = ReadAll(m_map);
  EXPECT_TRUE(mixed != big && mixed != Expected(big)) << "killed half way, the map is neither";
  // The copy of the old text is a hidden file beside the map, named after it; exactly one must be
  // there for the next run to use.
  QStringList left = Names(m_maps).filter(".map.map.old-");
  ASSERT_EQ(left.size(), 1);

  const Outcome run = Number({"-i", m_map});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("\"" + m_map.toStdString() +
                         "\": its last save did not finish; its text from before that "
                         "save was put back from \"" +
                         (m_maps + "/" + left[0]).toStdString() + "\""),
            std::string::npos)
      << run.err;
  // Compared with the numbered form of the old text; numbering the half-written one would not
  // match.
  EXPECT_TRUE(ReadAll(m_map) == Expected(big)) << "the old text, numbered";
  // The second name shows the same text, so the recovery also kept both names on one file.
  EXPECT_TRUE(ReadAll(m_maps + "/second.map") == Expected(big));
  EXPECT_EQ(Names(m_maps), (QStringList{"map.map", "second.map"})) << "nothing of either run left";
}

// Another program cuts the map short after it was mapped, before a byte of it was read:
// every way of reading it ends with a message and status 1, never a signal, and -i
// writes nothing and leaves nothing beside it.
TEST_F(CliRaces, AMapShortenedWhileItIsReadIsToldNotFatal) {
  // "@MAP" stands for the map's path, which is known only after Prepare. It is written out where
  // the path must come before another argument and added at the end for the other rows.
  const struct {
    const char* name;
    QStringList arguments;
  } rows[] = {
      {"numbered to standard output", {}},           {"numbered in place", {"-i"}},
      {"stripped in place", {"--strip", "-i"}},      {"listed", {"--list"}},
      {"located", {"--locate", "@MAP", "Entity 0"}},
  };
  // Over 3 MiB, so cutting the file to 100 bytes takes away nearly all the mapped pages. Touching
  // a mapped page wholly past the end of its file raises SIGBUS, which would kill a tool that did
  // not handle it.
  std::string big = "{\n\"classname\" \"worldspawn\"\n";
  for (int i = 0; big.size() < (3u << 20); ++i)
    big += "{\n( 0 " + std::to_string(i) + " 0 ) ( 0 1 0 ) ( 1 0 0 ) x 0 0 0 1 1\n}\n";
  big += "}\n";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Prepare();
    ASSERT_TRUE(WriteAll(m_map, big));
    QStringList arguments = row.arguments;
    if (!arguments.contains("@MAP")) arguments << "@MAP";
    arguments.replaceInStrings("@MAP", m_map);
    bool reached = false;
    const Outcome run = RunPausedAt(
        "read-mapped", arguments, [&] { ASSERT_TRUE(QFile::resize(m_map, 100)); }, &reached);
    ASSERT_TRUE(reached) << run.err;
    // Death by a signal would give -1 here, so a status of 1 shows that the tool ended by itself.
    EXPECT_EQ(run.status, 1) << "no signal: " << run.err;
    EXPECT_EQ(run.err, "glyndora-number: cannot read \"" + m_map.toStdString() +
                           "\": another program shortened it while it was read\n");
    // The first 100 bytes alone: even the in-place rows must not write back text they had read.
    EXPECT_TRUE(ReadAll(m_map) == big.substr(0, 100)) << "left as the other program made it";
    EXPECT_EQ(Names(m_maps), QStringList{"map.map"});
  }
}

}  // namespace

#endif  // _WIN32

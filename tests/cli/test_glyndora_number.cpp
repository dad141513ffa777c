#include "tests/cli/CliRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

#ifdef __unix__
#include <unistd.h>
#endif

namespace {

using namespace cli_test;

class GlyndoraNumber : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(QFileInfo(Binary()).isExecutable()) << Binary().toStdString(); }

  // A copy of a real map in the test's own folder.
  QString Copy(const QString& map, const QString& name) {
    const QString path = m_dir.filePath(name);
    EXPECT_TRUE(QFile::copy(QString::fromStdString(testing_support::MapFile(map.toStdString())), path));
    EXPECT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    return path;
  }

  // Runs script under sh in a user namespace, with a 64 KiB tmpfs mounted on a folder of the
  // test's as $1 and arguments as $2...; nothing, with *why set, where the machine cannot.
  std::optional<Outcome> InSmallFileSystem(const QString& script, const QStringList& arguments, std::string* why) {
#ifdef _WIN32
    (void)script;
    (void)arguments;
    *why = "the small file system is a Linux tmpfs mounted in a user namespace";
    return std::nullopt;
#else
    if (QStandardPaths::findExecutable("unshare").isEmpty()) {
      *why = "unshare is missing";
      return std::nullopt;
    }
    const QString mount = m_dir.filePath("small");
    EXPECT_TRUE(QDir().mkpath(mount));
    QStringList command{"-Urm", "sh", "-c", "mount -t tmpfs -o size=64k none \"$1\" || exit 77\n" + script,
                        "sh",   mount};
    command << arguments;
    const Outcome run = Execute("unshare", command);
    if (run.status == 77 || (run.out.empty() && run.err.find("unshare") != std::string::npos)) {
      *why = "cannot mount a tmpfs in a user namespace: " + run.err;
      return std::nullopt;
    }
    return run;
#endif
  }

  QTemporaryDir m_dir;
};

TEST_F(GlyndoraNumber, WritesTheNumberedMapToStandardOutput) {
  for (const char* map : {"q3/gtk_ttq3dm3.map", "odd/rbd_comm1_extra_ents.map", "q1/tb_cube.map"}) {
    SCOPED_TRACE(map);
    const QString path = Map(map);
    const std::string bytes = ReadAll(path);
    const Outcome run = Number({path});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out == Expected(bytes));
    EXPECT_NE(run.out.find(" // [QZ] Entity 0"), std::string::npos);
    // Lines keep the map's style: as many line ends, and CR only in a CR LF map.
    EXPECT_EQ(Lines(run.out), Lines(bytes));
    EXPECT_EQ(run.out.find('\r') != std::string::npos, bytes.find('\r') != std::string::npos);
  }
}

TEST_F(GlyndoraNumber, RewritesFilesInPlace) {
  const QString crlf = Copy("q3/gtk_ttq3dm3.map", "crlf.map");
  const QString lf = Copy("q1/ew_light_general.map", "lf.map");
  const std::string crlfBytes = ReadAll(crlf);
  const std::string lfBytes = ReadAll(lf);
  const Outcome run = Number({"-i", crlf, lf});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out + run.err, "");
  EXPECT_TRUE(ReadAll(crlf) == Expected(crlfBytes));
  EXPECT_TRUE(ReadAll(lf) == Expected(lfBytes));
#ifndef _WIN32  // Windows files have no group or mode bits
  EXPECT_EQ(QFileInfo(lf).permissions() & 0xf0ff, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
#endif

  // Numbering again gives the same text as a second run of the command would.
  const std::string once = ReadAll(lf);
  ASSERT_EQ(Number({"-i", lf}).status, 0);
  const std::string twice = ReadAll(lf);
  ASSERT_EQ(Number({"-i", lf}).status, 0);
  EXPECT_TRUE(ReadAll(lf) == twice);
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(GlyndoraNumber, ReportsFilesItCannotReadAndGoesOn) {
  const QString good = Copy("q1/tb_cube.map", "good.map");
  const std::string bytes = ReadAll(good);
  const QString missing = m_dir.filePath("missing.map");
  const QString folder = m_dir.filePath("folder.map");
  ASSERT_TRUE(QDir().mkdir(folder));

  const Outcome run = Number({"-i", missing, folder, good});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Lines(run.err), 2) << run.err;
  EXPECT_NE(run.err.find(missing.toStdString()), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(folder.toStdString()), std::string::npos) << run.err;
  EXPECT_FALSE(QFileInfo::exists(missing));
  EXPECT_TRUE(ReadAll(good) == Expected(bytes));

  const std::string numbered = ReadAll(good);
  const Outcome toOutput = Number({missing, good});
  EXPECT_EQ(toOutput.status, 1);
  EXPECT_TRUE(toOutput.out == Expected(numbered));
}

TEST_F(GlyndoraNumber, LeavesAFileTheUserMayNotWrite) {
  // Root may write any file, so the case runs as an unprivileged user.
  QStringList prefix;
#ifdef __unix__
  if (::geteuid() == 0) {
    if (!QStandardPaths::findExecutable("setpriv").isEmpty())
      prefix = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
    else if (!QStandardPaths::findExecutable("runuser").isEmpty())
      prefix = {"runuser", "-u", "nobody", "--"};
    else
      GTEST_SKIP() << "no way to run as an unprivileged user";
  }
#endif
  ASSERT_TRUE(QFile::setPermissions(m_dir.path(), QFile::Permissions(0x7777)));
  const QString locked = Copy("q1/tb_cube.map", "locked.map");
  const QString open = Copy("q1/tb_cube.map", "open.map");
  ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  ASSERT_TRUE(QFile::setPermissions(open, QFile::Permissions(0x6666)));
  const std::string bytes = ReadAll(locked);

  // A copy of the binary in the shared folder, in case the build folder is closed to that user.
  const QString binary = m_dir.filePath("glyndora-number");
  ASSERT_TRUE(QFile::copy(Binary(), binary));
  ASSERT_TRUE(QFile::setPermissions(binary, QFile::Permissions(0x7555)));
  const QStringList before = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden);

  QStringList command = prefix;
  command << binary << "-i" << locked << open;
  const Outcome run = Execute(command.takeFirst(), command);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(Lines(run.err), 1) << run.err;
  EXPECT_NE(run.err.find(locked.toStdString()), std::string::npos) << run.err;
  EXPECT_TRUE(ReadAll(locked) == bytes);
  EXPECT_TRUE(ReadAll(open) == Expected(bytes));
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
}

TEST_F(GlyndoraNumber, FullDiskLeavesTheFileAsItWas) {
  // A 64 KiB file system, filled up to 8 KiB before the map of 17 KiB is rewritten.
  const QString script = QStringLiteral(
      "cp \"$2\" \"$1/m.map\" || exit 78\n"
      "dd if=/dev/zero of=\"$1/fill\" bs=4096 2>/dev/null\n"
      "size=$(stat -c %s \"$1/fill\")\n"
      "truncate -s $((size - 8192)) \"$1/fill\" || exit 78\n"
      "\"$3\" -i \"$1/m.map\"\n"
      "status=$?\n"
      "cmp -s \"$2\" \"$1/m.map\" && echo same\n"
      "ls -A \"$1\"\n"
      "exit $status\n");
  std::string why;
  const std::optional<Outcome> ran = InSmallFileSystem(script, {Map("q2/ew_q2_liquids.map"), Binary()}, &why);
  if (!ran) GTEST_SKIP() << why;
  const Outcome& run = *ran;
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out, "same\nfill\nm.map\n");
  EXPECT_EQ(Lines(run.err), 1) << run.err;
  EXPECT_NE(run.err.find("m.map"), std::string::npos) << run.err;
}

TEST_F(GlyndoraNumber, APipedMapLargerThanTheTemporaryFolderIsNumberedWholeAndLeavesNothingThere) {
  // A piped map goes into an unnamed file in the temporary folder; a 64 KiB one fills up
  // under a map of about 100 KiB, and the rest must still come through memory.
  std::string bytes;
  for (int i = 0; i < 6; ++i) bytes += ReadAll(Map("q2/ew_q2_liquids.map"));
  const QString big = m_dir.filePath("big.map"), out = m_dir.filePath("out.map");
  ASSERT_TRUE(WriteAll(big, bytes));
  const QString script = QStringLiteral(
      "cat \"$2\" | TMPDIR=\"$1\" \"$3\" - > \"$4\" || exit 1\n"
      "ls -A \"$1\"\n");
  std::string why;
  const std::optional<Outcome> ran = InSmallFileSystem(script, {big, Binary(), out}, &why);
  if (!ran) GTEST_SKIP() << why;
  const Outcome& run = *ran;
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(ReadAll(out) == Expected(bytes));
}

TEST_F(GlyndoraNumber, HelpAndWrongUsage) {
  const Outcome help = Number({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("-i"), std::string::npos);
  for (const char* mode : {"--locate MAP", "--list MAP", "--strip", "2>&1 | glyndora-number --locate"})
    EXPECT_NE(help.out.find(mode), std::string::npos) << mode;

    // No file while standard input is a terminal: nothing to number (script makes one; there
    // is none to make on Windows).
#ifndef _WIN32
  if (QStandardPaths::findExecutable("script").isEmpty()) {
    ADD_FAILURE() << "script (util-linux) is missing: no terminal for the case without a file";
  } else {
    const Outcome terminal = Execute("script", {"-qec", Binary(), "/dev/null"});
    EXPECT_EQ(terminal.status, 2) << terminal.out;
    EXPECT_NE(terminal.out.find("no file given"), std::string::npos) << terminal.out;
  }
#endif

  const QString map = Map("q1/tb_cube.map");
  const std::vector<QStringList> wrong = {
      {"--frobnicate", map},      {"--locate"}, {"--list"},  {"--list", map, map}, {"-i", "--locate", map, "Entity 0"},
      {"--strip", "--list", map}, {"-i"},       {"-i", "-"}, {"--locate", "-"},
  };
  for (const QStringList& arguments : wrong) {
    const Outcome run = Number(arguments, "{\n}\n");
    EXPECT_EQ(run.status, 2) << arguments.join(' ').toStdString();
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("glyndora-number: ", 0), 0u) << run.err;
  }
}

}  // namespace

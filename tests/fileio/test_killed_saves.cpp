// The program killed at chosen moments of a save: the map is then wholly old or wholly new,
// or the next open finds the copy of its old text and, asked, puts it back; what the killed
// save left beside the map goes with the next save, and nothing of a save under way does.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "MapFilesFixture.h"
#include "ModalDriver.h"
#include "PausedMoment.h"
#include "platform/core/InterruptedSave.h"
#include "platform/core/SafeSave.h"

using fileio::ModalGuard;
using testing_support::PausedMoment;

namespace {

// A save held at a moment (TestPause) and a map of two names (hard links) are POSIX ones.
#ifndef _WIN32

// Map text of more than one part of the copy in place (1 MiB), different for every seed.
std::string Text(int seed) {
  std::string s = "{\n\"classname\" \"worldspawn\"\n";
  for (int i = 0; s.size() < (3u << 20); ++i)
    s += "{\n( " + std::to_string(seed) + " " + std::to_string(i) + " 0 ) ( 0 1 0 ) ( 1 0 0 ) base/wall 0 0 0 1 1\n}\n";
  return s + "}\n";
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The names in dir that a save made, beside the map.
std::vector<std::string> SaveFiles(const std::string& dir) {
  std::vector<std::string> out;
  for (const std::string& n : fileio::ListDir(dir))
    if (StartsWith(n, ".map.map.")) out.push_back(n);
  return out;
}

// A child of this test binary that opens the map in the program and saves newText with
// Ctrl+S; it stops at the moment and is killed there (or, with release, let go on).
class PausedSaver {
 public:
  PausedSaver(const char* moment, const std::string& map, const std::string& newTextFile) : m_pause(moment) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("GLYNDORA_FILEIO_CHILD", "1");
    env.insert("GLYNDORA_FILEIO_PATH", QString::fromStdString(map));
    env.insert("GLYNDORA_FILEIO_NEW", QString::fromStdString(newTextFile));
    m_child.setProcessEnvironment(env);
    m_child.setProcessChannelMode(QProcess::MergedChannels);
    m_child.start(QCoreApplication::applicationFilePath(),
                  {"--gtest_filter=DISABLED_KilledSaveChild.Save", "--gtest_also_run_disabled_tests"});
    m_reached = m_child.waitForStarted() && m_pause.WaitUntilReached();
  }
  ~PausedSaver() {
    if (m_child.state() != QProcess::NotRunning) Kill();
  }
  bool Reached() const { return m_reached; }
  void Kill() {
    m_child.kill();
    m_child.waitForFinished();
  }
  // Lets it go on; whether its save then passed.
  bool Release() {
    m_pause.Release();
    m_child.waitForFinished(120000);
    return m_child.exitStatus() == QProcess::NormalExit && m_child.exitCode() == 0;
  }
  std::string Output() { return m_child.readAll().toStdString(); }

 private:
  PausedMoment m_pause;
  QProcess m_child;
  bool m_reached = false;
};

class KilledSave : public MapFilesTest {
 protected:
  void SetUp() override {
    MapFilesTest::SetUp();
    fileio::WriteBytes(Path("new.txt"), m_new);
  }

  // The map, with a second name when it is to be written in place.
  std::string MakeMap(const std::string& folder, bool twoNames) {
    EXPECT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const std::string map = folder + "/map.map";
    fileio::WriteBytes(map, m_old);
    if (twoNames) {
      EXPECT_EQ(::link(map.c_str(), (folder + "/second.map").c_str()), 0);
    }
    return map;
  }

  const std::string m_old = Text(1);
  const std::string m_new = Text(2);
};

TEST_F(KilledSave, BeforeTheMapIsTouchedItIsWhollyOldAndTheNextSaveRemovesWhatWasLeft) {
  const struct {
    const char* name;
    const char* moment;
    bool twoNames;
  } rows[] = {
      {"killed with the new text written beside the map", "save-replace", false},
      {"killed with the old text copied aside, before the map is written over", "save-overwrite", true},
  };
  int round = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string folder = Path("maps" + std::to_string(++round));
    const std::string map = MakeMap(folder, row.twoNames);
    {
      PausedSaver saver(row.moment, map, Path("new.txt"));
      ASSERT_TRUE(saver.Reached()) << saver.Output();
      saver.Kill();
    }
    EXPECT_TRUE(fileio::ReadBytes(map) == m_old) << "wholly old";
    EXPECT_FALSE(SaveFiles(folder).empty()) << "the killed save left its files";

    // Opening it asks nothing: the copy holds what the map holds, and goes.
    ModalGuard guard;
    CGlyndoraDoc* doc = Open(map);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(guard.Seen(), std::vector<std::string>{});
    EXPECT_TRUE(Ctrl(doc).StreamOutBytes() == m_old);
    Ctrl(doc).ReplaceAllText("saved again\n");
    fx.Send(ID_FILE_SAVE);
    EXPECT_EQ(guard.Seen(), std::vector<std::string>{});
    EXPECT_EQ(fileio::ReadBytes(map), "saved again\n");
    EXPECT_EQ(SaveFiles(folder), std::vector<std::string>{}) << "the next save removed what the killed one left";
    doc->OnCloseDocument();
  }
}

TEST_F(KilledSave, WhileTheMapIsWrittenOverTheNextOpenAsksAndPutsTheOldTextBack) {
  const struct {
    const char* name;
    int answer;
  } rows[] = {{"Yes: the old text comes back", QMessageBox::Yes},
              {"No: the map opens as it is, and the copy stays until it is saved", QMessageBox::No}};
  int round = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string folder = Path("inplace" + std::to_string(++round));
    const std::string map = MakeMap(folder, true);
    {
      PausedSaver saver("save-overwriting", map, Path("new.txt"));
      ASSERT_TRUE(saver.Reached()) << saver.Output();
      saver.Kill();
    }
    const std::string mixed = *fileio::ReadBytes(map);
    EXPECT_TRUE(mixed != m_old && mixed != m_new) << "killed half way, the map is neither";
    const std::vector<std::string> left = SaveFiles(folder);
    ASSERT_EQ(left.size(), 2u) << "the new text and the copy of the old one";

    std::string question;
    fileio::AnswerNextMessage(&question, row.answer);
    CGlyndoraDoc* doc = Open(map);
    ASSERT_NE(doc, nullptr);
    EXPECT_NE(question.find("The last save of " + map + " did not finish"), std::string::npos) << question;
    const std::string copy = StartsWith(left[0], ".map.map.old-") ? left[0] : left[1];
    EXPECT_NE(question.find(folder + "/" + copy), std::string::npos) << question;
    const bool putBack = row.answer == QMessageBox::Yes;
    EXPECT_TRUE(fileio::ReadBytes(map) == (putBack ? m_old : mixed));
    EXPECT_TRUE(fileio::ReadBytes(folder + "/second.map") == (putBack ? m_old : mixed)) << "one file, two names";
    EXPECT_TRUE(Ctrl(doc).StreamOutBytes() == (putBack ? m_old : mixed));
    std::vector<std::string> expectedLeft = left;
    std::erase(expectedLeft, putBack ? copy : std::string());
    EXPECT_EQ(SaveFiles(folder), expectedLeft);

    ModalGuard guard;
    Ctrl(doc).ReplaceAllText("saved again\n");
    fx.Send(ID_FILE_SAVE);
    EXPECT_EQ(guard.Seen(), std::vector<std::string>{});
    EXPECT_EQ(fileio::ReadBytes(map), "saved again\n");
    EXPECT_EQ(SaveFiles(folder), std::vector<std::string>{}) << "the next save removed every leftover";
    doc->OnCloseDocument();
  }
}

TEST_F(KilledSave, WhatASaveUnderWayMakesIsNeitherRemovedNorPutBack) {
  const std::string folder = Path("live");
  const std::string map = MakeMap(folder, true);
  PausedSaver saver("save-overwriting", map, Path("new.txt"));
  ASSERT_TRUE(saver.Reached()) << saver.Output();
  const std::vector<std::string> theirs = SaveFiles(folder);
  ASSERT_EQ(theirs.size(), 2u);

  InterruptedSave interrupted;
  EXPECT_FALSE(interrupted.Find(map)) << "the copy of a save under way is not an interrupted save";
  std::string error;
  // Another save of the same map meanwhile (of a second copy of the program): it may not
  // write the file while the first one does, and takes nothing of the first one's away.
  EXPECT_FALSE(SafeSaveFile(map, "another save\n", &error));
  EXPECT_NE(error.find("another save is writing it"), std::string::npos) << error;
  std::vector<std::string> now = SaveFiles(folder);
  for (const std::string& name : theirs)
    EXPECT_NE(std::find(now.begin(), now.end(), name), now.end()) << name << " of the save under way is kept";
  EXPECT_TRUE(saver.Release()) << saver.Output();
  EXPECT_TRUE(fileio::ReadBytes(map) == m_new);
  EXPECT_EQ(SaveFiles(folder), std::vector<std::string>{});
}

TEST(DISABLED_KilledSaveChild, Save) {
  if (!fileio::InChild()) GTEST_SKIP() << "runs only as a child of KilledSave";
  testing_support::AppFixture fx;
  ASSERT_TRUE(fx.Started());
  auto* doc = dynamic_cast<CGlyndoraDoc*>(fx.App().OpenDocumentFile(fileio::ChildParam("PATH").c_str()));
  ASSERT_NE(doc, nullptr);
  doc->GetView()->GetRichEditCtrl().ReplaceAllText(*fileio::ReadBytes(fileio::ChildParam("NEW")));
  ModalGuard guard;
  fx.Send(ID_FILE_SAVE);
  EXPECT_EQ(guard.Seen(), std::vector<std::string>{});
  EXPECT_FALSE(doc->IsModified());
}

#endif  // _WIN32

// Killed while its file dialog is open, the program leaves the dialog's folder in the
// temporary folder; the next start removes it, and no folder of a process that lives.
TEST(KilledWithTheOpenDialogShown, ItsFolderGoesAtTheNextStart) {
#ifdef _WIN32
  GTEST_SKIP() << "a dialog shown on Windows has nothing aside to leave behind: the registry key that stands in "
                  "for Qt's settings lives only while the dialog is made and destroyed";
#endif
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const QString prefix = QCoreApplication::applicationName() + "-dialog-";
  const QString living = prefix + "1-kept";  // process 1 lives as long as the system
  ASSERT_TRUE(QDir(temp.path()).mkdir(living));
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("GLYNDORA_FILEIO_CHILD", "1");
  env.insert("TMPDIR", temp.path());
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=DISABLED_KilledSaveChild.OpenDialog", "--gtest_also_run_disabled_tests"});
  ASSERT_TRUE(child.waitForStarted());
  QByteArray out;
  while (!out.contains("DIALOG\n") && child.state() == QProcess::Running) {
    child.waitForReadyRead(1000);
    out += child.readAll();
  }
  ASSERT_TRUE(out.contains("DIALOG\n")) << out.toStdString();
  const QString own = prefix + QString::number(child.processId()) + "-";
  child.kill();
  child.waitForFinished();
  const QStringList left = QDir(temp.path()).entryList({own + "*"}, QDir::Dirs);
  ASSERT_EQ(left.size(), 1) << "the killed dialog's folder";

  const QByteArray oldTemp = qgetenv("TMPDIR");
  qputenv("TMPDIR", temp.path().toLocal8Bit());
  { testing_support::AppFixture next; }
  qputenv("TMPDIR", oldTemp);
  EXPECT_EQ(QDir(temp.path()).entryList({prefix + "*"}, QDir::Dirs), QStringList{living});
}

TEST(DISABLED_KilledSaveChild, OpenDialog) {
  if (!fileio::InChild()) GTEST_SKIP() << "runs only as a child of KilledWithTheOpenDialogShown";
  testing_support::AppFixture fx;
  ASSERT_TRUE(fx.Started());
  testing_support::OnNextModal([](QWidget*) {
    std::fputs("DIALOG\n", stdout);
    std::fflush(stdout);
  });
  fx.Send(ID_FILE_OPEN);
}

}  // namespace

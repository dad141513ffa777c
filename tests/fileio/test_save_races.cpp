// Another user who may write a map's folder swaps the map for a symbolic link to a file of
// theirs choosing at the worst moment of a save or an open: that file is never read, written
// or given the map's mode, and the user is told which map changed.
#ifndef _WIN32  // symbolic and hard links swapped at held moments (TestPause) are POSIX ones
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>
#include <thread>
#include <vector>

#include "MapFilesFixture.h"
#include "PausedMoment.h"
#include "platform/core/SafeSave.h"

using testing_support::PausedMoment;

namespace {

// A folder of maps and, outside it, a file that only its owner may read.
struct Scene {
  QTemporaryDir top;
  std::string maps;
  std::string map;
  std::string second;  // another name of the map, when it has two
  std::string secret;

  explicit Scene(bool twoNames, const std::string& mapFolder = {}) {
    maps = mapFolder.empty() ? top.path().toStdString() + "/maps" : mapFolder;
    QDir().mkpath(QString::fromStdString(maps));
    map = maps + "/map.map";
    secret = top.path().toStdString() + "/secret";
    fileio::WriteBytes(map, "old text\n");
    fileio::WriteBytes(secret, "secret\n");
    ::chmod(secret.c_str(), 0600);
    if (twoNames) {
      second = maps + "/second.map";
      EXPECT_EQ(::link(map.c_str(), second.c_str()), 0);
    }
  }

  // What the other user does: a link to the secret file renamed over the map.
  void SwapMapForLink() const {
    const std::string link = maps + "/swap";
    ASSERT_EQ(::symlink(secret.c_str(), link.c_str()), 0);
    ASSERT_EQ(::rename(link.c_str(), map.c_str()), 0);
  }

  void ExpectSecretUntouchedAndNothingLeft() const {
    EXPECT_EQ(fileio::ReadBytes(secret), "secret\n");
    EXPECT_EQ(fileio::PermissionBits(secret), 0600u);
    struct stat st {};
    ASSERT_EQ(::lstat(map.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays where it was put";
    std::vector<std::string> names = {"map.map"};
    if (!second.empty()) {
      EXPECT_EQ(fileio::ReadBytes(second), "old text\n") << "the map itself is as it was";
      names.push_back("second.map");
    }
    EXPECT_EQ(fileio::ListDir(maps), names) << "no file of the save left";
  }
};

// Runs work while a second thread waits for the moment, swaps the map and lets it go on.
template <typename Work>
void WithSwapAt(const char* moment, const Scene& scene, Work work) {
  PausedMoment pause(moment);
  ASSERT_TRUE(pause.Ready());
  bool reached = false;
  std::thread other([&] {
    reached = pause.WaitUntilReached();
    if (reached) scene.SwapMapForLink();
    pause.Release();
  });
  work();
  other.join();
  EXPECT_TRUE(reached) << "the save never came to " << moment;
}

const struct SwapRow {
  const char* name;
  const char* moment;
  bool twoNames;  // written in place, else replaced
} kSwapRows[] = {
    {"looked at, then swapped before it is opened", "save-open", false},
    {"looked at, then swapped before it is opened, in place", "save-open", true},
    {"swapped just before the new file replaces it", "save-replace", false},
    {"swapped after its old text was copied aside, before it is written over", "save-overwrite", true},
};

TEST(SaveRaces, ALinkSwappedInAtAnyMomentIsNeitherWrittenNorGivenTheMapsMode) {
  for (const SwapRow& row : kSwapRows) {
    SCOPED_TRACE(row.name);
    Scene scene(row.twoNames);
    bool saved = true;
    std::string error;
    WithSwapAt(row.moment, scene, [&] { saved = SafeSaveFile(scene.map, "new text\n", &error); });
    EXPECT_FALSE(saved);
    EXPECT_NE(error.find("\"" + scene.map + "\""), std::string::npos) << error;
    EXPECT_NE(error.find("replaced by another file"), std::string::npos) << error;
    scene.ExpectSecretUntouchedAndNothingLeft();
  }
}

class ProgramRaces : public MapFilesTest {};

TEST_F(ProgramRaces, SaveAndOpenTellWhichMapWasSwappedAndTouchNothingElse) {
  int folder = 0;
  for (const SwapRow& row : kSwapRows) {
    SCOPED_TRACE(row.name);
    Scene scene(row.twoNames, Path("maps" + std::to_string(++folder)));
    CGlyndoraDoc* doc = Open(scene.map);
    ASSERT_NE(doc, nullptr);
    Ctrl(doc).ReplaceAllText("new text\n");
    std::string message;
    fileio::AnswerNextMessage(&message);
    WithSwapAt(row.moment, scene, [&] { fx.Send(ID_FILE_SAVE); });
    EXPECT_NE(message.find(scene.map), std::string::npos) << message;
    EXPECT_NE(message.find("replaced by another file"), std::string::npos) << message;
    EXPECT_TRUE(doc->IsModified()) << "the map keeps its text to be saved again";
    scene.ExpectSecretUntouchedAndNothingLeft();
    doc->SetModifiedFlag(FALSE);
    doc->OnCloseDocument();
  }

  // Opening: looked at as a map, swapped before it is opened, the secret is not shown.
  Scene scene(false, Path("opened"));
  std::string message;
  fileio::AnswerNextMessage(&message);
  CGlyndoraDoc* doc = nullptr;
  WithSwapAt("read-open", scene, [&] { doc = Open(scene.map); });
  EXPECT_EQ(doc, nullptr);
  EXPECT_NE(message.find(scene.map), std::string::npos) << message;
  EXPECT_NE(message.find("replaced by another file"), std::string::npos) << message;
  EXPECT_TRUE(Docs().empty());
}

}  // namespace

#endif  // _WIN32

// The streaming writer: pieces reach the file only on Commit; cancelled, the file is as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "FileIoSupport.h"
#include "platform/core/SafeSave.h"

namespace {

// Feeds text to a SafeSaveStream in pieces and then either commits it or gives it up, by Cancel or
// by destruction alone. Each check looks at both the bytes at the path and the folder's listing,
// so a working file left behind fails the test as surely as wrong content. The streams live in an
// inner scope because the final checks must come after the destructor has run. The last test turns
// to SafeSaveFile, which takes the whole text in one call.
TEST(SafeSaveStream, PiecesReachTheFileOnlyOnCommit) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("a.map").toStdString();
  fileio::WriteBytes(path, "old text");

  std::string error;
  std::string whole;
  {
    SafeSaveStream stream(path);
    ASSERT_TRUE(stream.Open(&error)) << error;
    for (int i = 0; i < 1000; ++i) {
      // The closing byte runs through all 256 values, NUL among them (i = 0, 256, 512, 768), so a
      // writer that stopped at NUL or converted the text would fail the comparison.
      const std::string piece = "( " + std::to_string(i) + " 0 0 ) piece\r\n" + std::string(1, char(i & 0xff));
      whole += piece;
      ASSERT_TRUE(stream.Write(piece, &error)) << error;
    }
    // An empty piece must succeed and add nothing; whole is not extended for it.
    ASSERT_TRUE(stream.Write("", &error)) << error;
    EXPECT_EQ(fileio::ReadBytes(path), "old text");
    ASSERT_TRUE(stream.Commit(&error)) << error;
  }
  EXPECT_EQ(fileio::ReadBytes(path), whole);
  EXPECT_EQ(fileio::ListDir(dir.path().toStdString()), std::vector<std::string>{"a.map"});
}

TEST(SafeSaveStream, CancelledOrAbandonedLeavesTheFileAsItWas) {
  struct Case {
    const char* name;
    bool existed;
    bool explicitCancel;
  };
  const Case cases[] = {
      {"existing file, Cancel", true, true},
      {"existing file, stream destroyed", true, false},
      {"new file, Cancel", false, true},
      {"new file, stream destroyed", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const std::string path = dir.filePath("a.map").toStdString();
    if (c.existed) fileio::WriteBytes(path, "old text");
    std::string error;
    {
      SafeSaveStream stream(path);
      ASSERT_TRUE(stream.Open(&error)) << error;
      ASSERT_TRUE(stream.Write("half of the new text", &error)) << error;
      if (c.explicitCancel) {
        stream.Cancel();
        // A cancelled stream stays closed: both later calls must report failure instead of
        // starting a new file.
        EXPECT_FALSE(stream.Write("more", &error));
        EXPECT_FALSE(stream.Commit(&error));
      }
    }
    if (c.existed) {
      EXPECT_EQ(fileio::ReadBytes(path), "old text");
      EXPECT_EQ(fileio::ListDir(dir.path().toStdString()), std::vector<std::string>{"a.map"});
    } else {
      // nullopt means that no file exists, which an empty file would not satisfy.
      EXPECT_EQ(fileio::ReadBytes(path), std::nullopt);
      EXPECT_TRUE(fileio::ListDir(dir.path().toStdString()).empty());
    }
  }
}

TEST(SafeSaveMessages, AFolderThatTakesNoFileIsNamedAsTheCause) {
#ifdef _WIN32
  GTEST_SKIP() << "a folder's POSIX mode bits; on Windows a read-only folder still takes files";
#endif
  FILEIO_RUN_UNPRIVILEGED();  // root may write into any folder
  QTemporaryDir dir;
  const std::string folder = dir.filePath("locked").toStdString();
  ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder)));
  // The old map has to be made while the folder still takes new files.
  fileio::WriteBytes(folder + "/old.map", "old");
  ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(folder), QFile::ReadOwner | QFile::ExeOwner));

  std::string error;
  EXPECT_FALSE(SafeSaveFile(folder + "/new.map", "text", &error));
  EXPECT_NE(error.find("the folder \"" + folder + "\" may not be written"), std::string::npos) << error;
  // A writable file there is written in place, its folder untouched.
  EXPECT_TRUE(SafeSaveFile(folder + "/old.map", "new text", &error)) << error;
  EXPECT_EQ(fileio::ReadBytes(folder + "/old.map"), "new text");
  EXPECT_EQ(fileio::ListDir(folder), std::vector<std::string>{"old.map"});
  // Gives the write permission back, without which QTemporaryDir could not delete what the folder
  // holds.
  QFile::setPermissions(QString::fromStdString(folder), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

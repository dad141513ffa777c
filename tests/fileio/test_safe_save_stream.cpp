// The streaming writer: pieces reach the file only on Commit; cancelled, the file is as it was.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "FileIoSupport.h"
#include "platform/core/SafeSave.h"

namespace {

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
      const std::string piece = "( " + std::to_string(i) + " 0 0 ) piece\r\n" + std::string(1, char(i & 0xff));
      whole += piece;
      ASSERT_TRUE(stream.Write(piece, &error)) << error;
    }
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
        EXPECT_FALSE(stream.Write("more", &error));
        EXPECT_FALSE(stream.Commit(&error));
      }
    }
    if (c.existed) {
      EXPECT_EQ(fileio::ReadBytes(path), "old text");
      EXPECT_EQ(fileio::ListDir(dir.path().toStdString()), std::vector<std::string>{"a.map"});
    } else {
      EXPECT_EQ(fileio::ReadBytes(path), std::nullopt);
      EXPECT_TRUE(fileio::ListDir(dir.path().toStdString()).empty());
    }
  }
}

}  // namespace

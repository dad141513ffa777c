// The bytes of a map as read: a regular file is mapped, its pages given back behind the
// reader still read right when read again, an empty file has no mapping, and what is not
// a regular file is refused.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <string>

#include "platform/core/InputFile.h"

namespace {

class InputFileTest : public ::testing::Test {
 protected:
  // A file of the folder, in the program's form of a path (backslashes on Windows).
  std::string Write(const char* name, const std::string& bytes) const {
    const QString path = m_dir.filePath(QString::fromUtf8(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
    return QDir::toNativeSeparators(path).toStdString();
  }

  QTemporaryDir m_dir;
};

// Bytes that differ from page to page, so that a page read from the wrong place shows.
std::string PagesOfText(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = char('a' + (i / 4093 + i) % 26);
  return bytes;
}

TEST_F(InputFileTest, AMappedFileReadsRightAgainAfterItsPagesWereGivenBack) {
  const std::string bytes = PagesOfText((std::size_t(3) << 20) + 123);
  const std::string path = Write("big.map", bytes);
  InputFile file;
  std::string reason;
  ASSERT_TRUE(file.Open(path, &reason)) << reason;
  EXPECT_TRUE(file.Mapped());
  for (int pass = 0; pass < 2; ++pass) {
    // A pass gives back what is behind it in uneven steps; the next pass reads it all again.
    std::string read;
    for (std::size_t at = 0; at < bytes.size(); at += 100003) {
      read.append(file.Bytes().substr(at, 100003));
      file.Release(std::min(at + 100003, bytes.size()));
    }
    EXPECT_TRUE(read == bytes) << "pass " << pass;
  }
  file.Release(bytes.size() + 1);  // past the end: nothing happens
  EXPECT_TRUE(file.Bytes() == bytes);
  EXPECT_FALSE(file.Shortened());
  file.Close();
  EXPECT_TRUE(file.Bytes().empty());
  EXPECT_FALSE(file.Mapped());
}

TEST_F(InputFileTest, AnEmptyFileHasNoBytesAndNoMapping) {
  const std::string path = Write("empty.map", "");
  InputFile file;
  std::string reason;
  ASSERT_TRUE(file.Open(path, &reason)) << reason;
  EXPECT_TRUE(file.Bytes().empty());
  EXPECT_FALSE(file.Mapped());
  file.Release(0);
}

TEST_F(InputFileTest, ReadingIntoABufferGivesTheSameBytesUnmapped) {
  const std::string bytes = PagesOfText(70000);
  const std::string path = Write("a.map", bytes);
  InputFile file;
  std::string reason;
  ASSERT_TRUE(file.OpenToRead(path, &reason) && file.ReadAll(&reason)) << reason;
  EXPECT_FALSE(file.Mapped());
  EXPECT_TRUE(file.Bytes() == bytes);
}

TEST_F(InputFileTest, AFolderIsRefused) {
  InputFile file;
  std::string reason;
  EXPECT_FALSE(file.Open(QDir::toNativeSeparators(m_dir.path()).toStdString(), &reason));
  EXPECT_EQ(reason, "it is a folder, not a regular file");
  EXPECT_FALSE(file.OpenToRead(QDir::toNativeSeparators(m_dir.path()).toStdString(), &reason));
  EXPECT_EQ(reason, "it is a folder, not a regular file");
}

}  // namespace

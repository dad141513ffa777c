// The temporary folder that saves fall back to: TMPDIR, else /tmp, cleaned and with its
// links resolved, as the folder the system's temporary files go to.
#ifndef _WIN32

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/SaveLeftovers.h"

namespace {

// Sets TMPDIR (or unsets it, given nothing) for as long as it lives.
class TmpDir {
 public:
  explicit TmpDir(const std::optional<std::string>& value) {
    if (const char* old = std::getenv("TMPDIR")) m_old = old;
    if (value)
      ::setenv("TMPDIR", value->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }
  ~TmpDir() {
    if (m_old)
      ::setenv("TMPDIR", m_old->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }

 private:
  std::optional<std::string> m_old;
};

TEST(TemporaryFolder, IsTmpDirCleanedWithLinksResolvedElseTmp) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string top = QFileInfo(dir.path()).canonicalFilePath().toStdString();
  ASSERT_TRUE(QDir(dir.path()).mkpath("real/inner"));
  ASSERT_EQ(::symlink((top + "/real").c_str(), (top + "/link").c_str()), 0);
  ASSERT_EQ(::symlink((top + "/real/inner").c_str(), (top + "/deeper").c_str()), 0);
  const std::string real = top + "/real";
  const std::string tmp = QFileInfo("/tmp").canonicalFilePath().toStdString();

  const struct {
    const char* name;
    std::optional<std::string> tmpDir;
    std::string expected;
  } rows[] = {
      {"a folder", real, real},
      {"trailing and doubled slashes", top + "//real/", real},
      {"a link to a folder", top + "/link", real},
      {"through a link", top + "/link/inner/..", real},
      // Cleaned before the links are resolved: ".." takes away the part before it even
      // where that part does not exist, or is a link.
      {"\"..\" after a missing part", top + "/real/missing/../.", real},
      {"\"..\" after a link", top + "/deeper/../real", real},
      {"a missing folder", top + "/missing", ""},
      {"empty", std::string(), tmp},
      {"unset", std::nullopt, tmp},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TmpDir set(row.tmpDir);
    EXPECT_EQ(TemporaryFolder(), row.expected);
  }
}

TEST(TemporaryFolder, RelativeTmpDirIsTakenFromTheCurrentFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string top = QFileInfo(dir.path()).canonicalFilePath().toStdString();
  ASSERT_TRUE(QDir(dir.path()).mkpath("a/b"));
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(top + "/a")));
  {
    TmpDir set(std::string("./b/../b/"));
    EXPECT_EQ(TemporaryFolder(), top + "/a/b");
  }
  {
    TmpDir set(std::string("../a/.."));
    EXPECT_EQ(TemporaryFolder(), top);
  }
  QDir::setCurrent(before);
}

}  // namespace

#endif

// A map's access control list and its user.* attributes stay through a save that replaces
// the file and through glyndora-number -i.
#ifndef _WIN32  // user.* attributes and access control lists are POSIX ones
#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include "platform/core/SafeSave.h"
#include "tests/cli/CliRun.h"

namespace {

using namespace cli_test;

std::string Attribute(const std::string& path, const char* name) {
  char value[256];
  const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
  return n < 0 ? std::string("<none>") : std::string(value, std::size_t(n));
}

// Returns the list as getfacl prints it. --numeric keeps user 65534 a number whatever name the
// machine gives it, which the search for "user:65534:rw-" needs.
std::string Acl(const std::string& path) {
  QProcess p;
  p.start("getfacl", {"--omit-header", "--absolute-names", "--numeric", QString::fromStdString(path)});
  p.waitForFinished();
  return p.readAllStandardOutput().toStdString();
}

// The ways of saving that both tests go through; each returns true on success and leaves its error
// text in *error for the assertion to print.
const struct {
  const char* name;
  std::function<bool(const std::string&, std::string*)> save;
} kSaves[] = {
    {"a save that replaces the file",
     [](const std::string& path, std::string* error) { return SafeSaveFile(path, "{\n}\n", error); }},
    {"glyndora-number -i",
     [](const std::string& path, std::string* error) {
       const Outcome run = Number({"-i", QString::fromStdString(path)});
       *error = run.err;
       return run.status == 0;
     }},
};

TEST(ExtendedAttributes, AUserAttributeStays) {
  for (const auto& save : kSaves) {
    SCOPED_TRACE(save.name);
    // A new folder for each way of saving, so no file or attribute carries over from the one
    // before.
    QTemporaryDir dir;
    const std::string path = dir.filePath("a.map").toStdString();
    ASSERT_TRUE(WriteAll(QString::fromStdString(path), ReadAll(Map("q1/tb_cube.map"))));
    // 6 is the length of "editor" without its null; flags of 0 create the attribute or replace it.
    if (::setxattr(path.c_str(), "user.origin", "editor", 6, 0) != 0)
      GTEST_SKIP() << "this file system takes no user.* attribute (" << std::strerror(errno) << ")";
    std::string error;
    ASSERT_TRUE(save.save(path, &error)) << error;
    EXPECT_EQ(Attribute(path, "user.origin"), "editor");
  }
}

TEST(ExtendedAttributes, AnAccessControlListStays) {
  if (QStandardPaths::findExecutable("setfacl").isEmpty()) GTEST_SKIP() << "setfacl is missing (Debian package acl)";
  for (const auto& save : kSaves) {
    SCOPED_TRACE(save.name);
    QTemporaryDir dir;
    const std::string path = dir.filePath("a.map").toStdString();
    ASSERT_TRUE(WriteAll(QString::fromStdString(path), ReadAll(Map("q1/tb_cube.map"))));
    if (QProcess::execute("setfacl", {"-m", "u:65534:rw", QString::fromStdString(path)}) != 0)
      GTEST_SKIP() << "this file system takes no access control list";
    const std::string before = Acl(path);
    // Without this check, two empty outputs, as when getfacl does not start, would compare equal
    // below and the test would pass without a list.
    ASSERT_NE(before.find("user:65534:rw-"), std::string::npos) << before;
    std::string error;
    ASSERT_TRUE(save.save(path, &error)) << error;
    EXPECT_EQ(Acl(path), before);
  }
}

}  // namespace

#endif  // _WIN32

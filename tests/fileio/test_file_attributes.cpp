// The attribute bits that decide whether Save writes in place.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FileIoSupport.h"
#include "platform/docview/FileAttributes.h"

namespace {

// Sets up all files and links first, then compares one table of paths with the attributes
// expected. Folders get their files before their rights are taken away, as nothing could be put
// into them afterwards.
TEST(FileAttributes, MissingOrUnwritableFilesReadAsReadOnly) {
  FILEIO_RUN_UNPRIVILEGED();  // root may write anything
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const std::string d = tmp.path().toStdString();
  const auto q = [](const std::string& s) { return QString::fromStdString(s); };
  fileio::WriteBytes(d + "/plain.map", "x");
  fileio::WriteBytes(d + "/readonly.map", "x");
  QFile::setPermissions(q(d + "/readonly.map"), QFile::ReadOwner);
  ASSERT_TRUE(QDir().mkdir(q(d + "/locked")));
  fileio::WriteBytes(d + "/locked/inside.map", "x");
  // May be entered and listed but takes no new file, while the file inside keeps its own write
  // permission.
  QFile::setPermissions(q(d + "/locked"), QFile::ReadOwner | QFile::ExeOwner);
  ASSERT_TRUE(QDir().mkdir(q(d + "/closed")));
  fileio::WriteBytes(d + "/closed/hidden.map", "x");
  QFile::setPermissions(q(d + "/closed"), QFile::ReadOwner | QFile::WriteOwner);  // not searchable
  QFile::link(q(d + "/plain.map"), q(d + "/link.map"));
  // The target is never created, so the link exists but leads nowhere and reads like a missing
  // file.
  QFile::link(q(d + "/nothing.map"), q(d + "/dangling.map"));
  QFile::link(q(d + "/locked/inside.map"), q(d + "/link-into-locked.map"));

  const struct {
    const char* name;
    std::string path;
    DWORD attributes;
  } rows[] = {
      {"empty path", "", INVALID_FILE_ATTRIBUTES},
      {"no such file", d + "/nothing.map", INVALID_FILE_ATTRIBUTES},
      {"in a folder that is not there", d + "/gone/a.map", INVALID_FILE_ATTRIBUTES},
#ifndef _WIN32  // folders without search permission and symbolic links are POSIX ones
      {"in a folder that cannot be searched", d + "/closed/hidden.map", INVALID_FILE_ATTRIBUTES},
#endif
      {"a writable file", d + "/plain.map", FILE_ATTRIBUTE_NORMAL},
      {"a read-only file", d + "/readonly.map", FILE_ATTRIBUTE_READONLY},
      // saved in place: the folder need not take a new file
      {"a writable file in a read-only folder", d + "/locked/inside.map", FILE_ATTRIBUTE_NORMAL},
#ifndef _WIN32
      {"a link to a writable file", d + "/link.map", FILE_ATTRIBUTE_NORMAL},
      {"a link to a file in a read-only folder", d + "/link-into-locked.map", FILE_ATTRIBUTE_NORMAL},
      {"a dangling link", d + "/dangling.map", INVALID_FILE_ATTRIBUTES},
#endif
      {"a folder", d, FILE_ATTRIBUTE_DIRECTORY},
  };
  // A failed row does not stop the loop, so one run reports every wrong row and still reaches the
  // lines that restore the permissions.
  for (const auto& row : rows) EXPECT_EQ(AfxGetFileAttributes(row.path.c_str()), row.attributes) << row.name;
  EXPECT_EQ(AfxGetFileAttributes(nullptr), INVALID_FILE_ATTRIBUTES);

  // Without write and search permission the files inside could not be deleted, and QTemporaryDir
  // would leave the folders behind.
  QFile::setPermissions(q(d + "/locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QFile::setPermissions(q(d + "/closed"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The counterpart of the test above, which avoids root. Asking the system whether root may write
// would get a yes even for 0444, so the expected values can only come from the owner's write bit.
// The 0066 row shows that write bits of group and others do not make up for it.
TEST(FileAttributes, AFileItsOwnerMayNotWriteIsReadOnlyForTheAdministratorToo) {
#ifdef _WIN32
  GTEST_SKIP() << "no POSIX administrator who may write a read-only file on Windows";
#else
  if (geteuid() != 0) GTEST_SKIP() << "needs to run as root, which may write any file";
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const struct {
    const char* name;
    QFile::Permissions permissions;
    DWORD attributes;
  } rows[] = {
      {"0444", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther, FILE_ATTRIBUTE_READONLY},
      {"0066: group and others may write, the owner may not",
       QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther, FILE_ATTRIBUTE_READONLY},
      {"0644", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther, FILE_ATTRIBUTE_NORMAL},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = tmp.filePath("a.map").toStdString();
    fileio::WriteBytes(path, "x");
    // Stops here on failure, since the row would otherwise test whatever permissions the file was
    // created with.
    ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(path), row.permissions));
    EXPECT_EQ(AfxGetFileAttributes(path.c_str()), row.attributes);
    // All rows use the same path, so the next one starts from a file its owner can read and write.
    QFile::setPermissions(QString::fromStdString(path), QFile::ReadOwner | QFile::WriteOwner);
  }
#endif
}

}  // namespace

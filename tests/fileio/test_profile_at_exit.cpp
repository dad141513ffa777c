// The profile written at exit: when it cannot be, one message names its file and says why,
// and the program still ends as it does after a normal exit.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QUuid>
#include <cstdlib>
#include <functional>
#include <memory>

#include "AppFixture.h"
#include "FileIoSupport.h"
#include "app/GlyndoraApp.h"
#include "platform/app/ProfileStore.h"

using fileio::ModalGuard;
using testing_support::AppFixture;

namespace {

const char kApp[] = "Glyndora for Windows";

// The program started on a profile folder of its own that spoil has spoilt (it returns the
// reason the message should give); a setting is changed, then the program exits.
void ExitWithSpoiltProfileFolder(const std::function<std::string(const std::string& folder)>& spoil) {
  const std::string org = "Exit " + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  const std::string folder = std::string(std::getenv("XDG_CONFIG_HOME")) + "/" + org;
  const std::string file = folder + "/" + kApp + ".profile";
  const std::string reason = spoil(folder);

  int code = -1;
  std::vector<std::string> seen;
  {
    AppFixture fx(MakeUserProfileStore(org, kApp));
    ASSERT_TRUE(fx.Started());
    fx.App().GetSettings()->SetBgCol(0x123456);
    ModalGuard messages;
    code = fx.Exit();
    seen = messages.Seen();
  }
  EXPECT_EQ(code, 0) << "the exit ends as usual";
  ASSERT_EQ(seen.size(), 1u) << "one message";
  EXPECT_EQ(seen[0],
            "QMessageBox: The settings and the recent files could not be saved in " + file + ": " + reason + ".");
  const QString q = QString::fromStdString(folder);
  QFile::setPermissions(q, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QFile::remove(q);
  QDir(q).removeRecursively();
}

TEST(ProfileAtExit, AProfileFolderThatIsAFileIsNamedInOneMessage) {
#ifdef _WIN32
  GTEST_SKIP() << "the profile is the registry on Windows, not a folder of files";
#endif
  ExitWithSpoiltProfileFolder([](const std::string& folder) {
    fileio::WriteBytes(folder, "a file where the profile's folder belongs\n");
    return folder + " is a file, not a folder";
  });
}

TEST(ProfileAtExit, AReadOnlyProfileFolderIsNamedInOneMessage) {
#ifdef _WIN32
  GTEST_SKIP() << "the profile is the registry on Windows, not a folder of files";
#endif
  FILEIO_RUN_UNPRIVILEGED();  // root may write into a read-only folder
  ExitWithSpoiltProfileFolder([](const std::string& folder) {
    const QString q = QString::fromStdString(folder);
    EXPECT_TRUE(QDir().mkpath(q));
    EXPECT_TRUE(QFile::setPermissions(q, QFile::ReadOwner | QFile::ExeOwner));
    return "the folder " + folder + " is read-only";
  });
}

}  // namespace

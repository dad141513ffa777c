// What a save keeps: owner, group, mode and links of the file, the work of another program
// that changed it, and read-only files; what Open refuses to read; where the save dialog goes
// when the map's folder is gone.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "MapFilesFixture.h"
#include "ModalDriver.h"
#include "platform/core/SafeSave.h"

using fileio::ModalGuard;
using testing_support::OnNextModal;

namespace {

// Saves maps under awkward conditions and checks that everything around the bytes survives: owner,
// group, mode, hard links, another program's edits and, on a full disk, the old text. Tests
// needing root or a user namespace skip themselves where these cannot be had. Two tests work in
// pairs: a parent prepares the place, starts a DISABLED_ test in a child process through
// RunChildTest with the path as a parameter, and takes its result. The other tests drive the
// program in this process, setting the handler for a dialog before the command that opens it.
QString Q(const std::string& s) { return QString::fromLocal8Bit(s.data(), qsizetype(s.size())); }

#ifndef _WIN32
// Follows symbolic links. A failed call marks the test as failed but does not stop it, and the
// caller then gets a zeroed struct.
struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

// The group "staff", else any group other than root's; 0 when there is none.
gid_t OtherGroup() {
  // getgrnam returns null for an unknown name, so the search falls through to the next group. With
  // the final 0, the rows that want another group run with root's.
  if (const group* g = ::getgrnam("staff")) return g->gr_gid;
  if (const group* g = ::getgrnam("nogroup")) return g->gr_gid;
  return 0;
}

// Serves as a user id and, in one row below, as a group id too.
constexpr uid_t kNobody = 65534;
#endif

class SaveKeepsTest : public MapFilesTest {
 protected:
  // Opens path, replaces its text and saves with Ctrl+S; no window may show up.
  void EditAndSave(const std::string& path, const std::string& text) {
    CGlyndoraDoc* doc = Open(path);
    // This leaves only the helper, not the test that called it; the caller's check of the bytes
    // then fails in its turn.
    ASSERT_NE(doc, nullptr);
    Ctrl(doc).ReplaceAllText(text);
    // Created after the edit, so it watches the save alone.
    ModalGuard guard;
    fx.Send(ID_FILE_SAVE);
    EXPECT_EQ(guard.Seen(), std::vector<std::string>{});
    EXPECT_FALSE(doc->IsModified());
    doc->OnCloseDocument();
  }
};

// ---- owner, group, mode and links, as root ------------------------------------------

TEST_F(SaveKeepsTest, OwnerGroupModeAndHardLinksStayAsTheyWere) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows files have no POSIX owner, group or mode bits";
#else
  if (geteuid() != 0) GTEST_SKIP() << "setting another owner needs root; run the tests as root to cover this";
  const gid_t other = OtherGroup();
  const struct {
    const char* name;
    uid_t uid;
    gid_t gid;
    mode_t mode;
    bool hardLink;
  } rows[] = {
      {"nobody:nogroup 0600 saved by root", kNobody, kNobody, 0600, false},
      {"root:staff 0660, shared with a group", 0, other, 0660, false},
      {"setuid, setgid and sticky bits", 0, 0, 07754, false},
      {"two names for one file", kNobody, other, 0640, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = Path("kept.map");
    const std::string second = Path("second-name.map");
    fileio::WriteBytes(path, "old\n");
    // The owner is set before the mode, because chown may clear the setuid and setgid bits that
    // the 07754 row needs.
    ASSERT_EQ(::chown(path.c_str(), row.uid, row.gid), 0);
    ASSERT_EQ(::chmod(path.c_str(), row.mode), 0);
    if (row.hardLink) {
      ASSERT_EQ(::link(path.c_str(), second.c_str()), 0);
    }
    // Taken after the link is made, to compare the inode across the save.
    const struct stat before = StatOf(path);

    EditAndSave(path, "new text\n");

    const struct stat after = StatOf(path);
    EXPECT_EQ(fileio::ReadBytes(path), "new text\n");
    EXPECT_EQ(after.st_uid, row.uid);
    EXPECT_EQ(after.st_gid, row.gid);
    // The mask drops the file type and keeps the setuid, setgid and sticky bits along with the
    // nine permission bits, so 07754 is compared whole.
    EXPECT_EQ(after.st_mode & 07777, row.mode);
    // Replacing the file under one name would leave the other name on the old inode with the old
    // text. The same inode, a link count of 2 and the new text under both names together show that
    // the file itself was rewritten.
    if (row.hardLink) {
      EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, written in place";
      EXPECT_EQ(after.st_nlink, 2u);
      EXPECT_EQ(fileio::ReadBytes(second), "new text\n");
      ::unlink(second.c_str());
    }
    std::vector<std::string> expected = {"kept.map"};
    EXPECT_EQ(fileio::ListDir(Dir()), expected) << "no copy or new file left beside it";
    ::unlink(path.c_str());
  }
#endif
}

// Root may write a 0444 file in spite of its mode, so merely trying to open it for writing would
// succeed. The refusal has to come from the mode bits themselves.
TEST_F(SaveKeepsTest, AReadOnlyMapOpensTheSaveDialogForRootAndKeepsItsMode) {
#ifdef _WIN32
  GTEST_SKIP() << "no POSIX administrator who may write a read-only file on Windows";
#else
  if (geteuid() != 0) GTEST_SKIP() << "the administrator's case; run the tests as root to cover this";
  const std::string path = Path("locked.map");
  fileio::WriteBytes(path, "old\n");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  CGlyndoraDoc* doc = Open(path);
  ASSERT_NE(doc, nullptr);
  Ctrl(doc).ReplaceAllText("new\n");
  fileio::DialogSeen seen;
  std::unique_ptr<ModalGuard> after;
  fileio::CancelNextFileDialog(&seen, &after);
  fx.Send(ID_FILE_SAVE);
  EXPECT_TRUE(seen.shown) << "the save dialog opens";
  EXPECT_EQ(seen.proposed, path);
  EXPECT_EQ(fileio::ReadBytes(path), "old\n");
  EXPECT_EQ(StatOf(path).st_mode & 07777, 0444u);
  EXPECT_TRUE(doc->IsModified());

  std::string error;
  // The same rule one level down: SafeSaveFile refuses by itself, without the document and its
  // dialog in between.
  EXPECT_FALSE(SafeSaveFile(path, "new\n", &error)) << "nor does any other save write it";
  EXPECT_NE(error.find("read-only"), std::string::npos) << error;
  EXPECT_EQ(fileio::ReadBytes(path), "old\n");
  EXPECT_EQ(StatOf(path).st_mode & 07777, 0444u);
#endif
}

// ---- as a user who cannot give the file its owner or group, or may not write the folder --

#ifndef _WIN32
struct InPlaceRow {
  const char* name;
  uid_t uid;          // owner of the map, as root sees it
  bool otherGroup;    // the map's group is one the user cannot give a file
  mode_t mode;        // of the map
  mode_t folderMode;  // of its folder
  // Owner of the folder; its group is set to 0 in every row.
  uid_t folderUid;
};
// Ids are as root sees them. The child runs as root's id mapped to 1000, so uid 0 here means the
// child's own file and kNobody a stranger's. In the sticky folder only the owner of the file or of
// the folder may replace an entry; both are kNobody, which leaves writing into the file as the way
// to save.
const InPlaceRow kInPlaceRows[] = {
    {"a group-shared map the user cannot give its group", 0, true, 0660, 0700, 0},
    {"a writable map in a folder that takes no new file", 0, false, 0644, 0500, 0},
    {"another user's writable map in a shared sticky folder", kNobody, true, 0666, 01777, kNobody},
    // replaced, but writing clears setuid and setgid for a user: they are given again
    {"the user's own map with setuid and setgid bits", 0, false, 06755, 0700, 0},
};
#endif

TEST(SaveInPlace, KeepsOwnerGroupAndModeAndLeavesNoCopy) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows files have no POSIX owner, group or mode bits";
#else
  if (geteuid() != 0) GTEST_SKIP() << "preparing another owner needs root; run the tests as root to cover this";
  // Root outside becomes user 1000 inside the namespace and, once the program is started there,
  // has no privilege left to override modes or give files away.
  const std::vector<std::string> prefix = {"unshare", "-U", "--map-user=1000", "--map-group=1000"};
  // A trial run of "true" tells whether such a namespace can be made, so that a system without one
  // skips the test instead of failing each row.
  if (QProcess::execute("unshare", {"-U", "--map-user=1000", "--map-group=1000", "true"}) != 0)
    GTEST_SKIP() << "no user namespace can be made here to drop the privilege (unshare -U --map-user)";
  for (std::size_t i = 0; i < std::size(kInPlaceRows); ++i) {
    const InPlaceRow& row = kInPlaceRows[i];
    SCOPED_TRACE(row.name);
    QTemporaryDir top;
    QTemporaryDir temp;  // the child's temporary folder
    ASSERT_TRUE(top.isValid() && temp.isValid());
    const std::string folder = top.path().toStdString() + "/maps";
    const std::string path = folder + "/shared.map";
    ASSERT_TRUE(QDir().mkdir(Q(folder)));
    fileio::WriteBytes(path, "old text\n");
    const gid_t gid = row.otherGroup ? OtherGroup() : 0;
    ASSERT_EQ(::chown(path.c_str(), row.uid, gid), 0);
    ASSERT_EQ(::chmod(path.c_str(), row.mode), 0);
    ASSERT_EQ(::chown(folder.c_str(), row.folderUid, 0), 0);
    ASSERT_EQ(::chmod(folder.c_str(), row.folderMode), 0);
    ::chmod(top.path().toLocal8Bit().constData(), 0755);
    ::chmod(temp.path().toLocal8Bit().constData(), 0777);

    // The child inherits TMPDIR when it starts, so the variable is changed just for that call.
    // Left in place, it would put the next row's temporary folders inside this one.
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    // The child reads the path back with ChildParam("PATH"). It checks the program's side, that no
    // dialog appeared and the map is unmodified, and the parent checks the file.
    fileio::ChildRun run = fileio::RunChildTest(prefix, "DISABLED_SaveInPlaceChild.Save", {{"PATH", path}});
    qputenv("TMPDIR", oldTmp);
    EXPECT_TRUE(run.passed) << "exit " << run.exitCode << ":\n" << run.output;

    // Read by the parent, outside the namespace, where the real ids show; inside, an owner or
    // group without a mapping would appear as a substitute id.
    const struct stat after = StatOf(path);
    EXPECT_EQ(fileio::ReadBytes(path), "new text\n");
    EXPECT_EQ(after.st_uid, row.uid);
    EXPECT_EQ(after.st_gid, gid);
    EXPECT_EQ(after.st_mode & 07777, row.mode);
    EXPECT_EQ(fileio::ListDir(folder), std::vector<std::string>{"shared.map"}) << "no copy left beside it";
    // The child's temporary folder belongs to this row alone, so a forgotten copy of the old text
    // cannot be hidden among other programs' files.
    std::vector<std::string> leftInTemp = fileio::ListDir(temp.path().toStdString());
    std::erase_if(leftInTemp, [](const std::string& n) { return n.starts_with("runtime-"); });  // the child's own
    EXPECT_EQ(leftInTemp, std::vector<std::string>{}) << "nor in the temporary folder";
    ::chmod(folder.c_str(), 0700);
  }
#endif
}

TEST(DISABLED_SaveInPlaceChild, Save) {
#ifdef _WIN32
  GTEST_SKIP() << "needs a POSIX user namespace";
#else
  // Turned on by hand together with the other disabled tests, it would have no path to work on, so
  // it skips.
  if (!fileio::InChild()) GTEST_SKIP() << "runs only as a child of SaveInPlace";
  const std::string path = fileio::ChildParam("PATH");
  testing_support::AppFixture fx;
  ASSERT_TRUE(fx.Started());
  auto* doc = dynamic_cast<CGlyndoraDoc*>(fx.App().OpenDocumentFile(path.c_str()));
  ASSERT_NE(doc, nullptr);
  doc->GetView()->GetRichEditCtrl().ReplaceAllText("new text\n");
  ModalGuard guard;
  fx.Send(ID_FILE_SAVE);
  EXPECT_EQ(guard.Seen(), std::vector<std::string>{}) << "saved in place, without a dialog or a message";
  EXPECT_FALSE(doc->IsModified());
#endif
}

// ---- in place, the disk fills: the old bytes come back -------------------------------

TEST(SaveInPlaceDiskFull, RestoresTheOldBytesAndRemovesTheCopy) {
#ifdef _WIN32
  GTEST_SKIP() << "needs a tmpfs in a POSIX user namespace";
#else
  QTemporaryDir mountPoint;
  ASSERT_TRUE(mountPoint.isValid());
  std::string reason;
  // An empty prefix means that the small file system cannot be set up here, and reason then says
  // why. Otherwise the prefix starts the child with a file system of 1 MiB at mountPoint; all
  // checks on the files are made in the child.
  std::vector<std::string> prefix = fileio::TmpfsPrefix(mountPoint.path().toStdString(), "1m", &reason);
  if (prefix.empty()) GTEST_SKIP() << reason;
  fileio::ChildRun run =
      fileio::RunChildTest(prefix, "DISABLED_SaveInPlaceChild.DiskFull", {{"DIR", mountPoint.path().toStdString()}});
  EXPECT_TRUE(run.passed) << "exit " << run.exitCode << ":\n" << run.output;
#endif
}

TEST(DISABLED_SaveInPlaceChild, DiskFull) {
#ifdef _WIN32
  GTEST_SKIP() << "needs a tmpfs in a POSIX user namespace";
#else
  if (!fileio::InChild()) GTEST_SKIP() << "runs only as a child of SaveInPlaceDiskFull";
  const std::string dir = fileio::ChildParam("DIR");
  const std::string path = dir + "/a.map";
  const std::string second = dir + "/b.map";
  // The new text and a copy of the old one fit beside the file; the file grown to the new
  // size does not, so the write in place fails part way.
  const std::string oldText(100 << 10, 'o');
  // In KiB, of 1024 in all: the old text, its copy and the new text take 100 + 100 + 480 = 680 and
  // fit. Growing the file from 100 to 480 needs 380 more, 1060 in all, so space runs out during
  // the write. Changing one of these sizes can move the failure to another step or remove it.
  fileio::WriteBytes(path, oldText);
  ASSERT_EQ(::link(path.c_str(), second.c_str()), 0);  // two names: written in place
  const struct stat before = StatOf(path);
  std::string error;
  EXPECT_FALSE(SafeSaveFile(path, std::string(480 << 10, 'n'), &error));
  EXPECT_NE(error.find("disk full"), std::string::npos) << error;
  // A message that spoke of the copy would mean that the save failed a step too early and the
  // restoring was never put to the test.
  EXPECT_EQ(error.find("copy"), std::string::npos) << "the copy was made, the write failed: " << error;
  std::printf("in place on a full disk: %s\n", error.c_str());
  // Compared inside EXPECT_TRUE, which keeps 100 KiB of text out of the output when it fails.
  EXPECT_TRUE(fileio::ReadBytes(path) == oldText);
  EXPECT_TRUE(fileio::ReadBytes(second) == oldText);
  EXPECT_EQ(fileio::ListDir(dir), (std::vector<std::string>{"a.map", "b.map"}));
  const struct stat after = StatOf(path);
  // A save takes a newer time for another program's change even when the size is the same, so
  // restoring the bytes alone would bring up a false question later.
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec) << "its time too, so no one takes it for changed";
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
#endif
}

// ---- Open refuses what is not a regular file -----------------------------------------

TEST_F(SaveKeepsTest, OpenRefusesPipesDevicesAndFoldersBeforeReading) {
#ifdef _WIN32
  GTEST_SKIP() << "named pipes and /dev/zero are POSIX files";
#else
  // Opening a pipe for reading waits until something writes to it, and /dev/zero has no end. If
  // Open went as far as reading, these rows would hang, not fail.
  const std::string fifo = Path("pipe.map");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  ASSERT_TRUE(QDir().mkdir(Q(Path("folder.map"))));
  const struct {
    const char* name;
    std::string path;
    const char* kind;
  } rows[] = {
      {"a named pipe nothing writes to", fifo, "named pipe"},
      {"a device that never ends", "/dev/zero", "device"},
      {"a folder", Path("folder.map"), "folder"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::string message;
    fileio::AnswerNextMessage(&message);
    EXPECT_EQ(Open(row.path), nullptr);
    EXPECT_NE(message.find(row.path), std::string::npos) << message;
    EXPECT_NE(message.find("not a regular file"), std::string::npos) << message;
    EXPECT_NE(message.find(row.kind), std::string::npos) << message;
    // A refused file must not leave an empty document behind.
    EXPECT_TRUE(Docs().empty());
  }
#endif
}

// ---- a map changed on disk by another program ----------------------------------------

TEST_F(SaveKeepsTest, SaveAsksBeforeWritingOverAnotherProgramsChange) {
  const std::string path = Path("shared.map");
  const std::string original = "{\n\"classname\" \"worldspawn\"\n}\n";
  const std::string theirs = "{\n\"classname\" \"worldspawn\"\n\"message\" \"theirs\"\n}\n";
  // As long as the original, so the size gives nothing away and the save has to notice the change
  // by time or inode.
  const std::string sameSize(original.size(), 'x');
  // A minute ahead, so the time differs from that of the file just written even where the file
  // system keeps coarse times.
  const QDateTime later = QDateTime::currentDateTime().addSecs(60);
  const struct {
    const char* name;
    std::function<void()> change;  // nullptr: nothing changes the file
    std::string onDisk;
  } changes[] = {
      {"nothing changed it", nullptr, original},
      {"it grew", [&] { fileio::WriteBytes(path, theirs); }, theirs},
      {"same size, newer time",
       [&] {
         fileio::WriteBytes(path, sameSize);
         QFile f(Q(path));
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         // Set after the bytes are written, since writing would move the time again.
         ASSERT_TRUE(f.setFileTime(later, QFileDevice::FileModificationTime));
       },
       sameSize},
#ifndef _WIN32  // told by the inode, which the Windows stamp does not hold
      {"replaced by another file of the same size and time",
       [&] {
         // Read before the swap and given to the new file, so that size and time both match and
         // the inode alone differs once rename has put it in place.
         const QDateTime was = QFileInfo(Q(path)).lastModified();
         fileio::WriteBytes(path + ".new", sameSize);
         QFile f(Q(path + ".new"));
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         ASSERT_TRUE(f.setFileTime(was, QFileDevice::FileModificationTime));
         f.close();
         ASSERT_EQ(::rename((path + ".new").c_str(), path.c_str()), 0);
       },
       sameSize},
#endif
  };
  const int answers[] = {QMessageBox::No, QMessageBox::Yes};
  for (const auto& change : changes) {
    for (int answer : answers) {
      SCOPED_TRACE(std::string(change.name) + (answer == QMessageBox::Yes ? ", Yes" : ", No"));
      fileio::WriteBytes(path, original);
      CGlyndoraDoc* doc = Open(path);
      ASSERT_NE(doc, nullptr);
      Ctrl(doc).ReplaceSel("// mine\n");
      // The change comes while the map is open and edited, after the program has seen the original
      // file and before it saves.
      if (change.change) change.change();

      bool asked = false;
      std::string text;
      bool noIsDefault = false;
      // The answer is prepared only where a question is due. In the unchanged rows any window
      // would land in the guard below and fail the test.
      if (change.change) {
        OnNextModal([&](QWidget* w) {
          auto* box = qobject_cast<QMessageBox*>(w);
          ASSERT_NE(box, nullptr);
          asked = true;
          text = box->text().toStdString();
          // With No as the default, pressing Enter without reading keeps the other program's work.
          noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
          EXPECT_EQ(box->buttons().size(), 2);
          box->button(QMessageBox::StandardButton(answer))->click();
        });
      }
      ModalGuard others;
      fx.Send(ID_FILE_SAVE);
      // Answering No to "it grew" must leave theirs on disk and the map modified, with the user's
      // text still in the editor; answering Yes, or no change at all, writes mine.
      const bool saved = !change.change || answer == QMessageBox::Yes;
      if (change.change) {
        EXPECT_TRUE(asked);
        EXPECT_EQ(text, "shared.map has been changed by another program since it was opened. Save over it?");
        EXPECT_TRUE(noIsDefault);
      }
      EXPECT_EQ(others.Seen(), std::vector<std::string>{});
      const std::string mine = "// mine\n" + original;
      EXPECT_EQ(fileio::ReadBytes(path), saved ? mine : change.onDisk);
      EXPECT_EQ(doc->IsModified(), saved ? FALSE : TRUE);
      EXPECT_EQ(Ctrl(doc).StreamOutBytes(), mine) << "the map keeps its text";

      if (saved) {
        // Its own save is no change by another program: the next Save asks nothing.
        Ctrl(doc).ReplaceSel("// more\n");
        ModalGuard none;
        fx.Send(ID_FILE_SAVE);
        EXPECT_EQ(none.Seen(), std::vector<std::string>{});
        EXPECT_FALSE(doc->IsModified());
      }
      doc->SetModifiedFlag(FALSE);
      doc->OnCloseDocument();
    }
  }
}

// ---- the save dialog for a map whose folder is gone ----------------------------------

TEST_F(SaveKeepsTest, SaveIntoAVanishedFolderProposesAndGoesToExactlyThatPath) {
  QTemporaryDir elsewhere;  // not the default map directory
  ASSERT_TRUE(elsewhere.isValid());
  const std::string folder = fileio::Native(elsewhere.path().toStdString() + "/dir/sub");
  const std::string file = fileio::Native(folder + "/v.map");
  // The same path without its root, read against the default map directory.
  const std::string decoy = Dir() + folder;
  const struct {
    const char* name;
    bool decoyExists;
  } rows[] = {{"nothing of that name below the default folder", false},
              {"the path without its root exists below the default folder", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(QDir().mkpath(Q(folder)));
    fileio::WriteBytes(file, "old\n");
    if (row.decoyExists) {
      ASSERT_TRUE(QDir().mkpath(Q(decoy)));
    }
    CGlyndoraDoc* doc = Open(file);
    ASSERT_NE(doc, nullptr);
    Ctrl(doc).ReplaceSel("// edited\n");
    // Removed only after the map is open, so the document keeps a path whose folder no longer
    // exists.
    ASSERT_TRUE(QDir(Q(folder)).removeRecursively());

    std::string nameField;
    std::string refusal;
    OnNextModal([&](QWidget* w) {
      auto* dlg = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(dlg, nullptr);
      auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(edit, nullptr);
      nameField = edit->text().toStdString();
      // Enter in the name field brings up the refusal while this handler is still running, so the
      // answer to it is set up first.
      OnNextModal([&, dlg](QWidget* box) {
        auto* mb = qobject_cast<QMessageBox*>(box);
        ASSERT_NE(mb, nullptr);
        refusal = mb->text().toStdString();
        mb->accept();
        // The refusal box runs inside the dialog's own handling of Enter. The queued call waits
        // for the event loop, so the dialog is dismissed after the box has closed.
        QMetaObject::invokeMethod(dlg, "reject", Qt::QueuedConnection);
      });
      QApplication::setActiveWindow(dlg);
      edit->setFocus(Qt::OtherFocusReason);
      QTest::keyClick(edit, Qt::Key_Return);
    });
    fx.Send(ID_FILE_SAVE);

    EXPECT_EQ(nameField, file) << "the full current path is proposed";
    // The newline after the folder pins the end of the path: a message that named folder/v.map or
    // a deeper folder would not match.
    EXPECT_NE(refusal.find(folder + "\n"), std::string::npos) << "Enter goes to that path: " << refusal;
    EXPECT_EQ(doc->GetPathName(), file);
    EXPECT_TRUE(doc->IsModified());
    if (row.decoyExists) {
      EXPECT_EQ(fileio::ListDir(decoy), std::vector<std::string>{}) << "nothing saved elsewhere";
    }
    EXPECT_EQ(RecentHead(), file);
    doc->SetModifiedFlag(FALSE);
    doc->OnCloseDocument();
    // Removes the decoy from its topmost folder down. For a folder /tmp/x/dir/sub the next slash
    // is at 4, so three characters from position 1 give "tmp", and Dir()/tmp goes with all it
    // holds. In the row without a decoy there is nothing to remove.
    QDir(Q(Dir() + "/" + folder.substr(1, folder.find('/', 1) - 1))).removeRecursively();
  }
}

}  // namespace

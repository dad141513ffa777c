// Saves under faults: the file gone or not writable, the disk full, the program killed.
// Scenarios that need a full disk or a kill run in a child process of this test.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <cstdio>
#include <memory>

#include "MapFilesFixture.h"
#include "ModalDriver.h"
#include "platform/core/SafeSave.h"

using fileio::DialogSeen;
using fileio::ModalGuard;
using testing_support::OnNextModal;

namespace {

// Map text of about size bytes, CR LF lines, different for every seed: a block of brush
// lines repeated, so that even 60 MB are made quickly.
std::string MapText(std::size_t size, int seed) {
  // The block grows to at least 64 KiB, and the seed opens each of its lines, so texts of two
  // seeds differ all the way through and not only at the start.
  std::string block;
  for (int i = 0; block.size() < (64u << 10); ++i) {
    block += "( " + std::to_string(seed) + " " + std::to_string(i) + " 0 ) ( 0 " + std::to_string(i * 7 + seed) +
             " 64 ) ( 64 0 " + std::to_string(i % 1000) + " ) base/wall 0 0 0 1 1\r\n";
  }
  std::string s;
  // Room for the overshoot: whole blocks are added until size is reached, so the text can end
  // almost one block beyond it. The 64 bytes cover the opening and closing lines, and the string
  // never has to grow.
  s.reserve(size + block.size() + 64);
  s += "{\r\n\"classname\" \"worldspawn\"\r\n";
  while (s.size() < size) s += block;
  s += "}\r\n";
  return s;
}

QString Q(const std::string& s) { return QString::fromLocal8Bit(s.data(), qsizetype(s.size())); }

// ---- the map's file gone or not writable: Save asks for a name ---------------------

class FaultTest : public MapFilesTest {};

// Each row opens a fresh map, edits it, breaks its file and sends Save. The dialog has to propose
// the old full path, even where the folder is gone, and cancelling it must leave path, text and
// modified state as they were.
TEST_F(FaultTest, SaveOfAMapWhoseFileIsGoneOrNotWritableAsksProposingItsFullPath) {
  FILEIO_RUN_UNPRIVILEGED();  // root may write a read-only file or folder
  const std::string folder = Path("maps");
  const std::string file = fileio::Native(folder + "/a.map");
  const struct {
    const char* name;
    std::function<void()> fault;
    // Makes the file writable again before the folder is removed; the other rows need nothing,
    // because the folder and the file are made anew for every row.
    std::function<void()> undo;
  } rows[] = {
      {"the folder removed", [&] { QDir(Q(folder)).removeRecursively(); }, [] {}},
      {"the file made read-only", [&] { QFile::setPermissions(Q(file), QFile::ReadOwner); },
       [&] { QFile::setPermissions(Q(file), QFile::ReadOwner | QFile::WriteOwner); }},
      {"the file deleted", [&] { QFile::remove(Q(file)); }, [] {}},
      {"the file moved", [&] { QFile::rename(Q(file), Q(folder + "/moved.map")); }, [] {}},
  };
  const std::string old = "{\n\"classname\" \"worldspawn\"\n}\n";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(QDir().mkpath(Q(folder)));
    fileio::WriteBytes(file, old);
    CGlyndoraDoc* doc = Open(file);
    ASSERT_NE(doc, nullptr);
    // The caret of a map just opened is at its start, so the edit lands in front of the old text,
    // as the check of the bytes below expects.
    Ctrl(doc).ReplaceSel("// edited\n");
    const bool fileStays = QFile::exists(Q(file));
    row.fault();
    // Still true only for the read-only row; in the others nothing is left at this path whose
    // bytes could be compared.
    const bool fileStaysAfterFault = QFile::exists(Q(file));

    DialogSeen seen;
    std::unique_ptr<ModalGuard> after;
    fileio::CancelNextFileDialog(&seen, &after);
    fx.Send(ID_FILE_SAVE);

    ASSERT_TRUE(seen.shown) << "the save dialog opens";
    EXPECT_EQ(seen.title, "Save As");
    EXPECT_EQ(seen.proposed, file);
    // The guard took over when the dialog was cancelled, so an empty list means that cancelling
    // brought up no message box.
    EXPECT_EQ(after->Seen(), std::vector<std::string>{});
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), file);
    EXPECT_EQ(Ctrl(doc).StreamOutBytes(), "// edited\n" + old);
    if (fileStays && fileStaysAfterFault) {
      EXPECT_EQ(fileio::ReadBytes(file), std::optional<std::string>(old)) << "the file is left alone";
    }

    row.undo();
    doc->OnCloseDocument();
    QDir(Q(folder)).removeRecursively();
  }
}

// ---- the disk fills up during a save -----------------------------------------------

struct DiskFullRow {
  const char* name;
  bool saveAs;  // Save As of a new map onto the existing file, else Save of the opened file
  // Both sizes are lower bounds, as MapText rounds up by whole blocks. The rows keep clear of the
  // limit: 600 KiB stays below 1 MiB even with a block more, while two such texts need at least
  // 1200 KiB.
  std::size_t oldSize;
  std::size_t newSize;
  bool fitsAlone;  // the new text would fit on the empty disk
};
// 1 MiB for everything in the folder, the old map and whatever a save writes beside it. A new text
// of 2 MiB never fits.
constexpr const char* kTmpfsSize = "1m";
const DiskFullRow kDiskFullRows[] = {
    {"Save, the new text alone does not fit", false, 64 << 10, 2 << 20, false},
    {"Save, the new text fits alone but not beside the old file", false, 600 << 10, 600 << 10, true},
    {"Save As over a file, the new text alone does not fit", true, 64 << 10, 2 << 20, false},
    {"Save As over a file, the new text fits alone but not beside it", true, 600 << 10, 600 << 10, true},
};

// Runs each row in a child of its own, on a fresh disk. The tmpfs is mounted in the child's mount
// namespace, where this process does not see it, so the child makes all the checks on the files
// and the parent only looks at whether it passed.
TEST(DiskFull, AFailedSaveLeavesTheOldFileAndTheModifiedMapAndSaysWhy) {
  for (std::size_t i = 0; i < std::size(kDiskFullRows); ++i) {
    SCOPED_TRACE(kDiskFullRows[i].name);
    QTemporaryDir mountPoint;
    ASSERT_TRUE(mountPoint.isValid());
    std::string reason;
    std::vector<std::string> prefix = fileio::TmpfsPrefix(mountPoint.path().toStdString(), kTmpfsSize, &reason);
    if (prefix.empty()) GTEST_SKIP() << reason;
    // The row travels as its index: the child is the same executable and has the same table.
    fileio::ChildRun run = fileio::RunChildTest(prefix, "DISABLED_FileIoChild.DiskFullRow",
                                                {{"ROW", std::to_string(i)}, {"DIR", mountPoint.path().toStdString()}});
    EXPECT_TRUE(run.passed) << "exit " << run.exitCode << ":\n" << run.output;
  }
}

// Puts the old file on the small disk, makes the save fail through the user's commands, then
// checks the message, the disk and the open map. The last step tests the row itself.
TEST(DISABLED_FileIoChild, DiskFullRow) {
  if (!fileio::InChild()) GTEST_SKIP() << "runs only as a child of DiskFull";
  const DiskFullRow& row = kDiskFullRows[std::stoul(fileio::ChildParam("ROW"))];
  const std::string dir = fileio::ChildParam("DIR");
  const std::string path = dir + "/target.map";
  const std::string oldText = MapText(row.oldSize, 1);
  const std::string newText = MapText(row.newSize, 2);
  fileio::WriteBytes(path, oldText);

  testing_support::AppFixture fx;
  ASSERT_TRUE(fx.Started());
  fx.App().GetSettings()->SetDefMapDir(dir.c_str());
  CGlyndoraDoc* doc = nullptr;
  std::string message;
  bool asked = false;
  if (row.saveAs) {
    fx.Send(ID_FILE_NEW);
    doc = fx.ActiveDoc();
    ASSERT_NE(doc, nullptr);
    doc->GetView()->GetRichEditCtrl().ReplaceAllText(newText);
    // The answer to the error message is armed inside the hook, after the dialog was confirmed.
    // AnswerNextMessage takes the next modal widget, so armed any earlier it would meet the file
    // dialog or the question about replacing.
    OnNextModal([&](QWidget* w) {
      fileio::TypeAndAccept(w, "target.map", &asked);
      fileio::AnswerNextMessage(&message);
    });
    fx.Send(ID_FILE_SAVE_AS);
    EXPECT_TRUE(asked) << "asked before replacing";
  } else {
    doc = dynamic_cast<CGlyndoraDoc*>(fx.App().OpenDocumentFile(path.c_str()));
    ASSERT_NE(doc, nullptr);
    doc->GetView()->GetRichEditCtrl().ReplaceAllText(newText);
    fileio::AnswerNextMessage(&message);
    fx.Send(ID_FILE_SAVE);
  }
  // A failed Save As must not give the new map the name it was meant to get: it still has no path
  // and keeps its first title.
  const std::string expectedPath = row.saveAs ? "" : path;
  const std::string expectedTitle = row.saveAs ? "Map1" : "target.map";

  EXPECT_NE(message.find("target.map"), std::string::npos) << "the message names the file: " << message;
  EXPECT_NE(message.find("disk full"), std::string::npos) << "and the reason: " << message;
  std::optional<std::string> onDisk = fileio::ReadBytes(path);
  ASSERT_TRUE(onDisk.has_value());
  // Compared with EXPECT_TRUE so that a failure prints the two sizes and not the whole texts; the
  // same goes for the map's text below.
  EXPECT_TRUE(*onDisk == oldText) << "the old file is unchanged (" << onDisk->size() << " bytes, was " << oldText.size()
                                  << ")";
  EXPECT_EQ(fileio::ListDir(dir), std::vector<std::string>{"target.map"}) << "no temporary file left";
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->GetPathName(), expectedPath);
  EXPECT_EQ(doc->GetTitle(), expectedTitle);
  EXPECT_TRUE(doc->GetView()->GetRichEditCtrl().StreamOutBytes() == newText) << "the map keeps its text";
  std::printf("row \"%s\": message \"%s\"\n", row.name, message.c_str());

  // The row's premise: on the empty disk the new text fits exactly when the row says so.
  ASSERT_TRUE(QFile::remove(Q(path)));
  // With the old file gone the whole disk is free: 600 KiB must now be saved, 2 MiB must fail
  // again. This shows that the second kind of row failed only for want of room beside the old
  // file.
  EXPECT_EQ(SafeSaveFile(path, newText, nullptr), row.fitsAlone);
}

// ---- the program killed while a large map is being saved ---------------------------

constexpr std::size_t kLargeOld = 60u << 20;
// 1 MiB more than the old text, so the size printed on a failure already hints at which text is
// there.
constexpr std::size_t kLargeNew = (60u << 20) + (1u << 20);

// Starts the child by hand instead of through RunChildTest, because it has to be killed in the
// middle of its work. Whichever moment a kill hits, a file of either text passes; only a mixture
// or a missing file fails.
TEST(KilledDuringSave, TheFileIsWhollyOldOrWhollyNew) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.path().toStdString() + "/large.map";
  const std::string oldText = MapText(kLargeOld, 3);
  // The child builds the same text from the same size and seed, so nothing but the path has to be
  // handed over.
  const std::string newText = MapText(kLargeNew, 4);
  const QString self = QCoreApplication::applicationFilePath();

  // Kill times after the save began, in ms; -1 lets the save finish.
  const int delays[] = {0, 100, 200, 300, 400, 500, -1};
  for (int delay : delays) {
    SCOPED_TRACE("kill after " + std::to_string(delay) + " ms");
    // Written again for every delay, since the round before may have left the new text.
    fileio::WriteBytes(path, oldText);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("GLYNDORA_FILEIO_CHILD"), QStringLiteral("1"));
    // The child reads this one as ChildParam("PATH").
    env.insert(QStringLiteral("GLYNDORA_FILEIO_PATH"), Q(path));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(self, {QStringLiteral("--gtest_filter=DISABLED_FileIoChild.SaveLargeMap"),
                       QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    // Ends on the marker, on the child's early exit or after two minutes, so a child that fails to
    // start the program shows its output below instead of hanging the test.
    while (!out.contains("SAVING\n") && child.state() == QProcess::Running && clock.elapsed() < 120000) {
      child.waitForReadyRead(100);
      out += child.readAll().replace("\r", "");  // Windows writes its lines with CR LF
    }
    ASSERT_TRUE(out.contains("SAVING\n")) << out.toStdString();
    // Counts from when the marker was read here. The child prints it just before it sends Save, so
    // a delay of 0 may kill it before the save has touched the disk.
    QElapsedTimer sinceSave;
    sinceSave.start();
    if (delay >= 0) {
      QThread::msleep(static_cast<unsigned long>(delay));
      child.kill();
    }
    ASSERT_TRUE(child.waitForFinished(120000));
    out += child.readAll().replace("\r", "");
    const bool finished = out.contains("SAVED\n");
    std::optional<std::string> onDisk = fileio::ReadBytes(path);
    ASSERT_TRUE(onDisk.has_value());
    const bool isOld = *onDisk == oldText;
    const bool isNew = *onDisk == newText;
    EXPECT_TRUE(isOld || isNew) << onDisk->size() << " bytes on disk: neither the old nor the new text";
    // Only the round without a kill must end with the new text; in the others the save may or may
    // not have been done in time.
    if (delay < 0) {
      EXPECT_TRUE(isNew && finished) << out.toStdString();
    }
    std::printf(
        "kill after %d ms: file holds the %s text, save %s, %lld ms after the save began; beside it: %zu "
        "entries\n",
        delay,
        isOld   ? "old"
        : isNew ? "new"
                : "MIXED",
        finished ? "had finished" : "had not finished", static_cast<long long>(sinceSave.elapsed()),
        fileio::ListDir(dir.path().toStdString()).size() - 1);
  }
}

// Brackets the save with two markers that the parent waits for and searches in the output.
TEST(DISABLED_FileIoChild, SaveLargeMap) {
  if (!fileio::InChild()) GTEST_SKIP() << "runs only as a child of KilledDuringSave";
  const std::string path = fileio::ChildParam("PATH");
  testing_support::AppFixture fx;
  ASSERT_TRUE(fx.Started());
  auto* doc = dynamic_cast<CGlyndoraDoc*>(fx.App().OpenDocumentFile(path.c_str()));
  ASSERT_NE(doc, nullptr);
  doc->GetView()->GetRichEditCtrl().ReplaceAllText(MapText(kLargeNew, 4));
  std::fputs("SAVING\n", stdout);
  // Output to a pipe is buffered, so without the flush the parent would not see the marker while
  // the save runs.
  std::fflush(stdout);
  // A message box would hold up the child with nobody to answer it; the guard rejects it and keeps
  // its text for the check.
  ModalGuard guard;
  fx.Send(ID_FILE_SAVE);
  EXPECT_EQ(guard.Seen(), std::vector<std::string>{});
  EXPECT_FALSE(doc->IsModified());
  std::fputs("SAVED\n", stdout);
  std::fflush(stdout);
}

}  // namespace

// Opening without waiting or running out: the file dialogs list a folder without reading
// its files, a map that turns into a named pipe is refused without waiting for a writer,
// and a map too large to hold is refused, by its size before it is read.
#ifndef _WIN32  // inotify, named pipes and prlimit are Linux ones
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "MapFilesFixture.h"
#include "ModalDriver.h"

using fileio::ModalGuard;
using testing_support::OnNextModal;
using testing_support::WaitFor;

namespace {

class OpenSafelyTest : public MapFilesTest {};

// The names of the files in a folder that were opened or read while it lived.
class OpenedFiles {
 public:
  explicit OpenedFiles(const std::string& dir) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (m_fd >= 0) m_ok = ::inotify_add_watch(m_fd, dir.c_str(), IN_OPEN | IN_ACCESS) >= 0;
  }
  ~OpenedFiles() {
    if (m_fd >= 0) ::close(m_fd);
  }
  bool Ok() const { return m_ok; }
  std::vector<std::string> Take() const {
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[16384];
    ssize_t got;
    while ((got = ::read(m_fd, buffer, sizeof buffer)) > 0) {
      for (char* p = buffer; p < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(p);
        if ((event->mask & IN_ISDIR) == 0 && event->len > 0) names.emplace_back(event->name);
        p += sizeof(inotify_event) + event->len;
      }
    }
    return names;
  }

 private:
  int m_fd;
  bool m_ok = false;
};

// Shows all files, waits until the dialog lists count files of its folder, each with its
// icon and type, then cancels it.
void ListFullyThenCancel(QWidget* modal, int count, int* listed) {
  auto* dlg = qobject_cast<QFileDialog*>(modal);
  ASSERT_NE(dlg, nullptr);
  dlg->selectNameFilter(dlg->nameFilters().back());
  auto* model = dlg->findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  const QModelIndex folder = model->index(dlg->directory().absolutePath());
  const auto typed = [&]() {
    if (model->rowCount(folder) < count) return false;
    for (int row = 0; row < model->rowCount(folder); ++row) {
      const QModelIndex entry = model->index(row, 0, folder);
      model->data(entry, Qt::DecorationRole);
      if (model->type(entry).isEmpty()) return false;
    }
    return true;
  };
  WaitFor(typed, 3000);
  *listed = model->rowCount(folder);
  dlg->reject();
}

TEST_F(OpenSafelyTest, TheFileDialogsListAFolderWithoutOpeningItsFiles) {
  fileio::WriteBytes(Path("cube.map"), "{\n\"classname\" \"worldspawn\"\n}\n");
  fileio::WriteBytes(Path("notes"), "no extension: only its bytes could tell its type\n");
  fileio::WriteBytes(Path("brushes.bin"), std::string(4096, '\x01'));
  ASSERT_EQ(::mkfifo(Path("pipe.map").c_str(), 0600), 0);  // listed by Qt, never shown
  const int entries = 3;

  const struct {
    const char* name;
    bool save;
  } dialogs[] = {{"Open", false}, {"Save As", true}};
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.name);
    if (d.save) NewModifiedMap();
    OpenedFiles opened(Dir());
    ASSERT_TRUE(opened.Ok());
    int listed = 0;
    std::unique_ptr<ModalGuard> after;
    OnNextModal([&](QWidget* w) {
      ListFullyThenCancel(w, entries, &listed);
      after = std::make_unique<ModalGuard>();
    });
    fx.Send(d.save ? ID_FILE_SAVE_AS : ID_FILE_OPEN);
    EXPECT_GE(listed, entries) << "the dialog listed the folder";
    EXPECT_EQ(opened.Take(), std::vector<std::string>{}) << "no file of the folder was opened";
    // Nothing holds the pipe open, or waits to: a writer finds no reader.
    const int writer = ::open(Path("pipe.map").c_str(), O_WRONLY | O_NONBLOCK);
    EXPECT_LT(writer, 0);
    if (writer >= 0) ::close(writer);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->Seen(), std::vector<std::string>{});
  }
}

// The map's name turns between a regular file and a named pipe while it is opened again
// and again; an open that found the pipe must refuse it at once. A helper thread watches:
// when the opens stop moving and a writer finds the pipe has a reader, an open is waiting
// on the pipe; the writer then lets it go, so the test ends either way.
TEST_F(OpenSafelyTest, AMapThatTurnsIntoANamedPipeWhileItIsOpenedIsRefusedWithoutWaiting) {
  const std::string path = Path("turning.map");
  const std::string regular = Path("regular.keep"), pipe = Path("pipe.keep"), link = Path("next.link");
  const std::string text = "{\n\"classname\" \"worldspawn\"\n}\n";
  fileio::WriteBytes(regular, text);
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(::link(regular.c_str(), path.c_str()), 0);

  std::atomic<bool> stop{false};
  std::atomic<int> opens{0}, waits{0};
  std::thread turner([&]() {
    bool toPipe = true;
    int seen = -1;
    auto still = std::chrono::steady_clock::now();
    while (!stop.load()) {
      // One name, two files: the name is replaced in one step.
      ::unlink(link.c_str());
      if (::link((toPipe ? pipe : regular).c_str(), link.c_str()) == 0) ::rename(link.c_str(), path.c_str());
      toPipe = !toPipe;
      const int now = opens.load();
      if (now != seen) {
        seen = now;
        still = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - still > std::chrono::seconds(1)) {
        const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) {
          ++waits;
          ::close(writer);
        }
        still = std::chrono::steady_clock::now();
      }
    }
  });

  ModalGuard messages;  // the refusals
  int opened = 0, wrong = 0;
  for (int i = 0; i < 300; ++i) {
    if (CGlyndoraDoc* doc = Open(path)) {
      ++opened;
      if (Ctrl(doc).StreamOutBytes() != text) ++wrong;
      doc->OnCloseDocument();
    }
    ++opens;
  }
  stop = true;
  turner.join();
  EXPECT_EQ(waits.load(), 0) << "an open waited for a writer of the pipe";
  EXPECT_EQ(wrong, 0) << "every map opened holds the regular file's text";
  // Refused as a pipe, or as a file that the name stopped naming between the look and the open.
  for (const std::string& seen : messages.Seen())
    EXPECT_TRUE(seen.find("named pipe, not a regular file") != std::string::npos ||
                seen.find("replaced by another file while it was being opened") != std::string::npos)
        << seen;
  EXPECT_GT(opened, 0);
}

TEST_F(OpenSafelyTest, AMapTooLargeToHoldIsRefusedBeforeItIsReadAndTheOpenMapsStay) {
  CGlyndoraDoc* kept = NewModifiedMap("{\r\n\"classname\" \"worldspawn\"\r\n}\r\n");
  ASSERT_NE(kept, nullptr);
  // A file larger than the machine's memory, made sparse, so it takes no room on disk.
  const std::string huge = Path("huge.map");
  const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
  ASSERT_GT(pages, 0);
  const off_t size = off_t(pages) * pageSize * 2;
  {
    const int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const int grown = ::ftruncate(fd, size);
    ::close(fd);
    if (grown != 0) GTEST_SKIP() << "this file system keeps no file of " << size << " bytes";
  }
  std::string message;
  fileio::AnswerNextMessage(&message);
  EXPECT_EQ(Open(huge), nullptr);
  ::unlink(huge.c_str());
  EXPECT_EQ(message.rfind("Cannot open " + huge + ":\nit is ", 0), 0u) << message;
  char sizeText[32];
  std::snprintf(sizeText, sizeof sizeText, "%.1f MB", double(size) / (1024.0 * 1024.0));
  EXPECT_NE(message.find(sizeText), std::string::npos) << message;
  EXPECT_NE(message.find("of memory to open, and only "), std::string::npos) << message;
  EXPECT_EQ(Docs(), std::vector<CGlyndoraDoc*>{kept}) << "no window for it; the open map stays";
  EXPECT_TRUE(kept->IsModified());
  EXPECT_EQ(Ctrl(kept).StreamOutBytes(), "{\r\n\"classname\" \"worldspawn\"\r\n}\r\n");
}

// A map of one line needs far more memory than one of the same size with ordinary lines
// (the line's layout): under a limit on the address space, the one is refused with the
// length of its line and the other opens. Runs in a child under that limit.
constexpr const char* kAddressSpace = "1500000000";  // a budget of 750 MB
constexpr std::size_t kLimitedMapSize = 100u << 20;

TEST(OpenUnderALimit, AMapOfOneLineTooLongToHoldIsRefusedAndOneOfOrdinaryLinesOpens) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs an address space without a limit";
#else
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  fileio::ChildRun run = fileio::RunChildTest({"prlimit", std::string("--as=") + kAddressSpace, "--"},
                                              "DISABLED_OpenUnderALimitChild.Run", {{"DIR", dir.path().toStdString()}});
  if (!run.started) GTEST_SKIP() << "prlimit could not be started";
  EXPECT_TRUE(run.passed) << "exit " << run.exitCode << ":\n" << run.output;
#endif
}

TEST(DISABLED_OpenUnderALimitChild, Run) {
  if (!fileio::InChild()) GTEST_SKIP() << "runs only as a child of OpenUnderALimit";
  const std::string dir = fileio::ChildParam("DIR");
  testing_support::AppFixture fx;
  ASSERT_TRUE(fx.Started());
  const std::string unit = "( 0 0 0 ) ( 0 64 0 ) ( 64 0 0 ) base/wall 0 0 0 1 1";
  std::string lines = "{\n\"classname\" \"worldspawn\"\n";
  while (lines.size() < kLimitedMapSize) lines += unit + "\n";
  std::string oneLine = lines;
  std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
  fileio::WriteBytes(dir + "/lines.map", lines);
  fileio::WriteBytes(dir + "/line.map", oneLine);

  std::string message;
  fileio::AnswerNextMessage(&message);
  EXPECT_EQ(fx.App().OpenDocumentFile((dir + "/line.map").c_str()), nullptr);
  char lineText[32];
  std::snprintf(lineText, sizeof lineText, " with a line of %.1f MB", double(oneLine.size()) / (1024.0 * 1024.0));
  EXPECT_EQ(message.rfind("Cannot open " + dir + "/line.map:\nit is ", 0), 0u) << message;
  EXPECT_NE(message.find(lineText), std::string::npos) << message;
  EXPECT_EQ(fx.OpenDocumentCount(), 0);

  CDocument* doc = fx.App().OpenDocumentFile((dir + "/lines.map").c_str());
  ASSERT_NE(doc, nullptr) << "the map of ordinary lines opens";
  EXPECT_EQ(dynamic_cast<CGlyndoraDoc*>(doc)->GetView()->GetRichEditCtrl().GetTextLength(), long(lines.size()));
}

}  // namespace

#endif  // _WIN32

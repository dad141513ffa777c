// Start-up and shut-down of the program as a user meets them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "AppFixture.h"
#include "Fixtures.h"
#include "FrameReaders.h"
#include "ModalDriver.h"
#include "app/GlyndoraApp.h"
#include "frame/MainFrm.h"
#include "platform/app/ProfileStore.h"
#include "platform/app/RecentFileList.h"
#include "platform/base/StdIds.h"
#include "platform/frames/MenuBuilder.h"
#include "res/Resources.h"
#include "res/resource.h"

using testing_support::AppFixture;
using testing_support::OnNextModal;

namespace {

// A memory store that the test keeps looking at after the program owns it.
class SharedStore : public ProfileStore {
 public:
  // The inner store is borrowed, not owned. It must outlive the program, which is why the tests
  // declare it first and put the fixture in a block of its own.
  explicit SharedStore(ProfileStore* inner) : m_inner(inner) {}
  std::optional<std::int32_t> ReadInt(const std::string& s, const std::string& e) const override {
    return m_inner->ReadInt(s, e);
  }
  std::optional<std::string> ReadString(const std::string& s, const std::string& e) const override {
    return m_inner->ReadString(s, e);
  }
  std::optional<std::vector<std::uint8_t>> ReadBinary(const std::string& s, const std::string& e) const override {
    return m_inner->ReadBinary(s, e);
  }
  bool WriteInt(const std::string& s, const std::string& e, std::int32_t v) override {
    return m_inner->WriteInt(s, e, v);
  }
  bool WriteString(const std::string& s, const std::string& e, const std::string& v) override {
    return m_inner->WriteString(s, e, v);
  }
  bool WriteBinary(const std::string& s, const std::string& e, const std::vector<std::uint8_t>& v) override {
    return m_inner->WriteBinary(s, e, v);
  }
  bool Remove(const std::string& s, const std::string& e) override { return m_inner->Remove(s, e); }
  std::optional<ProfileWriteError> Flush() override { return m_inner->Flush(); }

 private:
  ProfileStore* m_inner;
};

}  // namespace

TEST(Startup, ShowsEmptyMainWindowWithTitleMenuToolbarAndStatusBar) {
  AppFixture fx;
  ASSERT_TRUE(fx.Started());
  QWidget* w = fx.MainWidget();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle().toStdString(), "Glyndora for Windows");
  EXPECT_EQ(fx.OpenDocumentCount(), 0);
  EXPECT_EQ(testing_support::ShownMenuID(fx.Frame()), IDR_MAINFRAME);
  // The count rests on the toolbar resource, so adding or removing a button there means changing
  // it here.
  EXPECT_EQ(testing_support::ToolbarButtonCount(fx.Frame()), 13);
  EXPECT_EQ(fx.StatusText(), "For Help, press F1");
  EXPECT_EQ(fx.Frame()->m_wndStatusBar.GetCount(), 5);
}

TEST(Startup, MapNamedOnTheCommandLineIsNotOpened) {
  auto app = std::make_unique<CGlyndoraApp>();
  // The first argument stands for the program's name. The second is a map that exists, so a count
  // of zero means that the argument was ignored, not that opening failed.
  app->m_arguments = {"glyndora", testing_support::MapFile("q1/tb_cube.map")};
  // The store is handed over before InitInstance, so that start-up works on it and not on the
  // user's real profile.
  app->SetProfileStore(MakeMemoryProfileStore());
  ASSERT_TRUE(app->InitInstance());
  EXPECT_EQ(testing_support::OpenDocumentCount(*app), 0);
  // No fixture shuts the program down here, so the test does it itself.
  app->ExitInstance();
}

TEST(Startup, EmptyProfileAndImmediateExitLeaveTheSettingsAndRecentList) {
  std::unique_ptr<ProfileStore> store = MakeMemoryProfileStore();
  {
    AppFixture fx(std::make_unique<SharedStore>(store.get()));
    ASSERT_TRUE(fx.Started());
    // The path only goes into the list; no map is opened for it.
    fx.App().AddToRecentFileList("/tmp/some.map");
    // The program is shut down and gone before the store is read, so the checks below see what a
    // whole run leaves behind.
    fx.Exit();
  }
  // An entry that was never written reads as an empty optional, which equals no number, so these
  // checks also prove that the values were saved, even the 0.
  EXPECT_EQ(store->ReadInt("Settings", "BgCol"), 0xFFFFFF);
  EXPECT_EQ(store->ReadInt("Settings", "FgCol"), 0);
  EXPECT_EQ(store->ReadString("Settings", "DefMapDir"), CAppSettings::DefaultMapDir());
  auto font = store->ReadBinary("Settings", "Font");
  ASSERT_TRUE(font.has_value());
  // The profile started empty, so the saved font is 60 bytes of zero.
  EXPECT_EQ(*font, std::vector<std::uint8_t>(60, 0));
  EXPECT_EQ(store->ReadString("Recent File List", "File1"), std::string("/tmp/some.map"));
}

// Five maps opened one after the other: the File menu offers the last four, newest
// first, and the profile keeps exactly those four.
TEST(Startup, TheRecentFileListHoldsTheFourNewestMaps) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  std::vector<std::string> paths;
  for (const char* name : {"a.map", "b.map", "c.map", "d.map", "e.map"}) {
    // Native separators, so that the path compares equal to what the list and the profile hold on
    // each platform.
    paths.push_back(QDir::toNativeSeparators(dir.filePath(name)).toStdString());
    // Five separate copies, since the list tells its entries apart by path.
    ASSERT_TRUE(QFile::copy(QString::fromStdString(testing_support::MapFile("q1/tb_cube.map")),
                            QString::fromStdString(paths.back())));
  }
  std::unique_ptr<ProfileStore> store = MakeMemoryProfileStore();
  {
    AppFixture fx(std::make_unique<SharedStore>(store.get()));
    ASSERT_TRUE(fx.Started());
    for (const std::string& path : paths) ASSERT_NE(fx.App().OpenDocumentFile(path.c_str()), nullptr) << path;

    std::vector<std::string> entries;
    for (QAction* top : fx.Frame()->GetMenuBar()->actions()) {
      if (top->menu() == nullptr || top->text() != "&File") continue;
      // As the menu isn't really opened, the signal is sent by hand to have the recent files
      // filled in.
      emit top->menu()->aboutToShow();
      for (QAction* a : top->menu()->actions()) {
        const UINT id = CMenuBuilder::CommandOf(a);
        // The entries are picked by command id, so other commands or separators in the File menu
        // don't disturb the result.
        if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) entries.push_back(a->text().toStdString());
      }
    }
#ifdef _WIN32
    // The temporary folder's paths are long enough here to be shortened in the menu, as
    // the list shortens them.
    CRecentFileList* list = fx.App().GetRecentFileList();
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> newestFirst = {list->GetDisplayName(0), list->GetDisplayName(1),
                                                  list->GetDisplayName(2), list->GetDisplayName(3)};
    // The display names come from the list itself and prove nothing about its order, so the full
    // paths are checked too: index 0 is e.map, index 3 is b.map.
    for (int i = 0; i < 4; ++i) EXPECT_EQ((*list)[i], paths[4 - i]) << i;
#else
    const std::vector<std::string> newestFirst = {"&1 " + paths[4], "&2 " + paths[3], "&3 " + paths[2],
                                                  "&4 " + paths[1]};
#endif
    EXPECT_EQ(entries, newestFirst);
    fx.Exit();
  }
  // The profile counts from 1: File1 is paths[4], e.map, and File4 is paths[1], b.map.
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(store->ReadString("Recent File List", "File" + std::to_string(i)), paths[5 - i]) << i;
  // a.map was pushed out by the fifth map and must not linger under a fifth name.
  EXPECT_EQ(store->ReadString("Recent File List", "File5"), std::nullopt);
}

TEST(Startup, EmbeddingRunTimeFailureShowsStringHundredAndNoMainWindow) {
  // The switch holds for the whole process. It must be on before InitInstance and off again
  // afterwards, or later tests in the same run couldn't start the program.
  AfxSetOleInitFailsForTesting(true);
  std::string shown;
  int boxes = 0;
  OnNextModal([&](QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      // Counted as well as read, so that a start which fails without any message is noticed.
      ++boxes;
      shown = box->text().toStdString();
      box->accept();
    }
  });
  auto app = std::make_unique<CGlyndoraApp>();
  app->SetProfileStore(MakeMemoryProfileStore());
  EXPECT_FALSE(app->InitInstance());
  AfxSetOleInitFailsForTesting(false);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(shown, "OLE initialization failed.  Make sure that the OLE libraries are the correct version.");
  EXPECT_EQ(app->m_pMainWnd, nullptr);
}

TEST(About, OpensWithPictureAndTextAndClosesEveryWay) {
  AppFixture fx;
  enum class Close { Ok, Escape, CloseBox };
  // One program serves all three rounds, which also shows that the box can be opened again after
  // each way of closing it.
  for (Close how : {Close::Ok, Close::Escape, Close::CloseBox}) {
    bool sawPicture = false;
    std::string text;
    OnNextModal([&](QWidget* dlg) {
      for (QLabel* l : dlg->findChildren<QLabel*>()) {
        // A picture of the wrong size counts as none.
        if (!l->pixmap().isNull()) sawPicture = l->pixmap().size() == QSize(200, 100);
        if (l->text().startsWith("Glyndora")) text = l->text().toStdString();
      }
      // "ctl1" is the OK button. Escape goes to the dialog itself, and close() does what its close
      // box does.
      if (how == Close::Ok)
        QTest::mouseClick(dlg->findChild<QPushButton*>("ctl1"), Qt::LeftButton);
      else if (how == Close::Escape)
        QTest::keyClick(dlg, Qt::Key_Escape);
      else
        dlg->close();
    });
    EXPECT_TRUE(fx.Send(ID_APP_ABOUT));
    EXPECT_TRUE(sawPicture);
    EXPECT_EQ(text, "Glyndora For Windows Version 2.0");
    // A dialog that was still open would be reported here as the active modal window.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(fx.OpenDocumentCount(), 0);
  }
}

TEST(Startup, FailingToolbarLoadEndsStartUpSilently) {
  auto app = std::make_unique<CGlyndoraApp>();
  // A copy of the real resources with only the toolbars taken out, so nothing else can be the
  // cause of the failure.
  ResourceSet withoutToolbar = GetGlyndoraResources();
  withoutToolbar.toolbars = {};
  AfxSetResources(withoutToolbar);
  app->SetProfileStore(MakeMemoryProfileStore());
  EXPECT_FALSE(app->InitInstance());
  EXPECT_EQ(app->m_pMainWnd, nullptr);
  // Silently means that no message box is left on the screen either.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // The program goes first, while the resources it started with are still set; then the full set
  // is put back for the tests that follow.
  app.reset();
  AfxSetResources(GetGlyndoraResources());
}

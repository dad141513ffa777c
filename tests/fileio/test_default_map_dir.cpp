// With an empty profile the map file dialogs and Options start from the user's documents
// folder, as the desktop names it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <memory>

#include "AppFixture.h"
#include "FileIoSupport.h"
#include "ModalDriver.h"
#include "UserFolders.h"
#include "app/GlyndoraApp.h"
#include "platform/app/DocumentsFolder.h"
#include "platform/base/StdIds.h"
#include "res/resource.h"

using fileio::DialogSeen;
using fileio::ModalGuard;

namespace {

// The folder list is written before AppFixture starts the program. Both Documents and Papers
// exist, so an answer of Documents would show that the list was passed over.
TEST(DefaultMapDir, EmptyProfileOpensSaveAsAndOptionsInTheDocumentsFolder) {
  if (AfxIsWindows()) GTEST_SKIP() << "Windows keeps its own default folder";
  testing_support::UserFolders folders;
  folders.MakeFolder("Documents");  // the usual folder, which the desktop's list overrides
  const std::string docs = folders.MakeFolder("Papers");
  folders.NameDocuments("Papers");
  testing_support::AppFixture fx;
  ASSERT_TRUE(fx.Started());

  DialogSeen open;
  std::unique_ptr<ModalGuard> after;
  // Armed before the command is sent, since the dialog is modal and the checks below run only once
  // it has been dismissed.
  fileio::CancelNextFileDialog(&open, &after);
  fx.Send(ID_FILE_OPEN);
  ASSERT_TRUE(open.shown);
  EXPECT_EQ(open.title, "Open");
  EXPECT_EQ(open.directory, docs);
  // Ends the guard left by the first dialog; while it lives it would reject the Save As dialog
  // too.
  after.reset();

  fx.Send(ID_FILE_NEW);
  DialogSeen saveAs;
  fileio::CancelNextFileDialog(&saveAs, &after);
  fx.Send(ID_FILE_SAVE_AS);
  ASSERT_TRUE(saveAs.shown);
  EXPECT_TRUE(saveAs.saveDialog);
  EXPECT_EQ(saveAs.directory, docs);
  after.reset();

  // Stays as it is when no dialog opens or the field is not found, so the last check fails with a
  // telling value.
  std::string shown = "<no Options dialog>";
  testing_support::OnNextModal([&](QWidget* dlg) {
    if (auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("ctl%1").arg(IDC_DEFMAPDIR)))
      shown = edit->text().toLocal8Bit().toStdString();
    dlg->close();
  });
  fx.Send(ID_TOOLS_OPTIONS);
  EXPECT_EQ(shown, docs);
}

}  // namespace

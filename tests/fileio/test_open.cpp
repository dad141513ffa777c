// File > Open as the user meets it: the dialog, several maps at once, failures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <functional>
#include <memory>

#include "Fixtures.h"
#include "MapFilesFixture.h"
#include "ModalDriver.h"

using fileio::DialogSeen;
using fileio::ModalGuard;
using testing_support::OnNextModal;

namespace {

class OpenTest : public MapFilesTest {
 protected:
  // Runs File > Open, types text into the name field and confirms; every modal widget
  // after the dialog is recorded in *after. Returns the paths the dialog gave.
  // thenBeforeOpening runs once the dialog has taken the choice, before any file is opened.
  std::vector<std::string> OpenTyped(const std::string& text, std::unique_ptr<ModalGuard>* after,
                                     const std::function<void()>& thenBeforeOpening = {}) {
    std::vector<std::string> chosen;
    OnNextModal([&](QWidget* w) {
      chosen = fileio::TypeAndAccept(w, text);
      if (thenBeforeOpening) thenBeforeOpening();
      *after = std::make_unique<ModalGuard>();
    });
    fx.Send(ID_FILE_OPEN);
    return chosen;
  }
};

TEST_F(OpenTest, DialogStartsInTheDefaultDirectoryWithTheMapFilterAndCancelDoesNothing) {
  DialogSeen seen;
  std::unique_ptr<ModalGuard> after;
  fileio::CancelNextFileDialog(&seen, &after);
  fx.Send(ID_FILE_OPEN);

  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.objectName, "CFileDialog");
  EXPECT_EQ(seen.title, "Open");
  EXPECT_FALSE(seen.saveDialog);
  EXPECT_TRUE(seen.multiSelect);
  EXPECT_EQ(seen.directory, Dir());
  EXPECT_EQ(seen.filters, (std::vector<std::string>{"MAP Files (*.map)", "All Files (*.*)"}));
  EXPECT_EQ(seen.selectedFilter, "MAP Files (*.map)");
  EXPECT_EQ(seen.nameField, "");

  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->Seen(), std::vector<std::string>{}) << "Cancel shows nothing";
  EXPECT_EQ(fx.OpenDocumentCount(), 0);
}

TEST_F(OpenTest, ThreeMapsOpenInTheDialogsOrderAndAnOpenMapIsBroughtForward) {
  const struct {
    const char* name;
    std::string source;
  } files[] = {{"cube.map", testing_support::MapFile("q1/tb_cube.map")},
               {"altar.map", testing_support::MapFile("d3/dr_altar.map")},
               {"crlf.map", testing_support::MapFile("q3/gtk_ttq3dm3.map")}};
  for (const auto& f : files)
    ASSERT_TRUE(QFile::copy(QString::fromStdString(f.source), QString::fromStdString(Path(f.name))));

  std::unique_ptr<ModalGuard> after;
  std::vector<std::string> chosen = OpenTyped("\"crlf.map\" \"cube.map\" \"altar.map\"", &after);
  ASSERT_EQ(chosen.size(), 3u);
  EXPECT_EQ(after->Seen(), std::vector<std::string>{});
  EXPECT_EQ(DocPaths(), chosen) << "one map per chosen file, in the dialog's order";
  for (CGlyndoraDoc* doc : Docs()) {
    EXPECT_EQ(Ctrl(doc).StreamOutBytes(), fileio::ReadBytes(doc->GetPathName()).value()) << doc->GetPathName();
    EXPECT_FALSE(doc->IsModified()) << doc->GetPathName();
  }
  EXPECT_EQ(RecentHead(), chosen.back());

  // Choosing an open map again makes no second document and activates the first.
  CGlyndoraDoc* cube = Docs()[1];
  ASSERT_EQ(cube->GetTitle(), "cube.map");
  Ctrl(cube).ReplaceSel("// edited\r\n");
  after.reset();
  OpenTyped("cube.map", &after);
  EXPECT_EQ(after->Seen(), std::vector<std::string>{});
  EXPECT_EQ(fx.OpenDocumentCount(), 3);
  EXPECT_EQ(fx.ActiveDoc(), cube);
  EXPECT_TRUE(cube->IsModified()) << "the open map keeps its edits";
}

TEST_F(OpenTest, ASecondMapThatCannotBeReadLeavesTheFirstAndThirdOpenWithOneMessage) {
  FILEIO_RUN_UNPRIVILEGED();  // root could read a file of mode 000
  const std::string second = "second.map";
  const QString secondPath = QString::fromStdString(Path(second));
  const struct {
    const char* name;
    bool exists;
    std::function<void()> fault;  // done after the choice, before the opening
  } rows[] = {
#ifndef _WIN32  // a file without read permission is a POSIX one
      {"not readable", true, [&]() { QFile::setPermissions(secondPath, QFile::WriteOwner); }},
#endif
      {"deleted after it was chosen", true, [&]() { QFile::remove(secondPath); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    fileio::WriteBytes(Path("first.map"), "{\n}\n");
    if (row.exists) fileio::WriteBytes(Path(second), "{\n}\n");
    fileio::WriteBytes(Path("third.map"), "{\r\n}\r\n");

    std::unique_ptr<ModalGuard> after;
    std::vector<std::string> chosen = OpenTyped("\"first.map\" \"" + second + "\" \"third.map\"", &after, row.fault);
    EXPECT_EQ(chosen, (std::vector<std::string>{Path("first.map"), Path(second), Path("third.map")}));
    EXPECT_EQ(DocPaths(), (std::vector<std::string>{Path("first.map"), Path("third.map")}));
    ASSERT_EQ(after->Seen().size(), 1u) << "exactly one message";
    EXPECT_NE(after->Seen()[0].find("QMessageBox: Cannot open " + Path(second)), std::string::npos) << after->Seen()[0];

    fx.App().CloseAllDocuments(FALSE);
    QFile::setPermissions(secondPath, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(secondPath);
  }
}

TEST_F(OpenTest, OneTypedName) {
  fileio::WriteBytes(Path("base.map"), "{\n\"classname\" \"worldspawn\"\n}\n");
  const struct {
    const char* name;
    std::string typed;
    std::vector<std::string> opened;
    const char* message;  // the start of the one message, or none
  } rows[] = {
      {"without extension gets .map", "base", {Path("base.map")}, nullptr},
      {"a file that does not exist is reported", "nothere.map", {}, "QMessageBox: Cannot open "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<ModalGuard> after;
    OpenTyped(row.typed, &after);
    EXPECT_EQ(DocPaths(), row.opened);
    if (row.message == nullptr) {
      EXPECT_EQ(after->Seen(), std::vector<std::string>{});
    } else {
      ASSERT_EQ(after->Seen().size(), 1u);
      EXPECT_EQ(after->Seen()[0].rfind(row.message, 0), 0u) << after->Seen()[0];
    }
    fx.App().CloseAllDocuments(FALSE);
  }
}

// A map is read into the editor in pieces: whatever its size, line ends, bytes and lines,
// the editor holds the file byte for byte, its line-end style and code page as the bytes
// tell, unmodified and with nothing to undo.
TEST_F(OpenTest, AnOpenedMapHoldsItsFileByteForByte) {
  std::string large;  // more than two pieces of the read
  while (large.size() < (9u << 20)) large += "{\r\n( 0 0 0 ) ( 1 0 0 ) ( 0 1 0 ) base/floor 0 0 0 1 1\r\n}\r\n";
  const struct {
    const char* name;
    std::string bytes;
    linemodel::LineEnd lineEnd;
    UINT codePage;
  } rows[] = {
      {"empty", "", linemodel::LineEnd::CRLF, CP_UTF8},
      {"LF", "{\n\"classname\" \"worldspawn\"\n}\n", linemodel::LineEnd::LF, CP_UTF8},
      {"CR", "{\r}\r", linemodel::LineEnd::CR, CP_UTF8},
      {"not UTF-8", "{\r\n\"message\" \"caf\xe9\"\r\n}\r\n", linemodel::LineEnd::CRLF, CP_SINGLEBYTE},
      {"a long line", "{\r\n" + std::string(9000, 'x') + "\r\n}\r\n", linemodel::LineEnd::CRLF, CP_UTF8},
      {"9 MB", large, linemodel::LineEnd::CRLF, CP_UTF8},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    fileio::WriteBytes(Path("read.map"), row.bytes);
    CGlyndoraDoc* doc = Open(Path("read.map"));
    ASSERT_NE(doc, nullptr);
    CRichEditCtrl& ctrl = Ctrl(doc);
    EXPECT_TRUE(ctrl.GetBufferView() == row.bytes);
    EXPECT_EQ(ctrl.GetLineEndStyle(), row.lineEnd);
    EXPECT_EQ(ctrl.GetCodePage(), row.codePage);
    EXPECT_FALSE(ctrl.GetModify());
    EXPECT_FALSE(ctrl.CanUndo());
    fx.App().CloseAllDocuments(FALSE);
  }
}

// The document gives its open and save failures back with their reason and shows nothing
// itself; the caller decides how to tell the user.
TEST_F(OpenTest, TheDocumentReturnsOpenAndSaveFailuresWithTheirReason) {
  CGlyndoraDoc* doc = NewModifiedMap();
  ASSERT_NE(doc, nullptr);
  ModalGuard guard;
  const struct {
    const char* name;
    std::function<BOOL()> step;
    std::string reasonStart;
  } rows[] = {
      {"open of a folder", [&] { return doc->OnOpenDocument(Dir().c_str()); },
       "Cannot open " + Dir() + ":\nit is a folder, not a regular file."},
      {"open of a missing file", [&] { return doc->OnOpenDocument(Path("nothere.map").c_str()); },
       "Cannot open " + Path("nothere.map") + ":\n"},
      {"save into a missing folder", [&] { return doc->OnSaveDocument(Path("gone/a.map").c_str()); }, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(row.step());
    EXPECT_FALSE(doc->GetFileError().empty());
    EXPECT_EQ(doc->GetFileError().rfind(row.reasonStart, 0), 0u) << doc->GetFileError();
  }
  EXPECT_TRUE(doc->OnSaveDocument(Path("saved.map").c_str()));
  EXPECT_EQ(doc->GetFileError(), "");
  EXPECT_EQ(guard.Seen(), std::vector<std::string>{}) << "the document showed a message itself";
}

}  // namespace

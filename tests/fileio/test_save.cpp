// Save, Save As and the save before closing, as the user meets them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <memory>

#include "MapFilesFixture.h"
#include "ModalDriver.h"

using fileio::DialogSeen;
using fileio::ModalGuard;
using testing_support::OnNextModal;

namespace {

// Sends the Save, Save As and Close commands to a running program and compares both sides
// afterwards: bytes, names and modes on disk, and the path, title, modified flag and recent list
// in the program. A dialog is modal, so the handler that answers it is set before fx.Send, and the
// variables it fills are read after that call. Where no window may appear, a ModalGuard is created
// before the command and its Seen list must stay empty.
class SaveTest : public MapFilesTest {};

// The rows cut at a space, a # and a semicolon. "Map 2" keeps "Map", while "#3" is cut at its
// first character and leaves nothing before the extension, hence ".map".
TEST_F(SaveTest, ANewMapProposesItsTitleCutAtTheFirstOfSixCharactersInTheDefaultDirectory) {
  const std::string longTitle(300, 'm');
  const struct {
    std::string title;
    std::string proposed;
  } rows[] = {{"Map1", "Map1.map"},
              {"Map 2", "Map.map"},
              {"#3", ".map"},
              {"a;b", "a.map"},
              {longTitle, longTitle + ".map"}};  // longer than the dialog's usual buffer: kept whole
  for (const auto& row : rows) {
    SCOPED_TRACE(row.title);
    CGlyndoraDoc* doc = NewModifiedMap();
    ASSERT_NE(doc, nullptr);
    doc->SetTitle(row.title.c_str());

    DialogSeen seen;
    // Filled by the helper and read below for messages that follow the cancelled dialog; it is
    // declared outside so that it outlives the command.
    std::unique_ptr<ModalGuard> after;
    fileio::CancelNextFileDialog(&seen, &after);
    fx.Send(ID_FILE_SAVE);

    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Save As");
    EXPECT_TRUE(seen.saveDialog);
    EXPECT_EQ(seen.directory, Dir());
    EXPECT_EQ(seen.nameField, row.proposed);
    EXPECT_EQ(seen.filters, (std::vector<std::string>{"MAP Files (*.map)", "All Files (*.*)"}));
    EXPECT_EQ(seen.selectedFilter, "MAP Files (*.map)");
    // Cancel: no file, no message, the map as it was.
    EXPECT_EQ(after->Seen(), std::vector<std::string>{});
    EXPECT_EQ(fileio::ListDir(Dir()), std::vector<std::string>{});
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), "");
    EXPECT_EQ(doc->GetTitle(), row.title);
    // The map is still modified here. Closing the document directly avoids the question that
    // ID_FILE_CLOSE asks, and the next row starts without this map.
    doc->OnCloseDocument();
  }
}

TEST_F(SaveTest, ANameTypedWithoutExtensionIsSavedAsAMapFile) {
  CGlyndoraDoc* doc = NewModifiedMap("{\r\n}\r\n");
  std::vector<std::string> chosen;
  // Only "first" is typed, so the full path expected in chosen shows that both the default
  // directory and the extension were added by the dialog.
  OnNextModal([&](QWidget* w) { chosen = fileio::TypeAndAccept(w, "first"); });
  fx.Send(ID_FILE_SAVE);
  EXPECT_EQ(chosen, std::vector<std::string>{Path("first.map")});
  EXPECT_EQ(fileio::ReadBytes(Path("first.map")), std::optional<std::string>("{\r\n}\r\n"));
  EXPECT_EQ(doc->GetPathName(), Path("first.map"));
  EXPECT_EQ(doc->GetTitle(), "first.map");
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(RecentHead(), Path("first.map"));
}

TEST_F(SaveTest, SaveOnAWritableFileWritesInPlaceWithoutADialogAndHeadsTheRecentList) {
  fileio::WriteBytes(Path("a.map"), "{\n\"classname\" \"worldspawn\"\n}\n");
  fileio::WriteBytes(Path("b.map"), "{\n}\n");
  CGlyndoraDoc* a = Open(Path("a.map"));
  ASSERT_NE(Open(Path("b.map")), nullptr);
  ASSERT_EQ(RecentHead(), Path("b.map"));
  // Save goes to the active document, and opening b made that one active. Opening a again must
  // return the same document, not a second one on the same file.
  ASSERT_EQ(Open(Path("a.map")), a) << "brought forward";
  ASSERT_EQ(fx.ActiveDoc(), a);
  // An empty selection at the start makes ReplaceSel insert, so the old text must follow the new
  // line in the saved file.
  Ctrl(a).SetSel(0, 0);
  Ctrl(a).ReplaceSel("// saved in place\n");

  ModalGuard guard;
  fx.Send(ID_FILE_SAVE);
  EXPECT_EQ(guard.Seen(), std::vector<std::string>{});
  EXPECT_EQ(fileio::ReadBytes(Path("a.map")),
            std::optional<std::string>("// saved in place\n{\n\"classname\" \"worldspawn\"\n}\n"));
  EXPECT_FALSE(a->IsModified());
  EXPECT_EQ(RecentHead(), Path("a.map"));
  EXPECT_EQ(fileio::ListDir(Dir()), (std::vector<std::string>{"a.map", "b.map"}));
}

TEST_F(SaveTest, SaveAsOnASavedMapAlwaysAsksProposingItsPathAndLeavesTheOldFile) {
  const std::string old = "{\n}\n";
  fileio::WriteBytes(Path("a.map"), old);
  CGlyndoraDoc* a = Open(Path("a.map"));
  ASSERT_NE(a, nullptr);
  Ctrl(a).ReplaceSel("// new\n");

  DialogSeen seen;
  OnNextModal([&](QWidget* w) {
    // The description is taken first, since accepting the name closes the dialog and changes its
    // name field.
    seen = fileio::Describe(w);
    fileio::TypeAndAccept(w, "b");
  });
  fx.Send(ID_FILE_SAVE_AS);
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, "Save As");
  EXPECT_EQ(seen.proposed, Path("a.map"));
  EXPECT_EQ(fileio::ReadBytes(Path("a.map")), std::optional<std::string>(old));
  EXPECT_EQ(fileio::ReadBytes(Path("b.map")), std::optional<std::string>("// new\n" + old));
  EXPECT_EQ(a->GetPathName(), Path("b.map"));
  EXPECT_EQ(a->GetTitle(), "b.map");
  EXPECT_FALSE(a->IsModified());
  EXPECT_EQ(RecentHead(), Path("b.map"));
}

TEST_F(SaveTest, APathLongerThanTheUsualBufferIsProposedAndSavedWhole) {
  std::string folder = Dir();
  // Three folders of 120 characters with their slashes make 363, and the file name adds 105 with
  // its slash, so the path is at least 468 long before Dir() is counted. Each single name stays
  // below the usual limit of 255.
  for (int i = 0; i < 3; ++i) folder += "/" + std::string(120, char('a' + i));
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
  const std::string path = fileio::Native(folder + "/" + std::string(100, 'z') + ".map");
  ASSERT_GT(path.size(), 400u);
  fileio::WriteBytes(path, "{\n}\n");
  CGlyndoraDoc* doc = Open(path);
  ASSERT_NE(doc, nullptr);
  Ctrl(doc).ReplaceSel("// long\n");

  DialogSeen seen;
  std::vector<std::string> chosen;
  bool asked = false;
  OnNextModal([&](QWidget* w) {
    seen = fileio::Describe(w);
    // The typed path already exists, so the dialog may ask before replacing it; the last argument
    // takes note of that question.
    chosen = fileio::TypeAndAccept(w, path, &asked);
  });
  fx.Send(ID_FILE_SAVE_AS);
  EXPECT_EQ(seen.proposed, path);
  EXPECT_EQ(chosen, std::vector<std::string>{path});
  EXPECT_EQ(fileio::ReadBytes(path), std::optional<std::string>("// long\n{\n}\n"));
  EXPECT_EQ(doc->GetPathName(), path);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(SaveTest, ClosingAModifiedNewMapWithYesOpensTheSaveDialogAndCancelKeepsItOpen) {
  CGlyndoraDoc* doc = NewModifiedMap();
  std::string question;
  DialogSeen seen;
  OnNextModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    question = box->text().toStdString();
    // The click on Yes lets the close go on to the save dialog, so the handler for that second
    // dialog has to be in place before the click.
    fileio::CancelNextFileDialog(&seen);
    box->button(QMessageBox::Yes)->click();
  });
  fx.Send(ID_FILE_CLOSE);
  EXPECT_EQ(question, "Save changes to Map1?");
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, "Save As");
  EXPECT_EQ(seen.nameField, "Map1.map");
  // Cancelling the save dialog also calls off the close: the map stays open, active and modified.
  EXPECT_EQ(fx.OpenDocumentCount(), 1);
  EXPECT_EQ(fx.ActiveDoc(), doc);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(fileio::ListDir(Dir()), std::vector<std::string>{});
}

// Open, type a line end and a letter at the end, save: the file is the old bytes with the
// map's own line end and the letter, whatever the encoding and line ends.
TEST_F(SaveTest, SavingKeepsEveryByteTheEncodingAndTheLineEndStyle) {
  // The line end expected is the one the text uses most. The mixed row has two LF against one CR
  // LF and one CR, so Enter must add LF. In the NUL row the explicit length keeps the NUL inside
  // the quotes, and at 14 it takes in the literal's closing NUL too, so that text ends in one.
  const struct {
    const char* name;
    std::string bytes;
    std::string lineEnd;
  } rows[] = {
      {"LF", "{\n\"classname\" \"worldspawn\"\n}", "\n"},
      {"CR LF", "{\r\n\"classname\" \"worldspawn\"\r\n}", "\r\n"},
      {"CR", "{\r\"classname\" \"worldspawn\"\r}", "\r"},
      {"mixed, mostly LF", "a\r\nb\nc\nd\re", "\n"},
      {"UTF-8 with BOM", "\xEF\xBB\xBF{\n\"message\" \"caf\xC3\xA9\"\n}", "\n"},
      {"Latin-1", "{\r\n\"message\" \"caf\xE9 \xFF\"\r\n}", "\r\n"},
      {"NUL bytes", std::string("{\n\"a\" \"x\0y\"\n}", 14), "\n"},
      {"every byte value",
       [] {
         std::string s;
         for (int i = 0; i < 256; ++i) s += char(i);
         // Counting up gives one LF (10) and one CR (13), which are not neighbours and so form no
         // CR LF. The two added LFs make it three to one for LF.
         return s + "\n\n";
       }(),
       "\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = Path("round.map");
    fileio::WriteBytes(path, row.bytes);
    CGlyndoraDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    // Checked before typing, so that a byte lost on opening is not blamed on the save.
    ASSERT_EQ(Ctrl(doc).StreamOutBytes(), row.bytes);
    const long end = Ctrl(doc).GetTextLength();
    Ctrl(doc).SetSel(end, end);
    QWidget* editor = Ctrl(doc).GetWidget();
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "x");
    ASSERT_TRUE(doc->IsModified());

    ModalGuard guard;
    fx.Send(ID_FILE_SAVE);
    EXPECT_EQ(guard.Seen(), std::vector<std::string>{});
    // In the CR LF row the file must end in "}\r\nx": the typed Enter takes the map's style and
    // the bytes before it are untouched.
    EXPECT_EQ(fileio::ReadBytes(path), std::optional<std::string>(row.bytes + row.lineEnd + "x"));
    doc->OnCloseDocument();
  }
}

// The file a save writes keeps what it was: a link stays a link to the file it names, and
// the permission bits stay as they were.
TEST_F(SaveTest, SavingOverALinkOrAFileWithUnusualPermissionsKeepsThem) {
#ifdef _WIN32
  GTEST_SKIP() << "mode bits are POSIX ones, and QFile::link makes a shortcut on Windows, not a symbolic link";
#endif
  const std::string old = "{\n}\n";
  const struct {
    const char* name;
    bool saveAs;  // Save As onto the file, else Save of the map opened from it
    bool throughLink;
    unsigned mode;
  } rows[] = {
      {"Save As onto a link", true, true, 0644},
      {"Save As onto a file of mode 0640", true, false, 0640},
      {"Save of a map opened through a link", false, true, 0600},
      {"Save of a file of mode 0604", false, false, 0604},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    fileio::WriteBytes(Path("target.map"), old);
    // Turns an octal mode into Qt's flags bit by bit: 0640 gives read and write for the owner and
    // read for the group. Execute bits are not in the table, so a row that used them would lose
    // them here.
    const auto q = [](unsigned m) {
      QFile::Permissions p;
      const std::pair<unsigned, QFile::Permission> bits[] = {{0400, QFile::ReadOwner}, {0200, QFile::WriteOwner},
                                                             {0040, QFile::ReadGroup}, {0020, QFile::WriteGroup},
                                                             {0004, QFile::ReadOther}, {0002, QFile::WriteOther}};
      for (const auto& [b, perm] : bits) {
        if (m & b) p |= perm;
      }
      return p;
    };
    ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(Path("target.map")), q(row.mode)));
    if (row.throughLink) {
      // The relative target is looked up beside the link. symLinkTarget gives an absolute path,
      // which is why the check below compares with Path("target.map").
      ASSERT_TRUE(QFile::link("target.map", QString::fromStdString(Path("link.map"))));
    }
    const std::string chosen = row.throughLink ? "link.map" : "target.map";

    CGlyndoraDoc* doc = nullptr;
    bool asked = false;
    if (row.saveAs) {
      doc = NewModifiedMap("// new\n");
      OnNextModal([&](QWidget* w) { fileio::TypeAndAccept(w, chosen, &asked); });
      fx.Send(ID_FILE_SAVE_AS);
      EXPECT_TRUE(asked) << "asked before replacing";
    } else {
      doc = Open(Path(chosen));
      ASSERT_NE(doc, nullptr);
      // Selects the whole text, so both branches must leave the same single line in the file.
      Ctrl(doc).SetSel(0, -1);
      Ctrl(doc).ReplaceSel("// new\n");
      ModalGuard guard;
      fx.Send(ID_FILE_SAVE);
      EXPECT_EQ(guard.Seen(), std::vector<std::string>{});
    }
    EXPECT_FALSE(doc->IsModified());
    // The map keeps the name the user chose: through a link that is link.map, though the bytes
    // land in target.map.
    EXPECT_EQ(doc->GetPathName(), Path(chosen));
    EXPECT_EQ(fileio::ReadBytes(Path("target.map")), std::optional<std::string>("// new\n"));
    // A new file usually gets 0644 under a umask of 022. A save that put a new file in place
    // without carrying the mode over would therefore show in the rows with 0640, 0600 and 0604.
    EXPECT_EQ(fileio::PermissionBits(Path("target.map")), row.mode);
    if (row.throughLink) {
      EXPECT_EQ(QFileInfo(QString::fromStdString(Path("link.map"))).symLinkTarget().toStdString(), Path("target.map"));
    }
    const std::vector<std::string> names =
        row.throughLink ? std::vector<std::string>{"link.map", "target.map"} : std::vector<std::string>{"target.map"};
    EXPECT_EQ(fileio::ListDir(Dir()), names) << "no file left beside";
    doc->OnCloseDocument();
    // Removes the link itself, not its target; in rows without a link there is nothing to remove
    // and the result is ignored.
    QFile::remove(QString::fromStdString(Path("link.map")));
    QFile::setPermissions(QString::fromStdString(Path("target.map")), QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(QString::fromStdString(Path("target.map")));
  }
}

}  // namespace

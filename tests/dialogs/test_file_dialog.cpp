// The file dialog driven as a user would: filters, initial directory, typed names,
// several files, the save prompt's rules.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ModalDriver.h"
#include "platform/dialogs/CFileDialog.h"

namespace {

using testing_support::OnNextModal;
using testing_support::WaitFor;

// Shows real CFileDialog windows and answers them from handlers queued with OnNextModal, because
// DoModal blocks until the dialog closes. A test fills the dialog's m_ofn record, queues the
// handler, calls DoModal, then checks the return code, the chosen paths and the record's file
// buffer. The record holds bare pointers, so the fixture keeps the strings and the buffer behind
// them alive. Where a second box is expected, its handler is queued inside the first one, before
// the click that raises it. The last tests check that Qt's shared dialog state stays as it was and
// that the constructor fills the record.
const char kFilter[] = "MAP Files (*.map)\0*.map\0All Files (*.*)\0*.*\0";

// The checks here are EXPECT rather than ASSERT because a fatal assertion returns without a value,
// which a function returning a pointer cannot do.
QFileDialog* AsFileDialog(QWidget* w) {
  auto* dlg = qobject_cast<QFileDialog*>(w);
  EXPECT_NE(dlg, nullptr);
  if (dlg != nullptr) {
    EXPECT_EQ(dlg->objectName(), "CFileDialog");
  }
  return dlg;
}

QLineEdit* NameEdit(QFileDialog* dlg) { return dlg->findChild<QLineEdit*>("fileNameEdit"); }
QComboBox* FilterCombo(QFileDialog* dlg) { return dlg->findChild<QComboBox*>("fileTypeCombo"); }

// QDialogButtonBox::button gives null for a standard button the box does not hold, so a missing
// Open means this is a save dialog. That lets one typing helper serve both kinds.
QPushButton* ConfirmButton(QFileDialog* dlg) {
  auto* box = dlg->findChild<QDialogButtonBox*>("buttonBox");
  QPushButton* b = box->button(QDialogButtonBox::Open);
  return b != nullptr ? b : box->button(QDialogButtonBox::Save);
}

// Types names into the dialog's name box, which has the focus as when a person types,
// and confirms.
void TypeAndConfirm(QFileDialog* dlg, const QString& text) {
  QLineEdit* edit = NameEdit(dlg);
  dlg->activateWindow();
  edit->setFocus();
  // Activation and focus arrive through the event loop, so the helper waits for them before
  // typing.
  EXPECT_TRUE(WaitFor([&] { return edit->hasFocus(); }));
  // A save dialog may already show a proposed name. With it selected, the first key replaces it
  // instead of adding to it.
  edit->selectAll();
  QTest::keyClicks(edit, text);
  // Comparing the whole text catches a completer or a validator that altered what was typed.
  EXPECT_EQ(edit->text(), text);
  QPushButton* ok = ConfirmButton(dlg);
  // click() on a disabled button does nothing, and the dialog would then stay open with DoModal
  // still waiting.
  EXPECT_TRUE(ok->isEnabled()) << text.toStdString();
  // The click runs the dialog's accept step directly, so a question box it raises is answered
  // before click() returns. Handlers for such a box must be queued before this helper is called.
  ok->click();
}

// The names the dialog's list shows for its current directory, once it has read them.
QStringList ListedNames(QFileDialog* dlg) {
  auto* view = dlg->findChild<QAbstractItemView*>("listView");
  QStringList names;
  // Rows are counted under the view's root index, which stands for the current directory. The
  // model reads directories in the background, so an early call can return a partial list; callers
  // poll with WaitFor.
  for (int i = 0; i < view->model()->rowCount(view->rootIndex()); ++i)
    names << view->model()->index(i, 0, view->rootIndex()).data().toString();
  // Sorting makes the comparison independent of the order the view shows.
  names.sort();
  return names;
}

std::vector<std::string> Chosen(const CFileDialog& dlg) {
  std::vector<std::string> paths;
  // GetNextPathName moves pos on by reference and leaves it null after the last file, so the loop
  // needs no step of its own. A null start position gives an empty list.
  for (POSITION pos = dlg.GetStartPosition(); pos != nullptr;) paths.push_back(dlg.GetNextPathName(pos));
  return paths;
}

// Each test gets a new fixture and so its own folder with the same five files and one subfolder.
// Files that one test adds are not seen by another.
class FileDialogTest : public ::testing::Test {
 protected:
  FileDialogTest() {
    for (const char* name : {"a.map", "b.map", "c.map", "README", "notes.txt"}) Touch(name);
    QDir(Dir()).mkdir("sub");
  }
  void Touch(const QString& name) {
    QFile f(QDir(Dir()).filePath(name));
    // ASSERT leaves Touch alone, not the test that called it; the failure is still recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QString Dir() const { return tmp.path(); }
  // In the program's form of a path: with backslashes on Windows.
  std::string Path(const QString& name) const {
    return QDir::toNativeSeparators(QDir(Dir()).filePath(name)).toStdString();
  }

  // An open dialog as File > Open sets it up.
  void SetUpOpen(CFileDialog& dlg) {
    // Flags are added to those the constructor set, not put in their place.
    dlg.m_ofn.Flags |= OFN_ALLOWMULTISELECT | OFN_OVERWRITEPROMPT;
    // The list is pairs of label and pattern, each ended by a NUL, with an empty string closing
    // it. The literal writes one NUL after the last pattern and the compiler's own terminator
    // supplies the closing one.
    dlg.m_ofn.lpstrFilter = kFilter;
    dlg.m_ofn.nFilterIndex = 1;
    dlg.m_ofn.lpstrDefExt = "map";
    dlg.m_ofn.lpstrTitle = "Open";
    // The record stores a bare pointer, so the text goes into a member; a temporary string would
    // be gone before DoModal reads it.
    initialDir = Dir().toStdString();
    dlg.m_ofn.lpstrInitialDir = initialDir.c_str();
  }

  QTemporaryDir tmp;
  // Backs lpstrInitialDir. Another setup call overwrites it, so one fixture should have one dialog
  // set up at a time.
  std::string initialDir;
};

TEST_F(FileDialogTest, OpenStartsInTheInitialDirectoryWithTheMapFilterFirstAndSelected) {
  CFileDialog dlg(TRUE);
  SetUpOpen(dlg);
  // Shows that the handler ran to its end. Without it, a DoModal that returned IDCANCEL without
  // opening anything would pass.
  bool checked = false;
  OnNextModal([&](QWidget* w) {
    QFileDialog* fd = AsFileDialog(w);
    EXPECT_EQ(fd->windowTitle(), "Open");
    // Both sides are made canonical because the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QDir(fd->directory()).canonicalPath(), QDir(Dir()).canonicalPath());
    QComboBox* combo = FilterCombo(fd);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "MAP Files (*.map)");
    EXPECT_EQ(combo->itemText(1), "All Files (*.*)");
    EXPECT_EQ(combo->currentIndex(), 0);
    // The map filter lists maps only; all files lists also a name without a dot.
    EXPECT_TRUE(WaitFor([&] {
      return ListedNames(fd) == QStringList({"a.map", "b.map", "c.map", "sub"});
    })) << ListedNames(fd).join(',').toStdString();
    combo->setCurrentIndex(1);
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user, so the signal is sent by hand.
    emit combo->activated(1);
    EXPECT_TRUE(WaitFor([&] { return ListedNames(fd).contains("README") && ListedNames(fd).contains("notes.txt"); }))
        << ListedNames(fd).join(',').toStdString();
    checked = true;
    fd->reject();
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(checked);
  EXPECT_EQ(dlg.GetStartPosition(), nullptr);
}

TEST_F(FileDialogTest, OpenReturnsTypedNamesInTheirOrder) {
  struct Row {
    const char* name;
    QString typed;
    std::vector<QString> expected;
  } rows[] = {
      {"one map", "b.map", {"b.map"}},
      {"three maps, not sorted", "\"c.map\" \"a.map\" \"b.map\"", {"c.map", "a.map", "b.map"}},
      {"missing file is accepted", "\"a.map\" \"new.map\"", {"a.map", "new.map"}},
      {"missing name gets the extension", "\"fresh\" \"b.map\"", {"fresh.map", "b.map"}},
      {"single missing name", "fresh", {"fresh.map"}},
      {"existing name without a dot is kept", "README", {"README"}},
  };
  // The name "fresh" matches no file and becomes "fresh.map" through lpstrDefExt, while "README"
  // exists and stays as typed. The list keeps the typed order, and GetPathName gives its first
  // entry.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CFileDialog dlg(TRUE);
    SetUpOpen(dlg);
    OnNextModal([&](QWidget* w) { TypeAndConfirm(AsFileDialog(w), r.typed); });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    std::vector<std::string> expected;
    for (const QString& n : r.expected) expected.push_back(Path(n));
    EXPECT_EQ(Chosen(dlg), expected);
    EXPECT_EQ(dlg.GetPathName(), expected.front());
  }
}

TEST_F(FileDialogTest, OpenOfManyLongNamesReturnsEveryFile) {
  QStringList names;
  QString typed;
  std::vector<std::string> expected;
  for (int i = 0; i < 12; ++i) {
    // The number is padded to two digits, 00 to 11, so all names have the same length of 41
    // characters.
    QString name = QString("a_rather_long_map_name_for_testing_%1.map").arg(i, 2, 10, QChar('0'));
    Touch(name);
    names << name;
    typed += "\"" + name + "\" ";
    expected.push_back(Path(name));
  }
  // Guards the premise of the test. Each name takes 44 characters with its quotes and space, so
  // twelve make 528, above 520 where MAX_PATH is 260.
  ASSERT_GT(typed.size(), 2 * MAX_PATH);
  CFileDialog dlg(TRUE);
  SetUpOpen(dlg);
  OnNextModal([&](QWidget* w) { TypeAndConfirm(AsFileDialog(w), typed); });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(Chosen(dlg), expected);
  // The record's buffer cannot hold them: it is left empty rather than cut.
  EXPECT_EQ(dlg.m_ofn.lpstrFile[0], '\0');
}

TEST_F(FileDialogTest, OpenOfSeveralFilesFillsTheBufferWithDirectoryAndNames) {
  CFileDialog dlg(TRUE);
  SetUpOpen(dlg);
  OnNextModal([&](QWidget* w) { TypeAndConfirm(AsFileDialog(w), "\"b.map\" \"a.map\""); });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // The expected layout is the directory, then each bare name, each ended by a NUL, with one more
  // NUL closing the list. The zeros are appended as characters because a C string literal would
  // stop at the first one.
  std::string expected = QDir::toNativeSeparators(QDir(Dir()).absolutePath()).toStdString() + '\0' + "b.map" + '\0' +
                         "a.map" + '\0' + '\0';
  // The explicit length makes the copy run past the inner NULs and take in the closing pair.
  EXPECT_EQ(std::string(dlg.m_ofn.lpstrFile, expected.size()), expected);
}

TEST_F(FileDialogTest, CancelReturnsCancelAndNoFiles) {
  CFileDialog dlg(TRUE);
  SetUpOpen(dlg);
  OnNextModal([&](QWidget* w) {
    QFileDialog* fd = AsFileDialog(w);
    // A name is put in the box first, to show that Cancel drops it.
    NameEdit(fd)->setText("a.map");
    fd->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.GetStartPosition(), nullptr);
  EXPECT_EQ(dlg.GetPathName(), "");
}

// A save dialog as the save prompt sets it up, proposing a name.
class SaveDialogTest : public FileDialogTest {
 protected:
  void SetUpSave(CFileDialog& dlg, const std::string& proposed) {
    dlg.m_ofn.Flags |= OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    dlg.m_ofn.lpstrFilter = kFilter;
    dlg.m_ofn.nFilterIndex = 1;
    dlg.m_ofn.lpstrDefExt = "map";
    initialDir = Dir().toStdString();
    dlg.m_ofn.lpstrInitialDir = initialDir.c_str();
    // The buffer is zeroed again on every call, so the proposed name ends in a NUL and nothing
    // remains from an earlier row. The name must be shorter than MAX_PATH, since the copy has no
    // bound of its own.
    buffer.assign(MAX_PATH, '\0');
    std::copy(proposed.begin(), proposed.end(), buffer.begin());
    // The dialog reads the proposed name from this buffer and writes the chosen path back into it,
    // so it must outlive DoModal.
    dlg.m_ofn.lpstrFile = buffer.data();
    dlg.m_ofn.nMaxFile = MAX_PATH;
  }
  std::string BufferText() const { return std::string(buffer.data()); }
  std::vector<char> buffer;
};

TEST_F(SaveDialogTest, ProposedNameIsShownAndATypedNameGetsTheExtension) {
  struct Row {
    const char* typed;  // nullptr: keep the proposed name
    // Given relative to the test folder. In the "sub/deeper" row the directory part is kept and
    // the extension goes on the last part.
    QString expected;
  } rows[] = {
      {nullptr, "Map1.map"}, {"newmap", "newmap.map"}, {"other.map", "other.map"}, {"sub/deeper", "sub/deeper.map"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.expected.toStdString());
    CFileDialog dlg(FALSE);
    SetUpSave(dlg, "Map1.map");
    OnNextModal([&](QWidget* w) {
      QFileDialog* fd = AsFileDialog(w);
      EXPECT_EQ(fd->acceptMode(), QFileDialog::AcceptSave);
      EXPECT_EQ(NameEdit(fd)->text(), "Map1.map");
      TypeAndConfirm(fd, r.typed != nullptr ? QString(r.typed) : NameEdit(fd)->text());
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), Path(r.expected));
    EXPECT_EQ(BufferText(), Path(r.expected));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path(r.expected))));  // the dialog writes nothing
  }
}

TEST_F(SaveDialogTest, ProposedFullPathOpensInItsDirectory) {
  CFileDialog dlg(FALSE);
  // The record also names the test folder as initial directory; the directory inside the proposed
  // path must win over it.
  SetUpSave(dlg, Path("sub/Map2.map"));
  OnNextModal([&](QWidget* w) {
    QFileDialog* fd = AsFileDialog(w);
    EXPECT_EQ(QDir(fd->directory()).canonicalPath(), QDir(Dir() + "/sub").canonicalPath());
    EXPECT_EQ(NameEdit(fd)->text(), "Map2.map");
    fd->reject();
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(BufferText(), Path("sub/Map2.map"));  // untouched
}

TEST_F(SaveDialogTest, ExistingFileIsReplacedOnlyAfterYes) {
  struct Row {
    QMessageBox::StandardButton answer;
    int result;
  } rows[] = {{QMessageBox::Yes, IDOK}, {QMessageBox::No, IDCANCEL}};
  for (const Row& r : rows) {
    // SetUpSave does not add OFN_OVERWRITEPROMPT itself; the constructor's default flags already
    // contain it.
    CFileDialog dlg(FALSE);
    SetUpSave(dlg, "");
    bool asked = false;
    OnNextModal([&](QWidget* w) {
      QFileDialog* fd = AsFileDialog(w);
      // Queued before the name is confirmed, because the question opens inside that click and
      // would otherwise wait with nobody to answer it.
      OnNextModal([&, fd](QWidget* box) {
        auto* mb = qobject_cast<QMessageBox*>(box);
        ASSERT_NE(mb, nullptr);
        asked = true;
        // The file dialog is still inside its own accept step beneath this box, so after No its
        // reject is posted to the event loop rather than called here.
        mb->button(r.answer)->click();
        // After No the dialog is still open: leave it.
        if (r.answer == QMessageBox::No) QMetaObject::invokeMethod(fd, "reject", Qt::QueuedConnection);
      });
      // "a" names no file itself. It becomes "a.map", which exists, so the question must be asked
      // about the completed name.
      TypeAndConfirm(fd, "a");
    });
    EXPECT_EQ(dlg.DoModal(), r.result);
    EXPECT_TRUE(asked);
    if (r.result == IDOK) {
      EXPECT_EQ(dlg.GetPathName(), Path("a.map"));
    }
  }
}

TEST_F(SaveDialogTest, NameInAMissingDirectoryIsRefused) {
  CFileDialog dlg(FALSE);
  SetUpSave(dlg, "");
  bool refused = false;
  OnNextModal([&](QWidget* w) {
    QFileDialog* fd = AsFileDialog(w);
    OnNextModal([&, fd](QWidget* box) {
      auto* mb = qobject_cast<QMessageBox*>(box);
      ASSERT_NE(mb, nullptr);
      refused = true;
      mb->accept();
      QMetaObject::invokeMethod(fd, "reject", Qt::QueuedConnection);
    });
    // The test folder has no "nowhere" in it, and SetUpSave asks for OFN_PATHMUSTEXIST, so a
    // message must appear and the dialog stay open until the queued reject.
    TypeAndConfirm(fd, "nowhere/x.map");
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(refused);
  EXPECT_EQ(BufferText(), "");
}

TEST_F(SaveDialogTest, ALongChosenPathIsNotCut) {
  // A directory deep enough that the full path is longer than the buffer.
  QString deep = Dir();
  while (deep.size() < MAX_PATH + 20) deep += "/directory_with_a_long_name";
  ASSERT_TRUE(QDir().mkpath(deep));
  std::string deepDir = deep.toStdString();
  CFileDialog dlg(FALSE);
  SetUpSave(dlg, "");
  // Must follow SetUpSave, which points the record at the test folder. deepDir is a local declared
  // before the dialog, so it outlives it.
  dlg.m_ofn.lpstrInitialDir = deepDir.c_str();
  OnNextModal([&](QWidget* w) { TypeAndConfirm(AsFileDialog(w), "long"); });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetPathName(), QDir::toNativeSeparators(deep + "/long.map").toStdString());
  // A path that does not fit leaves the buffer empty instead of holding a shortened path that
  // could name another file. The full path is still had from GetPathName.
  EXPECT_EQ(BufferText(), "");
}

// Qt's own dialog state, shared by every Qt program of the user: the file QtProject.conf,
// on Windows the registry key Software\QtProject. Read whole as text, nothing when there is
// none; put as an ini text.
class QtDialogState {
 public:
  // Clearing at both ends lets each row start without state and leave none for later tests.
  QtDialogState() { Clear(); }
  ~QtDialogState() { Clear(); }

  std::optional<std::string> Read() const {
#ifdef _WIN32
    QSettings settings(Where(), QSettings::NativeFormat);
    // A key without values counts as no state, just as a missing file does on the other platforms.
    if (settings.allKeys().isEmpty()) return std::nullopt;
    QByteArray text;
    for (const QString& key : settings.allKeys()) text += (key + "=" + settings.value(key).toString() + "\n").toUtf8();
    return text.toStdString();
#else
    QFile f(Where());
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll().toStdString();
#endif
  }

  void Put(const QByteArray& ini) const {
#ifdef _WIN32
    // The same values, in the registry's form.
    QTemporaryDir dir;
    QFile file(dir.filePath("state.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ini);
    // Closing writes out the buffered text before QSettings reads the file by its name.
    file.close();
    QSettings from(file.fileName(), QSettings::IniFormat), to(Where(), QSettings::NativeFormat);
    for (const QString& key : from.allKeys()) to.setValue(key, from.value(key));
#else
    // A fresh profile may not have the folder yet, and opening a file for writing does not create
    // one.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Where()).absolutePath()));
    QFile f(Where());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ini);
#endif
  }

  void Clear() const {
#ifdef _WIN32
    QSettings(Where(), QSettings::NativeFormat).clear();
#else
    QFile::remove(Where());
#endif
  }

  // The file's path, or the key's.
  static QString Where() {
    // QSettings is asked for the place instead of building it here. On Linux it follows
    // XDG_CONFIG_HOME, which the test program's main points at a temporary folder.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("QtProject")).fileName();
  }
};

TEST_F(FileDialogTest, DialogsKeepNoStateInAnyFile) {
  const struct {
    const char* name;
    QByteArray before;  // empty: no state
  } rows[] = {
      {"no state file", {}},
      {"another program's state file", "[FileDialog]\nhistory=file:///elsewhere\nlastVisited=file:///elsewhere\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QtDialogState state;
    if (!row.before.isEmpty()) state.Put(row.before);
    // Taken after Put and through the same reader as the later check, so both sides have the same
    // form.
    const std::optional<std::string> before = state.Read();
    ASSERT_EQ(before.has_value(), !row.before.isEmpty());
    // The second run would show in its history the folder visited by the first, had that been
    // stored.
    for (int run = 0; run < 2; ++run) {
      CFileDialog dlg(TRUE);
      SetUpOpen(dlg);
      QStringList history;
      OnNextModal([&](QWidget* w) {
        QFileDialog* fd = AsFileDialog(w);
        // Read before this run visits "sub", so an entry for that folder could only come from
        // earlier.
        history = fd->history();
        fd->setDirectory(Dir() + "/sub");  // a folder visited, which Qt would remember
        fd->reject();
      });
      EXPECT_EQ(dlg.DoModal(), IDCANCEL);
      EXPECT_FALSE(history.contains(Dir() + "/sub")) << "nothing from the run before";
      EXPECT_FALSE(history.contains("/elsewhere")) << "nor from another program";
    }
    EXPECT_EQ(state.Read(), before) << "left as it was: " << QtDialogState::Where().toStdString();
  }
}

TEST(FileDialogRecord, ConstructorFillsTheRecord) {
  CFileDialog dlg(TRUE, "map", "start.map", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  "MAP Files (*.map)|*.map|All Files (*.*)|*.*||");
  EXPECT_EQ(dlg.m_ofn.Flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  EXPECT_STREQ(dlg.m_ofn.lpstrDefExt, "map");
  EXPECT_STREQ(dlg.m_ofn.lpstrFile, "start.map");
  EXPECT_EQ(dlg.m_ofn.nMaxFile, DWORD(MAX_PATH));
  // The filter holds inner NULs, so it is copied by length: 18 and 6 bytes for the first pair, 16
  // and 4 for the second, and 1 for the closing NUL make 45.
  std::string filter(dlg.m_ofn.lpstrFilter, 45);
  EXPECT_EQ(filter, std::string("MAP Files (*.map)\0*.map\0All Files (*.*)\0*.*\0\0", 45));
  CFileDialog bare(FALSE);
  EXPECT_EQ(bare.m_ofn.Flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  EXPECT_EQ(bare.m_ofn.lpstrDefExt, nullptr);
  EXPECT_EQ(bare.m_ofn.lpstrFilter, nullptr);
  // Without a proposed name lpstrFile still points at an empty string, not at null.
  EXPECT_STREQ(bare.m_ofn.lpstrFile, "");
}

}  // namespace

/*
 * Gives file tests raw access to files, hands on the modal dialogs, and a way to run one test
 * again in a child process. Paths and texts travel as std::string in the local 8-bit encoding and
 * become QString only at the Qt calls. A modal dialog blocks the code that opened it, so the
 * dialog helpers act from callbacks and timers that run while it is open. Child runs are told
 * their role and parameters through environment variables, and their result is read from the exit
 * code and the GoogleTest output.
 */
#include "FileIoSupport.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>

#include "ModalDriver.h"

namespace fileio {

namespace {

QString Q(const std::string& s) { return QString::fromLocal8Bit(s.data(), qsizetype(s.size())); }
std::string S(const QString& s) { return s.toLocal8Bit().toStdString(); }
// A path the dialog holds, in the program's form: with backslashes on Windows.
std::string P(const QString& path) { return S(QDir::toNativeSeparators(path)); }

}  // namespace

std::string Native(const std::string& path) { return P(Q(path)); }

// The assertions return from this function only, so after a failed write the calling test carries
// on unless it checks for a fatal failure.
void WriteBytes(const std::string& path, const std::string& bytes) {
  QFile f(Q(path));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path;
  ASSERT_EQ(f.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size())) << path;
}

// A file that cannot be opened gives nullopt, while an empty file gives an empty string; tests can
// tell the two apart.
std::optional<std::string> ReadBytes(const std::string& path) {
  QFile f(Q(path));
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray b = f.readAll();
  return std::string(b.constData(), std::size_t(b.size()));
}

// Hidden and system entries are listed too, so a leftover temporary file shows up. The names come
// sorted, ready to compare with a fixed list. A directory that does not exist gives an empty list,
// as an empty one does.
std::vector<std::string> ListDir(const std::string& dir) {
  std::vector<std::string> out;
  for (const QString& n :
       QDir(Q(dir)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
    out.push_back(S(n));
  return out;
}

// Builds the usual octal mode from Qt's flags: rw-r--r-- gives 0400 + 0200 + 0040 + 0004 = 0644.
unsigned PermissionBits(const std::string& path) {
  QFile::Permissions p = QFileInfo(Q(path)).permissions();
  unsigned bits = 0;
  if (p & QFile::ReadOwner) bits |= 0400;
  if (p & QFile::WriteOwner) bits |= 0200;
  if (p & QFile::ExeOwner) bits |= 0100;
  if (p & QFile::ReadGroup) bits |= 0040;
  if (p & QFile::WriteGroup) bits |= 0020;
  if (p & QFile::ExeGroup) bits |= 0010;
  if (p & QFile::ReadOther) bits |= 0004;
  if (p & QFile::WriteOther) bits |= 0002;
  if (p & QFile::ExeOther) bits |= 0001;
  return bits;
}

DialogSeen Describe(QWidget* modal) {
  DialogSeen seen;
  auto* dlg = qobject_cast<QFileDialog*>(modal);
  if (dlg == nullptr) {
    ADD_FAILURE() << "expected a file dialog, got " << (modal ? modal->metaObject()->className() : "nothing");
    return seen;
  }
  seen.shown = true;
  seen.objectName = S(dlg->objectName());
  seen.title = S(dlg->windowTitle());
  seen.saveDialog = dlg->acceptMode() == QFileDialog::AcceptSave;
  seen.multiSelect = dlg->fileMode() == QFileDialog::ExistingFiles;
  seen.directory = P(dlg->directory().absolutePath());
  // These object names belong to the child widgets of Qt's own dialog. A dialog without them
  // leaves the matching fields as they were constructed.
  if (auto* combo = dlg->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
    for (int i = 0; i < combo->count(); ++i) seen.filters.push_back(S(combo->itemText(i)));
    seen.selectedFilter = S(combo->currentText());
  }
  seen.defaultSuffix = S(dlg->defaultSuffix());
  if (auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) seen.nameField = S(edit->text());
  // value(0) gives an empty string when nothing is selected, where indexing would need a non-empty
  // list.
  seen.proposed = P(dlg->selectedFiles().value(0));
  return seen;
}

// Returns the paths the dialog holds after accepting the text. Both early exits also end the
// dialog, since the code that opened it would otherwise stay blocked and hang the test.
std::vector<std::string> TypeAndAccept(QWidget* modal, const std::string& text, bool* askedToReplace) {
  auto* dlg = qobject_cast<QFileDialog*>(modal);
  if (dlg == nullptr) {
    ADD_FAILURE() << "expected a file dialog";
    if (modal) modal->close();
    return {};
  }
  auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (edit == nullptr) {
    ADD_FAILURE() << "the file dialog has no file-name field";
    dlg->reject();
    return {};
  }
  // As a user does: into the name field, whose text then decides over a file selected before.
  QApplication::setActiveWindow(dlg);
  edit->setFocus(Qt::OtherFocusReason);
  // Cleared before the text is set, so that whatever the field does in answer to the changed
  // selection is overwritten by the typed name.
  for (QAbstractItemView* view : dlg->findChildren<QAbstractItemView*>())
    if (view->selectionModel() != nullptr) view->selectionModel()->clearSelection();
  edit->setText(Q(text));
  // A question before replacing a file opens inside accept(): answer it Yes.
  bool asked = false;
  // accept() does not return while the question is open, so a timer has to answer it from the
  // nested event loop. When no question comes, the active modal widget is not a message box and
  // the tick does nothing.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&]() {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      asked = true;
      if (QAbstractButton* yes = box->button(QMessageBox::Yes))
        yes->click();
      else
        box->accept();
    }
  });
  answer.start(10);
  static_cast<QDialog*>(dlg)->accept();  // the dialog's own accept, through the public slot
  answer.stop();
  if (askedToReplace != nullptr) *askedToReplace = asked;
  std::vector<std::string> out;
  for (const QString& f : dlg->selectedFiles()) out.push_back(P(f));
  if (dlg->isVisible()) dlg->reject();  // a refused name keeps it open: end it
  return out;
}

// Both pointers are used when the dialog appears, after this function has returned, so what they
// point to must live until then.
void CancelNextFileDialog(DialogSeen* seen, std::unique_ptr<ModalGuard>* guardAfter) {
  testing_support::OnNextModal([seen, guardAfter](QWidget* w) {
    if (seen != nullptr) *seen = Describe(w);
    if (auto* d = qobject_cast<QDialog*>(w))
      d->reject();
    else
      w->close();
    // Made only once this dialog has been dismissed: a guard running earlier could reject the
    // dialog before it was described. From here on it catches dialogs that should not come.
    if (guardAfter != nullptr) *guardAfter = std::make_unique<ModalGuard>();
  });
}

// A standardButton of 0 means Ok, and Ok also stands in when the box lacks the requested button.
// With neither, the box is rejected so that it cannot block the test. The text pointer must stay
// valid until the box appears.
void AnswerNextMessage(std::string* text, int standardButton) {
  testing_support::OnNextModal([text, standardButton](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (box == nullptr) {
      ADD_FAILURE() << "expected a message box, got " << w->metaObject()->className();
      w->close();
      return;
    }
    if (text != nullptr) *text = S(box->text());
    QAbstractButton* b = standardButton != 0 ? box->button(QMessageBox::StandardButton(standardButton)) : nullptr;
    if (b == nullptr) b = box->button(QMessageBox::Ok);
    if (b != nullptr)
      b->click();
    else
      box->reject();
  });
}

struct ModalGuard::Impl {
  QTimer timer;
};

// While the guard lives, it looks every 5 ms for an active modal widget, notes it as class and
// text, such as "QMessageBox: " and the message, and dismisses it. The callback holds the list's
// pointer, not the guard's.
ModalGuard::ModalGuard() : m_impl(new Impl), m_seen(new std::vector<std::string>) {
  auto* seen = m_seen;
  QObject::connect(&m_impl->timer, &QTimer::timeout, [seen]() {
    if (QWidget* w = QApplication::activeModalWidget()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      seen->push_back(std::string(w->metaObject()->className()) + ": " + S(box ? box->text() : w->windowTitle()));
      if (auto* d = qobject_cast<QDialog*>(w))
        d->reject();
      else
        w->close();
    }
  });
  m_impl->timer.start(5);
}

ModalGuard::~ModalGuard() {
  // The timer goes first, because its callback writes to the list deleted next.
  delete m_impl;
  delete m_seen;
}

// ---- child processes ---------------------------------------------------------------

bool InChild() {
  const char* v = std::getenv("GLYNDORA_FILEIO_CHILD");
  return v != nullptr && std::string(v) == "1";
}

// An unset variable and an empty one both read as "". The name is the key given to RunChildTest,
// so "DIR" reads GLYNDORA_FILEIO_DIR.
std::string ChildParam(const char* name) {
  const char* v = std::getenv((std::string("GLYNDORA_FILEIO_") + name).c_str());
  return v != nullptr ? v : "";
}

// Runs this same executable with a filter for one test. The first item of prefix is the program to
// start and the rest are its arguments, followed by the executable and the test flags; with an
// empty prefix the executable is started directly.
ChildRun RunChildTest(const std::vector<std::string>& prefix, const std::string& testName,
                      const std::map<std::string, std::string>& params, int timeoutMs) {
  ChildRun run;
  QStringList args;
  for (std::size_t i = 1; i < prefix.size(); ++i) args << Q(prefix[i]);
  const QString self = QCoreApplication::applicationFilePath();
  if (!prefix.empty()) args << self;
  args << Q("--gtest_filter=" + testName) << QStringLiteral("--gtest_also_run_disabled_tests");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("GLYNDORA_FILEIO_CHILD"), QStringLiteral("1"));
  // Added after the child marker, so a parameter keyed CHILD would replace it.
  for (const auto& [k, v] : params) env.insert(Q("GLYNDORA_FILEIO_" + k), Q(v));
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(prefix.empty() ? self : Q(prefix[0]), args);
  if (!p.waitForStarted(10000)) return run;
  run.started = true;
  if (!p.waitForFinished(timeoutMs)) {
    // The second wait lets the killed process end, so that its output and exit status can be read;
    // it then counts as a crash and gives -1.
    p.kill();
    p.waitForFinished();
  }
  run.output = p.readAll().toStdString();
  run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  run.skipped = run.output.find("[  SKIPPED ]") != std::string::npos;
  // Exit code 0 is not enough: GoogleTest also exits 0 when the test is skipped or the filter
  // matches nothing, and then reports 0 tests passed.
  run.passed = run.exitCode == 0 && !run.skipped && run.output.find("[  PASSED  ] 1 test") != std::string::npos;
  return run;
}

namespace {

// Whether a probe command runs and exits 0.
bool Runs(const QString& program, const QStringList& args) {
  if (QStandardPaths::findExecutable(program).isEmpty()) return false;
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The user id the child runs as inside its own user namespace; it maps to this process's
// user, so files it creates belong to us, but it has no privilege over them.
#ifndef _WIN32
const char* kUnprivilegedMap[] = {"unshare", "-U", "--map-user=1000", "--map-group=1000"};
#endif

}  // namespace

// Root is not held back by file permissions, so tests that expect a refusal run in a child without
// that privilege. On Done the child has already run the test and the caller must not run its body
// again. Must be called from within a running test, whose name it looks up.
Delegation DelegateToUnprivilegedChild(std::string* reason) {
#ifdef _WIN32
  (void)reason;
  return Delegation::RunHere;  // no POSIX administrator to drop
#else
  // The InChild check stops a child from delegating again, even one that is root in its own
  // namespace.
  if (geteuid() != 0 || InChild()) return Delegation::RunHere;
  // Probed once per process, with the same mapping the real run uses.
  static const bool available =
      Runs(QStringLiteral("unshare"), {QStringLiteral("-U"), QStringLiteral("--map-user=1000"),
                                       QStringLiteral("--map-group=1000"), QStringLiteral("true")});
  if (!available) {
    *reason = "running as root and no user namespace can be made to drop the privilege (unshare -U --map-user)";
    return Delegation::Skip;
  }
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string(info->test_suite_name()) + "." + info->name();
  std::vector<std::string> prefix(std::begin(kUnprivilegedMap), std::end(kUnprivilegedMap));
  ChildRun run = RunChildTest(prefix, name, {});
  EXPECT_TRUE(run.passed) << "as an unprivileged user, exit " << run.exitCode << ":\n" << run.output;
  return Delegation::Done;
#endif
}

// Returns a prefix for RunChildTest that mounts a tmpfs of the given size over dir, seen only
// inside the child's mount namespace. In the script $0 is "sh", $1 the size and $2 the directory;
// shift 2 leaves the test command in "$@", and exec puts it in the shell's place, so its exit code
// comes back unchanged. A failed mount exits 97. An empty result means it cannot be done, with the
// cause in reason.
std::vector<std::string> TmpfsPrefix(const std::string& dir, const std::string& size, std::string* reason) {
  static const bool available = []() {
    QTemporaryDir probe;
    return Runs(QStringLiteral("unshare"), {QStringLiteral("-Urm"), QStringLiteral("sh"), QStringLiteral("-c"),
                                            QStringLiteral("mount -t tmpfs -o size=64k none \"$0\""), probe.path()});
  }();
  if (!available) {
    *reason = "no user and mount namespace with a tmpfs can be made here (unshare -Urm; mount -t tmpfs)";
    return {};
  }
  return {"unshare", "-Urm", "sh", "-c", "mount -t tmpfs -o size=\"$1\" none \"$2\" || exit 97; shift 2; exec \"$@\"",
          "sh",      size,   dir};
}

}  // namespace fileio

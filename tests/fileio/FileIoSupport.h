// Helpers of the file tests: files on disk, the file dialog and message boxes as the
// user meets them, and scenarios run again in a child process.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QFileDialog;
class QWidget;

namespace fileio {

void WriteBytes(const std::string& path, const std::string& bytes);
// A path in the program's form: with backslashes on Windows.
std::string Native(const std::string& path);
std::optional<std::string> ReadBytes(const std::string& path);
// The names in dir, sorted, hidden ones included.
std::vector<std::string> ListDir(const std::string& dir);
// The permission bits of path (e.g. 0640), following links.
unsigned PermissionBits(const std::string& path);

// What a file dialog showed when it opened.
struct DialogSeen {
  bool shown = false;
  std::string objectName;
  std::string title;
  bool saveDialog = false;
  bool multiSelect = false;
  std::string directory;
  std::vector<std::string> filters;  // as the file-type list shows them
  std::string selectedFilter;
  std::string defaultSuffix;
  std::string nameField;  // the text of the file-name field
  std::string proposed;   // the path the dialog would give for that text
};
DialogSeen Describe(QWidget* modal);

// Types text into the file-name field and confirms. When the dialog asks before a file is
// replaced, the answer is Yes (*askedToReplace tells). Returns the paths the dialog then
// gives, in its order.
std::vector<std::string> TypeAndAccept(QWidget* modal, const std::string& text, bool* askedToReplace = nullptr);

class ModalGuard;

// Runs on the next modal widget: a file dialog is described and cancelled (and, with
// guardAfter, every modal widget after it is caught by a new guard), a message box has
// its text recorded and is answered with its default (OK, or the given button).
void CancelNextFileDialog(DialogSeen* seen, std::unique_ptr<ModalGuard>* guardAfter = nullptr);
void AnswerNextMessage(std::string* text, int standardButton = 0);

// Records every modal widget that shows up while it lives ("QMessageBox: its text", else
// the class and title), rejecting each one at once.
class ModalGuard {
 public:
  ModalGuard();
  ~ModalGuard();
  const std::vector<std::string>& Seen() const { return *m_seen; }

 private:
  struct Impl;
  Impl* m_impl;
  std::vector<std::string>* m_seen;
};

// Scenario runs in a child process: this test executable again, filtered to one test.
// The child is marked by an environment variable and receives its parameters by more.
bool InChild();
std::string ChildParam(const char* name);

struct ChildRun {
  bool started = false;
  int exitCode = -1;
  bool passed = false;  // the child test ran and passed
  bool skipped = false;
  std::string output;
};
// Runs test testName (e.g. "DISABLED_Suite.Name") in a child through the command prefix
// (empty: directly), with the given parameters.
ChildRun RunChildTest(const std::vector<std::string>& prefix, const std::string& testName,
                      const std::map<std::string, std::string>& params, int timeoutMs = 120000);

// Root may write any file, so tests of permissions run again as an unprivileged user:
// Done when the current test ran in such a child (its result is already checked), Skip
// when none can be started (reason set), RunHere when this process is not root.
enum class Delegation { RunHere, Done, Skip };
Delegation DelegateToUnprivilegedChild(std::string* reason);

// The command prefix that runs a child with a fresh tmpfs of the given size mounted on dir,
// inside a user and mount namespace; empty when that is not possible here (reason set).
std::vector<std::string> TmpfsPrefix(const std::string& dir, const std::string& size, std::string* reason);

}  // namespace fileio

// At the top of a test whose outcome depends on permission bits.
#define FILEIO_RUN_UNPRIVILEGED()                                    \
  do {                                                               \
    std::string fileio_reason_;                                      \
    switch (fileio::DelegateToUnprivilegedChild(&fileio_reason_)) {  \
      case fileio::Delegation::Skip: GTEST_SKIP() << fileio_reason_; \
      case fileio::Delegation::Done: return;                         \
      case fileio::Delegation::RunHere: break;                       \
    }                                                                \
  } while (0)

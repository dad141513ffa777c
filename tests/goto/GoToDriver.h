// Drives the Go To dialogs as a user does, and the map they work on.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/common/AppFixture.h"

class QWidget;
class QTimer;
class CRichEditCtrl;

namespace goto_test {

// The control with the given id in a dialog built from a template.
QWidget* Control(QWidget* dialog, int id);
// Selects the edit's text with Ctrl+A and types text over it.
void TypeInto(QWidget* edit, const QString& text);
// Selects the edit's text with Ctrl+A and pastes text over it with Ctrl+V.
void PasteInto(QWidget* edit, const QString& text);
// Enter on the focused control of the dialog (or the dialog itself).
void PressEnter(QWidget* dialog);

// What a dialog showed when it opened.
struct OpenState {
  bool seen = false;
  std::vector<std::string> editTexts;  // in the order of the ids asked for
  bool boxChecked = false;
  bool brushEnabled = false;
  std::string focus;  // object name of the control with the focus
};
OpenState ReadOpenState(QWidget* dialog, const std::vector<int>& editIds);

// A message box seen while a command ran. Every one is closed with Enter.
struct MessageSeen {
  std::string text;
  bool warningIcon = false;
  bool waitCursor = false;
};

// Watches for message boxes for as long as it lives, including nested ones.
class MessageBoxCatcher {
 public:
  MessageBoxCatcher();
  ~MessageBoxCatcher();
  const std::vector<MessageSeen>& Seen() const { return *m_seen; }

 private:
  std::unique_ptr<QTimer> m_timer;
  std::shared_ptr<std::vector<MessageSeen>> m_seen;
};

// How a command is started.
enum class Route { Command, Key };

// A started program with one new map holding text.
class MapSession {
 public:
  // A new map whose text is loaded as a file's bytes are.
  explicit MapSession(std::string_view text);
  // A map file opened through the application.
  struct FromFile {
    std::string path;
  };
  explicit MapSession(const FromFile& file);

  testing_support::AppFixture& App() { return m_app; }
  // Every message box shown since the map was opened (each closed with Enter).
  const std::vector<MessageSeen>& Boxes() const { return m_boxes.Seen(); }
  CRichEditCtrl& Edit() const;
  bool Ready() const;
  // Sends a command by id, or presses its accelerator on the main window.
  void Run(unsigned int id, Route route);
  void NumberBrushes();
  std::string Text() const;
  std::string SelText() const;
  long SelStart() const;
  long SelEnd() const;
  // Line i without its line end.
  std::string LineText(int i) const;

 private:
  testing_support::AppFixture m_app;
  MessageBoxCatcher m_boxes;
};

// Go To Brush as typed into its dialog. A non-empty brush is typed after setting the
// box; with andBrush false the box is then cleared again.
struct BrushEntry {
  BrushEntry(const char* e, bool a = false, const char* b = "") : entity(e), andBrush(a), brush(b) {}
  QString entity;
  bool andBrush;
  QString brush;
};
// Runs Go To Brush with the entry; OK by Enter. Returns what the dialog showed on opening.
OpenState RunGoToBrush(MapSession& map, const BrushEntry& entry, Route route = Route::Command);
// Runs Go To Line, typing (or pasting) line into the edit; OK by Enter.
OpenState RunGoToLine(MapSession& map, const QString& line, bool paste = false, Route route = Route::Command);

// A worldspawn of two brushes and a func_group without any, with LF line ends.
extern const char kTwoEntityMap[];

// LF line ends become CR LF, for texts written as raw strings.
std::string Crlf(std::string_view text);

}  // namespace goto_test

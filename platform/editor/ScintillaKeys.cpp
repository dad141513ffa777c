/*
 * Replaces the editor's built-in keyboard map with the small fixed one in kBindings.
 * AssignPlainTextKeys clears every key command of the widget it is given, then walks the table and
 * assigns each row's key and modifiers to one editor command. A combination without a row runs no
 * editor command afterwards, so a new key needs only a new row.
 */
#include "platform/qt/ScintillaWidget.h"

namespace {

// A key code, the modifier bits held with it and the message it runs. The editor matches modifiers
// exactly, so Shift with Backspace needs a row of its own although it deletes just as Backspace
// does.
struct KeyBinding {
  int key;
  int modifiers;
  int command;
};

constexpr int kNone = 0;
constexpr int kShift = QsciScintillaBase::SCMOD_SHIFT;
constexpr int kCtrl = QsciScintillaBase::SCMOD_CTRL;
constexpr int kCtrlShift = kCtrl | kShift;

using S = QsciScintillaBase;

// Caret movement, selection, deletion, Enter and Tab. Everything else (undo, clipboard,
// select all, find ...) is a command of the accelerator tables.
// clang-format off
constexpr KeyBinding kBindings[] = {
    {S::SCK_DOWN, kNone, S::SCI_LINEDOWN},
    {S::SCK_DOWN, kShift, S::SCI_LINEDOWNEXTEND},
    {S::SCK_DOWN, kCtrl, S::SCI_LINESCROLLDOWN},
    {S::SCK_UP, kNone, S::SCI_LINEUP},
    {S::SCK_UP, kShift, S::SCI_LINEUPEXTEND},
    {S::SCK_UP, kCtrl, S::SCI_LINESCROLLUP},
    {S::SCK_LEFT, kNone, S::SCI_CHARLEFT},
    {S::SCK_LEFT, kShift, S::SCI_CHARLEFTEXTEND},
    {S::SCK_LEFT, kCtrl, S::SCI_WORDLEFT},
    {S::SCK_LEFT, kCtrlShift, S::SCI_WORDLEFTEXTEND},
    {S::SCK_RIGHT, kNone, S::SCI_CHARRIGHT},
    {S::SCK_RIGHT, kShift, S::SCI_CHARRIGHTEXTEND},
    {S::SCK_RIGHT, kCtrl, S::SCI_WORDRIGHT},
    {S::SCK_RIGHT, kCtrlShift, S::SCI_WORDRIGHTEXTEND},
    {S::SCK_HOME, kNone, S::SCI_HOME},
    {S::SCK_HOME, kShift, S::SCI_HOMEEXTEND},
    {S::SCK_HOME, kCtrl, S::SCI_DOCUMENTSTART},
    {S::SCK_HOME, kCtrlShift, S::SCI_DOCUMENTSTARTEXTEND},
    {S::SCK_END, kNone, S::SCI_LINEEND},
    {S::SCK_END, kShift, S::SCI_LINEENDEXTEND},
    {S::SCK_END, kCtrl, S::SCI_DOCUMENTEND},
    {S::SCK_END, kCtrlShift, S::SCI_DOCUMENTENDEXTEND},
    {S::SCK_PRIOR, kNone, S::SCI_PAGEUP},
    {S::SCK_PRIOR, kShift, S::SCI_PAGEUPEXTEND},
    {S::SCK_NEXT, kNone, S::SCI_PAGEDOWN},
    {S::SCK_NEXT, kShift, S::SCI_PAGEDOWNEXTEND},
    {S::SCK_BACK, kNone, S::SCI_DELETEBACK},
    {S::SCK_BACK, kShift, S::SCI_DELETEBACK},
    {S::SCK_BACK, kCtrl, S::SCI_DELWORDLEFT},
    {S::SCK_DELETE, kNone, S::SCI_CLEAR},
    {S::SCK_DELETE, kCtrl, S::SCI_DELWORDRIGHT},
    {S::SCK_RETURN, kNone, S::SCI_NEWLINE},
    {S::SCK_RETURN, kShift, S::SCI_NEWLINE},
    {S::SCK_TAB, kNone, S::SCI_TAB},
    {S::SCK_TAB, kShift, S::SCI_BACKTAB},
};
// clang-format on

}  // namespace

void AssignPlainTextKeys(QsciScintillaBase& sci) {
  // This comes first: after the loop it would wipe the new bindings too.
  sci.SendScintilla(S::SCI_CLEARALLCMDKEYS);
  for (const KeyBinding& b : kBindings) {
    // The key code goes in the low 16 bits and the modifiers above them: Ctrl+Shift+Home is 304
    // with modifiers 3, giving 0x30130.
    const unsigned long keyDefinition =
        static_cast<unsigned long>(b.key) | (static_cast<unsigned long>(b.modifiers) << 16);
    sci.SendScintilla(S::SCI_ASSIGNCMDKEY, keyDefinition, static_cast<long>(b.command));
  }
}

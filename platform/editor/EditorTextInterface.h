// The editor's text as assistive technologies read it: characters counted from the start of
// the text, the caret, the selection (also one the program set, which the editing component
// reports only once it is offered as the X11 primary selection), lines and words, edits.
#pragma once

class QAccessibleInterface;
class QsciScintillaBase;

// The full interface of the editor widget, made while an assistive technology is active.
QAccessibleInterface* MakeEditorTextInterface(QsciScintillaBase* editor);

// Whether iface is one MakeEditorTextInterface made.
bool IsEditorTextInterface(QAccessibleInterface* iface);

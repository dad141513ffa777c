// The Scintilla widget of the rich-edit control, with its command keys cut down to those
// of a plain-text control.
#pragma once

#include <Qsci/qsciscintillabase.h>

class ScintillaWidget : public QsciScintillaBase {
 public:
  explicit ScintillaWidget(QWidget* parent = nullptr);

 protected:
  // Keys with Ctrl or Alt (not both, which is AltGr) never insert their character: they
  // belong to the accelerator tables.
  void keyPressEvent(QKeyEvent* e) override;
};

// Clears Scintilla's command keys and assigns back caret movement, selection, deletion,
// Enter and Tab.
void AssignPlainTextKeys(QsciScintillaBase& sci);

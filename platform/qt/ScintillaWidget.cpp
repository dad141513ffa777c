/*
 * Filters key presses on their way to Scintilla, passing on a copy without text when exactly one
 * of Ctrl (or Meta) and Alt is held.
 */
#include "platform/qt/ScintillaWidget.h"

#include <QKeyEvent>

ScintillaWidget::ScintillaWidget(QWidget* parent) : QsciScintillaBase(parent) {}

void ScintillaWidget::keyPressEvent(QKeyEvent* e) {
  const Qt::KeyboardModifiers mods = e->modifiers();
  const bool ctrl = mods.testFlag(Qt::ControlModifier) || mods.testFlag(Qt::MetaModifier);
  const bool alt = mods.testFlag(Qt::AltModifier);
  // Equal flags mean neither modifier or both; a key without text has nothing to strip.
  if (ctrl == alt || e->text().isEmpty()) {
    QsciScintillaBase::keyPressEvent(e);
    return;
  }
  // The same key without its text: bound movement keys still work, nothing is typed.
  QKeyEvent bare(e->type(), e->key(), mods, e->nativeScanCode(), e->nativeVirtualKey(), e->nativeModifiers(), QString(),
                 e->isAutoRepeat(), e->count());
  QsciScintillaBase::keyPressEvent(&bare);
  // Qt looks at the original event to decide whether the parent gets the key, so the copy's answer
  // is carried back.
  e->setAccepted(bare.isAccepted());
}

#include "platform/editor/EditorAccessibility.h"

#include <Qsci/qsciscintillabase.h>

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface* PlainEditorInterface(const QString&, QObject* object) {
  auto* editor = qobject_cast<QsciScintillaBase*>(object);
  if (editor == nullptr || QAccessible::isActive()) return nullptr;  // the component's own
  return new QAccessibleWidget(editor, QAccessible::EditableText);
}

}  // namespace

void LimitEditorAccessibility(QsciScintillaBase* widget) {
  // Factories installed later are asked first, so this one is installed after the
  // component has installed its own (when its first widget is made).
  static const bool installed = [] {
    QAccessible::installFactory(PlainEditorInterface);
    return true;
  }();
  (void)installed;
  // No modification notifications at all: any one that passes the mask (an insertion
  // also carries the "performed by the user" bit) reaches the component's handler.
  if (!QAccessible::isActive()) widget->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0UL);
}

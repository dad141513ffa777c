#include "platform/editor/EditorAccessibility.h"
#include "platform/qt/QtText.h"

#include <Qsci/qsciscintillabase.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "platform/editor/EditorTextInterface.h"
#include "platform/editor/LongLines.h"

namespace {

// The interface given while no assistive technology is active: a role and a name, no text.
class PlainEditorInterface : public QAccessibleWidget {
 public:
  explicit PlainEditorInterface(QWidget* editor) : QAccessibleWidget(editor, QAccessible::EditableText) {}
};

// Whether an assistive technology is active, as the platform last said. The offscreen and
// minimal platforms have no accessibility of their own; their activation is told only by
// QAccessible::setActive.
bool g_bActive = false;

AccessibilityEventSink g_sink = &QAccessible::updateAccessibility;

std::vector<QPointer<QsciScintillaBase>>& Editors() {
  static std::vector<QPointer<QsciScintillaBase>> editors;
  return editors;
}

QAccessibleInterface* EditorInterface(const QString&, QObject* object) {
  auto* editor = qobject_cast<QsciScintillaBase*>(object);
  if (editor == nullptr) return nullptr;
  const auto& editors = Editors();
  if (std::find(editors.begin(), editors.end(), editor) == editors.end()) return nullptr;  // the component's own
  if (g_bActive) return MakeEditorTextInterface(editor);
  return new PlainEditorInterface(editor);
}

unsigned long EventMask(const QsciScintillaBase& editor, bool full) {
  if (full) return static_cast<unsigned long>(QsciScintillaBase::SC_MODEVENTMASKALL);
  // The notices before a change carry what changes and pass the component's handler by.
  const unsigned long told = editor.property(kTellsChanges).toBool()
                                 ? QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE
                                 : 0UL;
  return longlines::ModificationEvents(editor) | told;
}

void UseFullInterface(QsciScintillaBase* editor, bool full) {
  editor->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, EventMask(*editor, full));
  // Qt keeps an object's interface for the object's life: one of the wrong kind goes, and
  // the next request makes the right one.
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(editor);
  if (iface != nullptr && (dynamic_cast<PlainEditorInterface*>(iface) != nullptr) == full) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    if (full) {
      QAccessibleEvent created(editor, QAccessible::ObjectCreated);
      QAccessible::updateAccessibility(&created);
    }
  }
}

class ActivationWatch : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override {
    if (active == g_bActive) return;
    g_bActive = active;
    for (const QPointer<QsciScintillaBase>& e : Editors())
      if (!e.isNull()) UseFullInterface(e.data(), active);
  }
};

// Names the editor after the window or sub-window holding it, and follows its title.
class EditorNamer : public QObject {
 public:
  explicit EditorNamer(QsciScintillaBase* editor) : QObject(editor), m_editor(editor) {
    editor->installEventFilter(this);
    Follow();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_editor && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)) Follow();
    if (watched == m_holder && event->type() == QEvent::WindowTitleChange) Name();
    return false;
  }

 private:
  void Follow() {
    QWidget* holder = m_editor->parentWidget();
    while (holder != nullptr && qobject_cast<QMdiSubWindow*>(holder) == nullptr && !holder->isWindow())
      holder = holder->parentWidget();
    if (holder != m_holder) {
      if (m_holder != nullptr) m_holder->removeEventFilter(this);
      m_holder = holder;
      if (holder != nullptr) holder->installEventFilter(this);
    }
    Name();
  }

  void Name() {
    const QString title = m_holder != nullptr ? CaptionShown(m_holder->windowTitle()) : QString();
    if (m_editor->accessibleName() != title) m_editor->setAccessibleName(title);
  }

  QsciScintillaBase* m_editor;
  QPointer<QWidget> m_holder;
};

// Sends one selection event for the program's selections of its editor, from the event loop,
// and an event for each move of its caret (which the component sends only from an interface
// of its own).
class SelectionAnnouncer : public QObject {
 public:
  static constexpr const char* kName = "selectionAnnouncer";
  explicit SelectionAnnouncer(QsciScintillaBase* editor) : QObject(editor), m_editor(editor) {
    setObjectName(QLatin1String(kName));
    connect(editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { CaretMoved(); });
  }

  void Queue() {
    if (m_bPending) return;
    m_bPending = true;
    m_start = Send(QsciScintillaBase::SCI_GETSELECTIONSTART);
    m_end = Send(QsciScintillaBase::SCI_GETSELECTIONEND);
    QMetaObject::invokeMethod(
        this, [this] { Announce(); }, Qt::QueuedConnection);
  }

 private:
  long Send(unsigned int msg, unsigned long w = 0, long l = 0) const { return m_editor->SendScintilla(msg, w, l); }
  // The position as a count of characters, as the text interface counts.
  int Offset(long position) const {
    return static_cast<int>(Send(QsciScintillaBase::SCI_COUNTCHARACTERS, 0, position));
  }

  void CaretMoved() {
    if (!g_bActive) {
      m_caret = -1;
      return;
    }
    const int caret = Offset(Send(QsciScintillaBase::SCI_GETCURRENTPOS));
    if (caret == m_caret) return;
    m_caret = caret;
    QAccessibleTextCursorEvent event(m_editor, caret);
    g_sink(&event);
  }

  void Announce() {
    m_bPending = false;
    // A selection set in one step moves the caret without the component's notice of a move.
    CaretMoved();
    const long start = Send(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long end = Send(QsciScintillaBase::SCI_GETSELECTIONEND);
    if (!g_bActive || (start == m_start && end == m_end)) return;
    QAccessibleTextSelectionEvent event(m_editor, Offset(start), Offset(end));
    event.setCursorPosition(Offset(Send(QsciScintillaBase::SCI_GETCURRENTPOS)));
    g_sink(&event);
  }

  QsciScintillaBase* m_editor;
  bool m_bPending = false;
  long m_start = 0, m_end = 0;
  int m_caret = -1;
};

}  // namespace

AccessibilityEventSink SetAccessibilityEventSink(AccessibilityEventSink sink) {
  const AccessibilityEventSink previous = g_sink;
  g_sink = sink != nullptr ? sink : &QAccessible::updateAccessibility;
  return previous;
}

void AnnounceSelection(QsciScintillaBase* widget) {
  if (!g_bActive || widget == nullptr) return;
  auto* announcer = dynamic_cast<SelectionAnnouncer*>(
      widget->findChild<QObject*>(QLatin1String(SelectionAnnouncer::kName), Qt::FindDirectChildrenOnly));
  if (announcer == nullptr) announcer = new SelectionAnnouncer(widget);
  announcer->Queue();
}

void LimitEditorAccessibility(QsciScintillaBase* widget) {
  // Factories installed later are asked first, so this one is installed after the
  // component has installed its own (when its first widget is made).
  static ActivationWatch watch;
  static const bool installed = [] {
    g_bActive = QAccessible::isActive();
    QAccessible::installFactory(EditorInterface);
    QAccessible::installActivationObserver(&watch);
    return true;
  }();
  (void)installed;
  auto& editors = Editors();
  std::erase_if(editors, [](const QPointer<QsciScintillaBase>& e) { return e.isNull(); });
  editors.emplace_back(widget);
  new EditorNamer(widget);
  new SelectionAnnouncer(widget);
  // No modification notifications at all: any one that passes the mask (an insertion
  // also carries the "performed by the user" bit) reaches the component's handler.
  if (!g_bActive) widget->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0UL);
}

void RefreshModificationEvents(QsciScintillaBase* widget) {
  widget->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, EventMask(*widget, g_bActive));
}

// The map editor as an assistive technology meets it: its name, and the full text
// interface from the moment one becomes active, also for maps opened before.
#include <gtest/gtest.h>

#include <Qsci/qsciscintillabase.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "AppFixture.h"
#include "Fixtures.h"
#include "app/GlyndoraApp.h"
#include "frame/GlyndoraView.h"
#include "platform/base/StdIds.h"
#include "platform/editor/CRichEditCtrl.h"
#include "platform/editor/EditorAccessibility.h"

using testing_support::AppFixture;

namespace {

constexpr long kBeforeChange = QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE;

}  // namespace

namespace {

QsciScintillaBase* Editor(CGlyndoraView* view) {
  return view != nullptr ? qobject_cast<QsciScintillaBase*>(view->GetWidget()) : nullptr;
}

// Tells the program an assistive technology started, and that it stopped at the end.
class AssistiveTechnology {
 public:
  AssistiveTechnology() { QAccessible::setActive(true); }
  ~AssistiveTechnology() { QAccessible::setActive(false); }
};

std::string Name(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).toStdString(); }

}  // namespace

TEST(EditorAccessibility, EditorIsNamedAfterItsMapWindow) {
  AppFixture fx;
  fx.App().OpenDocumentFile(testing_support::MapFile("q1/tb_cube.map").c_str());
  QsciScintillaBase* cube = Editor(fx.ActiveView());
  ASSERT_TRUE(fx.Send(ID_FILE_NEW));
  QsciScintillaBase* fresh = Editor(fx.ActiveView());
  ASSERT_NE(cube, nullptr);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(Name(cube), "tb_cube.map");
  EXPECT_EQ(Name(fresh), "Map1");
  // A second window on the map: both are told apart as their captions are.
  ASSERT_TRUE(fx.Send(ID_WINDOW_NEW));
  QsciScintillaBase* second = Editor(fx.ActiveView());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Name(second), "Map1:2");
  EXPECT_EQ(Name(fresh), "Map1:1");
}

TEST(EditorAccessibility, MapOpenedBeforeAnAssistiveTechnologyGetsTheTextInterfaceWhenOneStarts) {
  AppFixture fx;
  fx.App().OpenDocumentFile(testing_support::MapFile("q1/tb_cube.map").c_str());
  CGlyndoraView* view = fx.ActiveView();
  QsciScintillaBase* early = Editor(view);
  ASSERT_NE(early, nullptr);
  CRichEditCtrl& ctrl = view->GetRichEditCtrl();
  const long length = ctrl.GetTextLength();

  // Without one: a plain editable text, and the editor sends no change notices but those
  // before a change, which the map view follows and the component's handler passes by.
  QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(early);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->role(), QAccessible::EditableText);
  EXPECT_EQ(plain->textInterface(), nullptr);
  EXPECT_EQ(early->SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK) & ~kBeforeChange, 0);

  {
    AssistiveTechnology at;
    struct Case {
      const char* name;
      QsciScintillaBase* editor;
    };
    fx.App().OpenDocumentFile(testing_support::MapFile("valve220/ew_q1_csg_detail_fence_detail_wall.map").c_str());
    QsciScintillaBase* later = Editor(fx.ActiveView());
    ASSERT_NE(later, nullptr);
    for (const Case& c : {Case{"opened before", early}, Case{"opened after", later}}) {
      SCOPED_TRACE(c.name);
      QAccessibleInterface* full = QAccessible::queryAccessibleInterface(c.editor);
      ASSERT_NE(full, nullptr);
      ASSERT_NE(full->textInterface(), nullptr);
      EXPECT_NE(c.editor->SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK), 0);
      EXPECT_FALSE(full->text(QAccessible::Name).isEmpty());
    }
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(early)->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), length);
    EXPECT_EQ(text->text(0, 12).toStdString(), ctrl.StreamOutBytes().substr(0, 12));
    // Typing reaches it.
    ctrl.SetSel(0, 0);
    ctrl.ReplaceSel("//x\r\n");
    EXPECT_EQ(text->characterCount(), length + 5);
  }

  // Stopped again: back to the plain interface and only the notices before a change.
  QAccessibleInterface* again = QAccessible::queryAccessibleInterface(early);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->textInterface(), nullptr);
  EXPECT_EQ(early->SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK) & ~kBeforeChange, 0);
}

namespace {

// The text events an assistive technology is sent for one editor, while it lives: each
// selection's range and each caret position.
class TextEvents {
 public:
  explicit TextEvents(QObject* editor) : m_previous(SetAccessibilityEventSink(&Handler)) {
    s_editor = editor;
    s_selections.clear();
    s_carets.clear();
  }
  ~TextEvents() {
    SetAccessibilityEventSink(m_previous);
    s_editor = nullptr;
  }
  const std::vector<std::pair<int, int>>& Selections() const { return s_selections; }
  const std::vector<int>& Carets() const { return s_carets; }

 private:
  static void Handler(QAccessibleEvent* event) {
    if (event->object() != s_editor) return;
    if (event->type() == QAccessible::TextSelectionChanged) {
      auto* sel = static_cast<QAccessibleTextSelectionEvent*>(event);
      s_selections.emplace_back(sel->selectionStart(), sel->selectionEnd());
    } else if (event->type() == QAccessible::TextCaretMoved) {
      s_carets.push_back(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition());
    }
  }
  static inline QObject* s_editor = nullptr;
  static inline std::vector<std::pair<int, int>> s_selections;
  static inline std::vector<int> s_carets;
  AccessibilityEventSink m_previous;
};

}  // namespace

TEST(EditorAccessibility, SelectionsTheProgramSetsAreAnnouncedOnce) {
  AppFixture fx;
  fx.App().OpenDocumentFile(testing_support::MapFile("q1/tb_cube.map").c_str());
  CGlyndoraView* view = fx.ActiveView();
  QsciScintillaBase* editor = Editor(view);
  ASSERT_NE(editor, nullptr);
  CRichEditCtrl& ctrl = view->GetRichEditCtrl();
  AssistiveTechnology at;
  const TextEvents events(editor);

  // One selection, one event with its range; set twice over before the loop runs, one event
  // for the last.
  ctrl.SetSel(5, 12);
  QCoreApplication::processEvents();
  ctrl.SetSel(0, 3);
  ctrl.SetSel(20, 30);
  QCoreApplication::processEvents();
  // Restyling takes the selection away and puts it back: nothing to announce.
  view->ApplyAppearance();
  QCoreApplication::processEvents();

  EXPECT_EQ(events.Selections(), (std::vector<std::pair<int, int>>{{5, 12}, {20, 30}}));
  long start = 0, end = 0;
  ctrl.GetSel(start, end);
  EXPECT_EQ(start, 20);
  EXPECT_EQ(end, 30);
}

TEST(EditorAccessibility, TheTextInterfaceReportsTheSelectionTheProgramSetInCharacters) {
  AppFixture fx;
  fx.App().OpenDocumentFile(testing_support::MapFile("q1/tb_cube.map").c_str());
  CGlyndoraView* view = fx.ActiveView();
  QsciScintillaBase* editor = Editor(view);
  ASSERT_NE(editor, nullptr);
  CRichEditCtrl& ctrl = view->GetRichEditCtrl();
  // A two-byte character first, so that characters and bytes differ.
  ctrl.SetSel(0, 0);
  ctrl.ReplaceSel("// \xC3\xA9\r\n");
  const std::string bytes = ctrl.StreamOutBytes();
  const QString before =
      QApplication::clipboard()->supportsSelection() ? QApplication::clipboard()->text(QClipboard::Selection) : "";
  AssistiveTechnology at;
  QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(editor)->textInterface();
  ASSERT_NE(text, nullptr);
  const TextEvents events(editor);

  // As Go To Brush selects a brush.
  ctrl.SetSel(12, 19);
  QCoreApplication::processEvents();
  int start = -1, end = -1;
  EXPECT_EQ(text->selectionCount(), 1);
  text->selection(0, &start, &end);
  EXPECT_EQ(std::pair(start, end), std::pair(11, 18));
  EXPECT_EQ(text->text(start, end).toStdString(), bytes.substr(12, 7));
  EXPECT_EQ(text->cursorPosition(), 18);
  EXPECT_EQ(text->textAtOffset(2, QAccessible::LineBoundary, &start, &end).toStdString(), "// \xC3\xA9\r\n");
  EXPECT_EQ(std::pair(start, end), std::pair(0, 6));
  if (QApplication::clipboard()->supportsSelection()) {
    EXPECT_EQ(QApplication::clipboard()->text(QClipboard::Selection), before);
  }

  // Nothing selected: none reported; the caret's moves are told.
  ctrl.SetSel(30, 30);
  QCoreApplication::processEvents();
  EXPECT_EQ(text->selectionCount(), 0);
  text->selection(0, &start, &end);
  EXPECT_EQ(std::pair(start, end), std::pair(0, 0));
  ASSERT_FALSE(events.Carets().empty());
  EXPECT_EQ(events.Carets().back(), 29);
}

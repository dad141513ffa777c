// Map documents and map windows through the real route: New, open, number, undo,
// the question before closing, a second window, and bad input kept byte for byte.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMessageBox>
#include <QTest>

#include "AppFixture.h"
#include "MapDocSupport.h"
#include "ModalDriver.h"
#include "app/GlyndoraApp.h"
#include "doc/GlyndoraDoc.h"
#include "frame/GlyndoraView.h"
#include "frame/MainFrm.h"
#include "platform/base/StdIds.h"
#include "platform/core/LineModel.h"
#include "platform/editor/CRichEditCtrl.h"
#include "res/resource.h"
#include "tools/numbering/NumberBrushes.h"

using mapdoc_test::ReadFile;
using mapdoc_test::WriteFile;
using testing_support::AppFixture;
using testing_support::OnNextModal;

namespace {

// Reads from the view's editor, not from the document or the file, so a test can compare what one
// particular window holds.
std::string Text(CGlyndoraView* v) { return v->GetRichEditCtrl().StreamOutBytes(); }

// What the program's Number Brushes gives for a file's bytes: the text replaced whole
// takes the map's line-end style.
std::string Numbered(const std::string& bytes) {
  // The style comes from the original bytes, and CR LF wins a tie. Two CR LF, two LF and one CR
  // therefore turn every line end of the numbered text into CR LF.
  return linemodel::JoinLines(NumberBrushes(std::string_view(bytes)), linemodel::DetectLineEnd(bytes));
}

// Answers the next message box with the given button and records its text.
void Answer(QMessageBox::StandardButton button, std::string* text = nullptr) {
  // Call this before the action that opens the box: a modal box holds up the caller until it is
  // answered. The string behind the pointer must live until then.
  OnNextModal([button, text](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    // The text is copied before the click, since the click ends the box.
    if (text) *text = box->text().toStdString();
    box->button(button)->click();
  });
}

}  // namespace

TEST(MapDocument, NewMapsAreNumberedAndUnmodified) {
  AppFixture fx;
  ASSERT_TRUE(fx.Send(ID_FILE_NEW));
  EXPECT_EQ(fx.ActiveDoc()->GetTitle(), "Map1");
  EXPECT_FALSE(fx.ActiveDoc()->IsModified());
  // Map1 is still open here, so the second new map has to get the next number.
  ASSERT_TRUE(fx.Send(ID_FILE_NEW));
  EXPECT_EQ(fx.ActiveDoc()->GetTitle(), "Map2");
  EXPECT_FALSE(fx.ActiveDoc()->IsModified());
  EXPECT_EQ(Text(fx.ActiveView()), "");
}

TEST(MapDocument, OpenedMapShowsItsBytesAndSavesThemUnchanged) {
  QTemporaryDir dir;
  // The text is valid RTF source. An editor that interpreted it would show only "Hello", so equal
  // bytes prove that maps are loaded and saved as plain text.
  const std::string rtf = "{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}\\f0 Hello}\r\n";
  std::string path = WriteFile(dir, "rich.map", rtf);
  AppFixture fx;
  ASSERT_NE(fx.App().OpenDocumentFile(path.c_str()), nullptr);
  EXPECT_EQ(Text(fx.ActiveView()), rtf);
  EXPECT_FALSE(fx.ActiveDoc()->IsModified());
  EXPECT_EQ(fx.ActiveDoc()->GetTitle(), "rich.map");
  EXPECT_TRUE(fx.ActiveDoc()->OnSaveDocument(path.c_str()));
  EXPECT_EQ(ReadFile(path), rtf);
}

TEST(MapDocument, NumberBrushesFromMenuKeyAndToolbarWithStatusTextsAndOneUndo) {
  QTemporaryDir dir;
  const std::string map =
      "{\r\n\"classname\" \"worldspawn\"\r\n{\r\n( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) A 0 0 0 1 1\r\n}\r\n}";
  std::string path = WriteFile(dir, "m.map", map);
  AppFixture fx;
  ASSERT_NE(fx.App().OpenDocumentFile(path.c_str()), nullptr);
  CGlyndoraView* view = fx.ActiveView();

  // Opening the map may have reported texts of its own; they must not mix with those of the
  // numbering.
  fx.TakeStatusTexts();
  ASSERT_TRUE(fx.Send(ID_TOOLS_NUMBERBRUSHES));  // the menu item's route
  std::vector<std::string> texts = fx.TakeStatusTexts();
  std::vector<std::string> expected = {"Numbering brushes..."};
  // The map has six lines and the reported index counts from 0, so the texts run from 0/6 to 5/6
  // and the completion text takes the place of a 6/6.
  for (int i = 0; i < 6; ++i) expected.push_back("Numbering brushes... " + std::to_string(i) + "/6 lines");
  expected.push_back("Brush numbering completed");
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(Text(view), Numbered(map));
  EXPECT_TRUE(fx.ActiveDoc()->IsModified());

  // Ctrl+Z takes the whole numbering back in one step.
  QTest::keyClick(view->GetWidget(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(view), map);

  // Alt+N, and the toolbar button, number the active map too.
  QTest::keyClick(view->GetWidget(), Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(Text(view), Numbered(map));
  // Takes the Alt+N numbering back, so that the toolbar button also starts from the unnumbered map
  // and its effect can be seen.
  view->GetRichEditCtrl().Undo();
  // Brings the command states up to date before the button is used, since a disabled QAction does
  // not react to trigger().
  fx.Frame()->OnIdleUpdateCmdUI();
  fx.Frame()->m_wndToolBar.GetButtonAction(ID_TOOLS_NUMBERBRUSHES)->trigger();
  EXPECT_EQ(Text(view), Numbered(map));
}

TEST(MapDocument, LongLineIsOneEditorLine) {
  QTemporaryDir dir;
  std::string line(2000, 'x');
  std::string path = WriteFile(dir, "long.map", "a\r\n" + line + "\r\nb");
  AppFixture fx;
  ASSERT_NE(fx.App().OpenDocumentFile(path.c_str()), nullptr);
  CRichEditCtrl& edit = fx.ActiveView()->GetRichEditCtrl();
  // Three lines mean that the 2000 characters are not wrapped or cut into more editor lines.
  EXPECT_EQ(edit.GetLineCount(), 3);
  EXPECT_EQ(edit.LineIndex(2) - edit.LineIndex(1), 2002);
}

TEST(MapDocument, QuestionBeforeClosingYesNoCancel) {
  QTemporaryDir dir;
  std::string path = WriteFile(dir, "q.map", "old");
  struct Row {
    QMessageBox::StandardButton answer;
    bool windowStays;
    const char* onDisk;
  } rows[] = {
      {QMessageBox::Cancel, true, "old"},
      {QMessageBox::No, false, "old"},
      {QMessageBox::Yes, false, "oldnew"},
  };
  for (const Row& r : rows) {
    // Every row starts from the same file content and a program of its own, so neither a save nor
    // a window left open by one answer reaches the next row.
    WriteFile(dir, "q.map", "old");
    AppFixture fx;
    ASSERT_NE(fx.App().OpenDocumentFile(path.c_str()), nullptr);
    CRichEditCtrl& edit = fx.ActiveView()->GetRichEditCtrl();
    // Puts the caret behind the three bytes of "old", so the insertion gives "oldnew" and not a
    // replacement.
    edit.SetSel(3, 3);
    edit.ReplaceSel("new");
    ASSERT_TRUE(fx.ActiveDoc()->IsModified());
    std::string question;
    Answer(r.answer, &question);
    fx.Send(ID_FILE_CLOSE);
    EXPECT_EQ(question, "Save changes to q.map?");
    // Only Cancel keeps the map open. No and Yes both close it and differ in what the file holds
    // afterwards.
    EXPECT_EQ(fx.OpenDocumentCount(), r.windowStays ? 1 : 0) << r.answer;
    EXPECT_EQ(ReadFile(path), r.onDisk) << r.answer;
  }
}

TEST(MapDocument, ExitAsksAboutEveryModifiedMapAndCancelKeepsRunning) {
  AppFixture fx;
  fx.Send(ID_FILE_NEW);
  fx.ActiveView()->GetRichEditCtrl().ReplaceSel("one");
  fx.Send(ID_FILE_NEW);
  fx.ActiveView()->GetRichEditCtrl().ReplaceSel("two");
  // No to the first, Cancel to the second: nothing closes.
  std::vector<std::string> asked;
  // The handler for the second box is set from inside the first, before the first is answered,
  // because the second question comes up while OnClose is still running.
  OnNextModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    asked.push_back(box->text().toStdString());
    OnNextModal([&](QWidget* w2) {
      auto* box2 = qobject_cast<QMessageBox*>(w2);
      asked.push_back(box2->text().toStdString());
      box2->button(QMessageBox::Cancel)->click();
    });
    box->button(QMessageBox::No)->click();
  });
  EXPECT_FALSE(fx.Frame()->OnClose());
  EXPECT_EQ(asked, (std::vector<std::string>{"Save changes to Map1?", "Save changes to Map2?"}));
  // Map1 stays open too, although its question was answered with No: closing must wait until every
  // map has been asked about.
  EXPECT_EQ(fx.OpenDocumentCount(), 2);
  // No to both: the program may close.
  asked.clear();
  // Both maps are expected to ask again; the No given to Map1 before the cancelled exit does not
  // count for this one.
  OnNextModal([&](QWidget* w) {
    qobject_cast<QMessageBox*>(w)->button(QMessageBox::No)->click();
    OnNextModal([&](QWidget* w2) { qobject_cast<QMessageBox*>(w2)->button(QMessageBox::No)->click(); });
  });
  EXPECT_TRUE(fx.Frame()->OnClose());
  EXPECT_EQ(fx.OpenDocumentCount(), 0);
}

TEST(MapDocument, SecondWindowSharesTheTextAndClosingOneKeepsTheMap) {
  AppFixture fx;
  fx.Send(ID_FILE_NEW);
  CGlyndoraDoc* doc = fx.ActiveDoc();
  CGlyndoraView* first = fx.ActiveView();
  ASSERT_TRUE(fx.Send(ID_WINDOW_NEW));
  CGlyndoraView* second = fx.ActiveView();
  ASSERT_NE(first, second);
  EXPECT_EQ(second->GetDocument(), doc);
  // The title carries the window number after the map's name once the map has a second window.
  EXPECT_EQ(fx.MainWidget()->windowTitle().toStdString(), "Glyndora for Windows - Map1:2");
  // The edit goes in through the first window although the second is active, so the text has to
  // reach a view that did not make the change.
  first->GetRichEditCtrl().ReplaceSel("{ shared");
  EXPECT_EQ(Text(second), "{ shared");
  // Closing the second window keeps the map and its text in the first.
  static_cast<CFrameWnd*>(second->GetParentFrame())->GetWidget()->close();
  // Lets pending window events run before the open maps are counted. No answer is set up for a
  // box, since the map stays open in the first window and closing the second should ask nothing.
  QApplication::processEvents();
  EXPECT_EQ(fx.OpenDocumentCount(), 1);
  EXPECT_EQ(Text(first), "{ shared");
  EXPECT_TRUE(doc->IsModified());
}

TEST(MapDocument, UnreadableFileTellsTheUserAndOpensNothing) {
  AppFixture fx;
  std::string text;
  Answer(QMessageBox::Ok, &text);
  EXPECT_EQ(fx.App().OpenDocumentFile("/nonexistent/dir/missing.map"), nullptr);
  // Only the file name is looked for, so the rest of the message can be reworded without breaking
  // the test.
  EXPECT_NE(text.find("missing.map"), std::string::npos) << text;
  EXPECT_EQ(fx.OpenDocumentCount(), 0);
}

// Bad input opens, numbers and saves back without a byte lost that numbering did not change.
TEST(MapDocument, BadInputSurvivesOpenNumberAndSave) {
  std::string allBytes;
  for (int i = 0; i < 256; ++i) allBytes.push_back(static_cast<char>(i));
  struct Row {
    const char* name;
    // A std::string, because the bytes include NUL: the NUL row passes its length of 17, where a
    // plain C string would end after the first brace.
    std::string bytes;
  } rows[] = {
      {"empty", ""},
      {"every byte value", allBytes + allBytes},
      {"NUL bytes", std::string("{\0\r\n\"a\" \"\0b\"\r\n}\r\n", 17)},
      {"not UTF-8", "{\r\n\"message\" \"caf\xE9 \xFF\xFE\"\r\n}\r\n"},
      {"lone CR", "{\r\"a\" \"b\"\r{\r( 0 0 0 )\r}\r}\r"},
      {"mixed ends", "{\r\n\"a\" \"b\"\n{\r( 0 0 0 )\r\n}\n}"},
      {"no final line end", "{\n\"classname\" \"worldspawn\"\n}"},
      {"one megabyte line", "{\n\"k\" \"" + std::string(1 << 20, 'v') + "\"\n{ {\n}\n}\n"},
  };
  QTemporaryDir dir;
  AppFixture fx;
  for (const Row& r : rows) {
    // The row's index makes the file name, bad_0.map for the first. This works only while r is a
    // reference into rows, not a copy.
    std::string path = WriteFile(dir, QString("bad_%1.map").arg(&r - rows), r.bytes);
    ASSERT_NE(fx.App().OpenDocumentFile(path.c_str()), nullptr) << r.name;
    CGlyndoraView* view = fx.ActiveView();
    // Checked before numbering, so that a byte lost on opening is not mistaken for a numbering
    // fault.
    EXPECT_EQ(Text(view), r.bytes) << r.name;
    ASSERT_TRUE(fx.Send(ID_TOOLS_NUMBERBRUSHES)) << r.name;
    EXPECT_EQ(Text(view), Numbered(r.bytes)) << r.name;
    ASSERT_TRUE(fx.ActiveDoc()->OnSaveDocument(path.c_str())) << r.name;
    EXPECT_EQ(ReadFile(path), Numbered(r.bytes)) << r.name;
    // With the flag cleared, the close below has no reason to ask about saving, a question that
    // nothing here would answer. Closing each map also keeps the shared program from collecting
    // windows.
    fx.ActiveDoc()->SetModifiedFlag(FALSE);
    fx.Send(ID_FILE_CLOSE);
  }
}

// The accelerator table's keys in a map window: each key and its variant do the same.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include "AppFixture.h"
#include "frame/GlyndoraView.h"
#include "frame/MainFrm.h"
#include "platform/base/StdIds.h"
#include "platform/editor/CRichEditCtrl.h"
#include "platform/frames/AcceleratorFilter.h"
#include "platform/resources/ResourceRecords.h"
#include "res/Resources.h"
#include "res/resource.h"

using testing_support::AppFixture;

namespace {

struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers mods;
};

// What a key leaves behind, read after the last press; a selection whose start equals its end is a
// bare caret.
struct Outcome {
  std::string text;
  long selStart, selEnd;
  std::string clipboard;
};

// Types a key into a map holding "abc def" with "abc" selected and the clipboard "XY".
Outcome Press(Key k, int times = 1) {
  // A new program for each call, so a cut or paste by one key can't change what the next key
  // starts from.
  AppFixture fx;
  fx.Send(ID_FILE_NEW);
  CRichEditCtrl& edit = fx.ActiveView()->GetRichEditCtrl();
  edit.ReplaceSel("abc def");
  edit.SetSel(0, 3);
  QApplication::clipboard()->setText("XY");
  // The key goes to the editor's own widget, where a user's typing would arrive, and not straight
  // to a command.
  for (int i = 0; i < times; ++i) QTest::keyClick(edit.GetWidget(), k.key, k.mods);
  Outcome o;
  o.text = edit.StreamOutBytes();
  edit.GetSel(o.selStart, o.selEnd);
  o.clipboard = QApplication::clipboard()->text().toStdString();
  return o;
}

}  // namespace

TEST(Keys, EachKeyAndItsVariantHaveTheSameEffect) {
  struct Row {
    const char* what;
    Key key, variant;
    // Expected text and clipboard after the key. Paste puts "XY" over the selected "abc", giving
    // "XY def", and leaves the clipboard as it was.
    std::string text;
    std::string clipboard;
  } rows[] = {
      {"copy", {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ControlModifier}, "abc def", "abc"},
      {"cut", {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_Delete, Qt::ShiftModifier}, " def", "abc"},
      {"paste", {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ShiftModifier}, "XY def", "XY"},
  };
  for (const Row& r : rows) {
    for (Key k : {r.key, r.variant}) {
      Outcome o = Press(k);
      EXPECT_EQ(o.text, r.text) << r.what << " " << k.key;
      EXPECT_EQ(o.clipboard, r.clipboard) << r.what << " " << k.key;
    }
  }
}

TEST(Keys, UndoKeysTakeBackTheLastEdit) {
  for (Key k : {Key{Qt::Key_Z, Qt::ControlModifier}, Key{Qt::Key_Backspace, Qt::AltModifier}}) {
    AppFixture fx;
    fx.Send(ID_FILE_NEW);
    CRichEditCtrl& edit = fx.ActiveView()->GetRichEditCtrl();
    // Two separate edits make "first second"; one undo must take back the second alone and leave
    // "first".
    edit.ReplaceSel("first");
    edit.ReplaceSel(" second");
    QTest::keyClick(edit.GetWidget(), k.key, k.mods);
    EXPECT_EQ(edit.StreamOutBytes(), "first") << k.key;
  }
}

TEST(Keys, SelectAllEscapeAndPaneKeys) {
  Outcome all = Press({Qt::Key_A, Qt::ControlModifier});
  EXPECT_EQ(all.text, "abc def");
  EXPECT_EQ(all.selStart, 0);
  // "abc def" has seven characters, so selecting all runs from 0 to 7.
  EXPECT_EQ(all.selEnd, 7);
  for (Key k :
       {Key{Qt::Key_Escape, Qt::NoModifier}, Key{Qt::Key_F6, Qt::NoModifier}, Key{Qt::Key_F6, Qt::ShiftModifier},
        Key{Qt::Key_F1, Qt::NoModifier}, Key{Qt::Key_F1, Qt::ShiftModifier}, Key{Qt::Key_Return, Qt::AltModifier}}) {
    // These keys must leave the text and the selection of 0 to 3 alone. Alt+Enter, for one, must
    // not put a line break in place of "abc".
    Outcome o = Press(k);
    EXPECT_EQ(o.text, "abc def") << k.key;
    EXPECT_EQ(o.selStart, 0) << k.key;
    EXPECT_EQ(o.selEnd, 3) << k.key;
  }
}

TEST(Keys, EveryEntryOfTheMainTableIsRecognised) {
  // No AppFixture starts the program here, so the resources are set by hand before the table is
  // looked up.
  AfxSetResources(GetGlyndoraResources());
  const AccelTableRecord* table = AfxFindAccelerators(IDR_MAINFRAME);
  ASSERT_NE(table, nullptr);
  // Turns the table's virtual key codes into Qt keys. Capital letters have the same value in both,
  // so they pass unchanged.
  auto qtKey = [](WORD vk) -> int {
    if (vk >= 'A' && vk <= 'Z') return vk;
    switch (vk) {
      case VK_BACK: return Qt::Key_Backspace;
      case VK_RETURN: return Qt::Key_Return;
      case VK_ESCAPE: return Qt::Key_Escape;
      case VK_INSERT: return Qt::Key_Insert;
      case VK_DELETE: return Qt::Key_Delete;
      // Function keys are numbered in a row in both sets, so VK_F6 is five past VK_F1 and becomes
      // Key_F6. A table entry with any other kind of key needs a case of its own above.
      default: return Qt::Key_F1 + (vk - VK_F1);
    }
  };
  for (const AccelRecord& a : table->entries) {
    Qt::KeyboardModifiers mods;
    if (a.fVirt & FSHIFT) mods |= Qt::ShiftModifier;
    if (a.fVirt & FCONTROL) mods |= Qt::ControlModifier;
    if (a.fVirt & FALT) mods |= Qt::AltModifier;
    // Key and modifiers together must lead back to the entry's own command; an entry hidden by an
    // earlier one with the same keys would fail here.
    QKeyEvent ev(QEvent::KeyPress, qtKey(a.key), mods);
    EXPECT_EQ(AfxFindAccelerator(*table, ev), a.cmd) << "key " << a.key << " flags " << int(a.fVirt);
  }
  // A letter typed with no modifier is text, not a command.
  QKeyEvent plain(QEvent::KeyPress, Qt::Key_N, Qt::NoModifier, "n");
  // Zero means that no entry matched.
  EXPECT_EQ(AfxFindAccelerator(*table, plain), 0u);
}

/*
 * Runs the modal find and replace dialogs of a rich-edit control and repeats the last search
 * without a dialog. A button press first stores the fields in one LastSearch shared by all
 * editors, and the search then reads its text and options from there, so FindNextAgain does just
 * what the dialog did. Texts are converted to the editor's encoding for each search, because the
 * next editor may use another code page. SearchForm builds what both dialogs share, and the Show
 * functions add their buttons and actions before running it.
 */
#include "platform/editor/FindReplaceDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>
#include <string>

#include "platform/app/CWinApp.h"
#include "platform/editor/CRichEditCtrl.h"
#include "platform/qt/QtText.h"

namespace {

// The last search of the run, shared by every editor.
struct LastSearch {
  // Tells whether a search was made at all; until then FindNextAgain opens the dialog.
  bool valid = false;
  QString findWhat;
  QString replaceWith;
  bool matchCase = false;
  bool wholeWord = false;
  bool down = true;
};

LastSearch& Last() {
  // Callers get a reference to this one object, so what Remember writes is seen at once through
  // references taken earlier.
  static LastSearch last;
  return last;
}

// The text as the editor's bytes; none when the editor's code page cannot hold it.
std::optional<std::string> ToEditorBytes(const CRichEditCtrl& ctrl, const QString& text) {
  // UTF-8 holds any text. Otherwise a character is one byte up to 0xFF: é (U+00E9) fits, while €
  // (U+20AC) gives no result, since converting it anyway would search for a different text.
  if (ctrl.GetCodePage() == CP_UTF8) return text.toUtf8().toStdString();
  for (QChar c : text)
    if (c.unicode() > 0xFF) return std::nullopt;
  return text.toLatin1().toStdString();
}

QString FromEditorBytes(const CRichEditCtrl& ctrl, const std::string& bytes) {
  if (ctrl.GetCodePage() == CP_UTF8) return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
  return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

void TellNotFound(const QString& text) {
  AfxMessageBox(ToUtf8Text(QStringLiteral("Cannot find the string '%1'.").arg(text)).c_str(), MB_ICONINFORMATION);
}

bool FindLast(CRichEditCtrl& ctrl) {
  const LastSearch& last = Last();
  std::optional<std::string> bytes = ToEditorBytes(ctrl, last.findWhat);
  // A text the code page cannot hold cannot occur in the editor either, so it is reported like a
  // search without a hit.
  if (bytes && ctrl.FindAndSelect(*bytes, last.matchCase, last.wholeWord, last.down)) return true;
  TellNotFound(last.findWhat);
  return false;
}

// The selection as the proposed text to find: a piece of one line, else the last search.
QString ProposedFindText(const CRichEditCtrl& ctrl) {
  const std::string sel = ctrl.GetSelText();
  // The limit counts bytes in the editor's encoding, not characters: in UTF-8, 128 letters of two
  // bytes each just fit.
  if (!sel.empty() && sel.size() <= 256 && sel.find_first_of("\r\n") == std::string::npos)
    return FromEditorBytes(ctrl, sel);
  return Last().findWhat;
}

// The controls both dialogs have.
struct SearchForm {
  // Owns the controls below: they become its children when their layouts join its own, so the
  // pointers hold as long as the form does.
  QDialog dialog;
  QLineEdit* findWhat = nullptr;
  // Null in the find dialog, as up and down are in the replace dialog; Remember tests for both
  // cases.
  QLineEdit* replaceWith = nullptr;
  QCheckBox* wholeWord = nullptr;
  QCheckBox* matchCase = nullptr;
  QRadioButton* up = nullptr;
  QRadioButton* down = nullptr;
  QVBoxLayout* buttons = nullptr;
  QPushButton* findNext = nullptr;

  SearchForm(CRichEditCtrl& ctrl, bool withReplace)
      : dialog(ctrl.GetWidget() != nullptr ? ctrl.GetWidget()->window() : nullptr) {
    dialog.setObjectName(withReplace ? QStringLiteral("ReplaceDialog") : QStringLiteral("FindDialog"));
    dialog.setWindowTitle(withReplace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    auto* fields = new QGridLayout;
    findWhat = AddField(fields, 0, QStringLiteral("Find what:"), QStringLiteral("findWhat"));
    findWhat->setText(ProposedFindText(ctrl));
    findWhat->selectAll();
    if (withReplace) {
      replaceWith = AddField(fields, 1, QStringLiteral("Replace with:"), QStringLiteral("replaceWith"));
      replaceWith->setText(Last().replaceWith);
    }
    wholeWord = new QCheckBox(QStringLiteral("Match whole word only"));
    wholeWord->setObjectName(QStringLiteral("matchWholeWord"));
    wholeWord->setChecked(Last().wholeWord);
    matchCase = new QCheckBox(QStringLiteral("Match case"));
    matchCase->setObjectName(QStringLiteral("matchCase"));
    matchCase->setChecked(Last().matchCase);
    auto* checks = new QVBoxLayout;
    checks->addWidget(wholeWord);
    checks->addWidget(matchCase);
    auto* options = new QHBoxLayout;
    options->addLayout(checks);
    if (!withReplace) {
      auto* direction = new QGroupBox(QStringLiteral("Direction"));
      up = new QRadioButton(QStringLiteral("Up"));
      up->setObjectName(QStringLiteral("directionUp"));
      down = new QRadioButton(QStringLiteral("Down"));
      down->setObjectName(QStringLiteral("directionDown"));
      (Last().down ? down : up)->setChecked(true);
      auto* d = new QHBoxLayout(direction);
      d->addWidget(up);
      d->addWidget(down);
      options->addWidget(direction);
    }
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(options);
    left->addStretch();

    // Must be there before the first AddButton, which adds to it. Buttons added after the
    // constructor go below Find Next in the order of the calls.
    buttons = new QVBoxLayout;
    findNext = AddButton(QStringLiteral("Find Next"), QStringLiteral("findNext"));
    findNext->setDefault(true);

    auto* all = new QHBoxLayout(&dialog);
    all->addLayout(left);
    all->addLayout(buttons);

    auto enable = [this]() { findNext->setEnabled(!findWhat->text().isEmpty()); };
    QObject::connect(findWhat, &QLineEdit::textChanged, &dialog, enable);
    // The proposed text was set before the connection was made, so the first state of the button
    // has to be set by hand.
    enable();
  }

  QLineEdit* AddField(QGridLayout* grid, int row, const QString& label, const QString& name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    auto* l = new QLabel(label);
    l->setBuddy(edit);
    grid->addWidget(l, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
  }

  QPushButton* AddButton(const QString& text, const QString& name) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    // Enter presses the focused button; Find Next only from the other controls.
    b->setAutoDefault(true);
    buttons->addWidget(b);
    return b;
  }

  void AddCancel() {
    QPushButton* cancel = AddButton(QStringLiteral("Cancel"), QStringLiteral("cancel"));
    buttons->addStretch();
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  }

  // Makes the fields the last search.
  void Remember() {
    LastSearch& last = Last();
    last.valid = true;
    last.findWhat = findWhat->text();
    // The find dialog has no such field and leaves the earlier replacement text for the next
    // replace dialog.
    if (replaceWith != nullptr) last.replaceWith = replaceWith->text();
    last.matchCase = matchCase->isChecked();
    last.wholeWord = wholeWord->isChecked();
    // Without direction buttons the search goes down, so using the replace dialog also turns a
    // later FindNextAgain downwards.
    last.down = down == nullptr || down->isChecked();
  }
};

}  // namespace

void ShowFindDialog(CRichEditCtrl& ctrl) {
  SearchForm form(ctrl, false);
  form.AddCancel();
  // The captured references stay good because exec returns only when the dialog closes, before
  // form goes. A hit does not close the dialog, so the button can be pressed again for the next
  // one; closing by Cancel stores nothing.
  QObject::connect(form.findNext, &QPushButton::clicked, &form.dialog, [&]() {
    form.Remember();
    FindLast(ctrl);
  });
  form.dialog.exec();
}

void ShowReplaceDialog(CRichEditCtrl& ctrl) {
  SearchForm form(ctrl, true);
  QPushButton* replace = form.AddButton(QStringLiteral("Replace"), QStringLiteral("replace"));
  QPushButton* replaceAll = form.AddButton(QStringLiteral("Replace All"), QStringLiteral("replaceAll"));
  form.AddCancel();
  // Copies the state of Find Next instead of testing the text again. Qt calls slots in the order
  // they were connected, and the form's own was connected first, so Find Next is already up to
  // date here.
  auto enable = [&]() {
    replace->setEnabled(form.findNext->isEnabled());
    replaceAll->setEnabled(form.findNext->isEnabled());
  };
  QObject::connect(form.findWhat, &QLineEdit::textChanged, &form.dialog, enable);
  enable();

  QObject::connect(form.findNext, &QPushButton::clicked, &form.dialog, [&]() {
    form.Remember();
    FindLast(ctrl);
  });
  QObject::connect(replace, &QPushButton::clicked, &form.dialog, [&]() {
    form.Remember();
    const LastSearch& last = Last();
    std::optional<std::string> find = ToEditorBytes(ctrl, last.findWhat);
    std::optional<std::string> with = ToEditorBytes(ctrl, last.replaceWith);
    // Both texts must fit the code page before the selection is touched.
    if (!find || !with) {
      TellNotFound(last.findWhat);
      return;
    }
    // The selection is replaced when it is a hit; then on to the next one.
    long start = 0, end = 0, hitEnd = -1;
    ctrl.GetSel(start, end);
    // The hit must cover the selection exactly. With 4 to 9 selected and a hit at 4 to 7, start
    // agrees but hitEnd is 7, not 9, so nothing is replaced and the search only moves on. The
    // search has to be the left operand, as it fills hitEnd for the test after it.
    if (start != end && ctrl.FindBytes(*find, last.matchCase, last.wholeWord, start, end, &hitEnd) == start &&
        hitEnd == end)
      ctrl.ReplaceSel(*with);
    FindLast(ctrl);
  });
  QObject::connect(replaceAll, &QPushButton::clicked, &form.dialog, [&]() {
    form.Remember();
    const LastSearch& last = Last();
    std::optional<std::string> find = ToEditorBytes(ctrl, last.findWhat);
    std::optional<std::string> with = ToEditorBytes(ctrl, last.replaceWith);
    // The replacing runs only when both texts could be converted; a count of 0 is reported as not
    // found.
    if (!find || !with || ctrl.ReplaceAll(*find, *with, last.matchCase, last.wholeWord) == 0)
      TellNotFound(last.findWhat);
  });
  form.dialog.exec();
}

bool FindNextAgain(CRichEditCtrl& ctrl) {
  if (!Last().valid) {
    ShowFindDialog(ctrl);
    // False even if the user found something in the dialog, as no search was repeated by this
    // call.
    return false;
  }
  return FindLast(ctrl);
}

// Puts back the defaults, valid being false among them, so the next FindNextAgain opens the
// dialog.
void ForgetLastSearch() { Last() = LastSearch(); }

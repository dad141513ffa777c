/*
 * Each call looks up the QListWidget behind the window again; without one, adding and selecting
 * give -1, the count is 0 and a text is empty.
 */
#include "platform/dialogs/CListBox.h"

#include <QListWidget>

#include "platform/qt/QtText.h"

namespace {

QListWidget* List(QWidget* w) { return qobject_cast<QListWidget*>(w); }

}  // namespace

int CListBox::AddString(const std::string& text) {
  QListWidget* list = List(GetWidget());
  if (list == nullptr) return -1;
  list->addItem(FromUtf8Text(text.c_str()));
  return list->count() - 1;
}

void CListBox::ResetContent() {
  if (QListWidget* list = List(GetWidget())) list->clear();
}

int CListBox::GetCount() const {
  QListWidget* list = List(GetWidget());
  return list ? list->count() : 0;
}

int CListBox::GetCurSel() const {
  QListWidget* list = List(GetWidget());
  // Qt can keep a current row that is no longer selected, so the selection is checked before the
  // row is reported.
  if (list == nullptr || list->selectedItems().isEmpty()) return -1;
  return list->currentRow();
}

int CListBox::SetCurSel(int nSelect) {
  QListWidget* list = List(GetWidget());
  if (list == nullptr || nSelect >= list->count()) return -1;
  // clearSelection leaves Qt's current row where it was; GetCurSel gives -1 afterwards because it
  // checks the selection first.
  if (nSelect < 0) {
    list->clearSelection();
    return -1;
  }
  list->setCurrentRow(nSelect, QItemSelectionModel::ClearAndSelect);
  list->scrollToItem(list->item(nSelect));
  return nSelect;
}

std::string CListBox::GetText(int nIndex) const {
  QListWidget* list = List(GetWidget());
  if (list == nullptr || nIndex < 0 || nIndex >= list->count()) return {};
  return ToUtf8Text(list->item(nIndex)->text());
}

/*
 * Builds a modal dialog around a list of titles, runs it and turns the outcome into a row number.
 * OK and activating an entry both accept the dialog, and Cancel rejects it. The list is filled in
 * the order of the titles, so the row is an index into them.
 */
#include "platform/qt/WindowListDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/dialogs/DialogOwner.h"

int AfxChooseWindow(QWidget* pOwner, const QStringList& titles, int current) {
  QDialog dialog(pOwner);
  dialog.setObjectName(QStringLiteral("SelectWindow"));
  dialog.setWindowTitle(QStringLiteral("Select Window"));
  AfxSetModalFrame(&dialog);
  auto* list = new QListWidget(&dialog);
  list->setObjectName(QStringLiteral("windows"));
  list->addItems(titles);
  list->setCurrentRow(current);
  auto* label = new QLabel(QStringLiteral("&Select Window:"), &dialog);
  label->setBuddy(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(label);
  layout->addWidget(list);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  list->setFocus();
  if (dialog.exec() != QDialog::Accepted) return -1;
  // With no current row, as with an empty list, this is -1 too, the same answer as a cancel.
  return list->currentRow();
}

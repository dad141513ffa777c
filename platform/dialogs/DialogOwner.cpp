/*
 * Picks a common dialog's parent; an owner that has no widget counts as none, and the result can
 * be null.
 */
#include "platform/dialogs/DialogOwner.h"

#include <QApplication>
#include <QWidget>

#include "platform/app/CWinApp.h"
#include "platform/window/CWnd.h"

QWidget* DialogOwnerWidget(CWnd* pOwner) {
  if (pOwner != nullptr && pOwner->GetWidget() != nullptr) return pOwner->GetWidget();
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  CWnd* pMain = AfxGetMainWnd();
  return pMain != nullptr ? pMain->GetWidget() : nullptr;
}

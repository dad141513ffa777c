/*
 * Picks the widget a dialog belongs to: the given owner's, else the active modal widget, else the
 * main window's, else null.
 */
#include "platform/DialogOwner.h"

#include <QApplication>
#include <QWidget>

#include "platform/CWinApp.h"
#include "platform/CWnd.h"

QWidget* DialogOwnerWidget(CWnd* pOwner) {
  if (pOwner != nullptr && pOwner->GetWidget() != nullptr) return pOwner->GetWidget();
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  CWnd* pMain = AfxGetMainWnd();
  return pMain != nullptr ? pMain->GetWidget() : nullptr;
}

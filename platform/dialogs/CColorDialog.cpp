/*
 * Runs Qt's own dialog modally and passes the colour in and out through m_cc, which changes only
 * when a different colour is accepted.
 */
#include "platform/dialogs/CColorDialog.h"

#include <QColorDialog>
#include <QPointer>

#include "platform/dialogs/DialogOwner.h"
#include "platform/qt/QtColor.h"

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) {
  m_cc.hwndOwner = pParentWnd;
  m_cc.rgbResult = clrInit;
  m_cc.Flags = dwFlags;
}

CColorDialog::~CColorDialog() = default;

INT_PTR CColorDialog::DoModal() {
  const COLORREF initial = m_cc.rgbResult;
  QPointer<QColorDialog> dlg = new QColorDialog(DialogOwnerWidget(m_cc.hwndOwner));
  dlg->setObjectName(QStringLiteral("CColorDialog"));
  dlg->setOption(QColorDialog::DontUseNativeDialog);
  dlg->setCurrentColor(QColorFromColorRef(initial));
  int result = dlg->exec();
  // exec runs an event loop in which the owner may be destroyed and take the dialog with it; the
  // QPointer is then null, and there is nothing to read or delete.
  if (dlg.isNull()) return IDCANCEL;
  COLORREF chosen = ColorRefFromQColor(dlg->selectedColor());
  delete dlg;
  if (result != QDialog::Accepted) return IDCANCEL;
  // The same colour keeps the value it came with, whatever its unused top byte held.
  if (chosen != (initial & 0x00FFFFFF)) m_cc.rgbResult = chosen;
  return IDOK;
}

#include "platform/CFontDialog.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QPointer>
#include <cmath>
#include <cstring>

#include "platform/DialogOwner.h"
#include "platform/FontConvert.h"

CFontDialog::CFontDialog(LPLOGFONT lplfInitial, DWORD dwFlags, CDC* /*pdcPrinter*/, CWnd* pParentWnd) {
  m_cf.hwndOwner = pParentWnd;
  m_cf.Flags = dwFlags;
  m_cf.lpLogFont = &m_lf;
  if (lplfInitial != nullptr) {
    m_lf = *lplfInitial;
    m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
  }
}

CFontDialog::~CFontDialog() = default;

INT_PTR CFontDialog::DoModal() {
  QWidget* owner = DialogOwnerWidget(m_cf.hwndOwner);
  int dpi = LogicalDpiY(owner);
  LOGFONT initial{};
  if (m_cf.lpLogFont != nullptr && (m_cf.Flags & CF_INITTOLOGFONTSTRUCT) != 0) initial = *m_cf.lpLogFont;

  QPointer<QFontDialog> dlg = new QFontDialog(owner);
  dlg->setObjectName(QStringLiteral("CFontDialog"));
  QFontDialog::FontDialogOptions options = QFontDialog::DontUseNativeDialog | QFontDialog::ScalableFonts |
                                           QFontDialog::NonScalableFonts;
  if ((m_cf.Flags & CF_FIXEDPITCHONLY) != 0) options |= QFontDialog::MonospacedFonts;
  dlg->setOptions(options);
  if ((m_cf.Flags & CF_EFFECTS) == 0) {
    // No effects: hide the group that holds the underline and strike-out boxes.
    for (QCheckBox* box : dlg->findChildren<QCheckBox*>()) {
      if (auto* group = qobject_cast<QGroupBox*>(box->parentWidget())) group->hide();
    }
  }
  if ((m_cf.Flags & CF_INITTOLOGFONTSTRUCT) != 0) dlg->setCurrentFont(QFontFromLogFont(initial, dpi));
  int result = dlg->exec();
  if (dlg.isNull()) return IDCANCEL;
  QFont chosen = dlg->selectedFont();
  delete dlg;
  if (result != QDialog::Accepted) return IDCANCEL;

  LOGFONT lf = LogFontFromQFont(chosen, dpi, initial);
  if (m_cf.lpLogFont != nullptr) *m_cf.lpLogFont = lf;
  m_lf = lf;
  m_cf.iPointSize = int(std::lround(chosen.pointSizeF() * 10));
  return IDOK;
}

void CFontDialog::GetCurrentFont(LPLOGFONT lplf) const {
  if (lplf != nullptr) *lplf = m_cf.lpLogFont != nullptr ? *m_cf.lpLogFont : m_lf;
}

#include "platform/CFontDialog.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QPointer>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/DialogOwner.h"
#include "platform/FontConvert.h"

namespace {

// The family's style nearest to the font's weight and slant, so that the dialog shows
// the font's own style also where its name is not Qt's ("Roman", "Book").
QFont WithNearestStyle(QFont font) {
  const QString family = font.family();
  QString best;
  int bestScore = 0;
  for (const QString& style : QFontDatabase::styles(family)) {
    int score = std::abs(QFontDatabase::weight(family, style) - font.weight());
    if (QFontDatabase::italic(family, style) != font.italic()) score += 10000;
    if (best.isEmpty() || score < bestScore) {
      best = style;
      bestScore = score;
    }
  }
  if (!best.isEmpty()) font.setStyleName(best);
  return font;
}

bool SameChoice(const QFont& a, const QFont& b) {
  return a.family() == b.family() && std::abs(a.pointSizeF() - b.pointSizeF()) < 0.01 && a.weight() == b.weight() &&
         a.italic() == b.italic() && a.underline() == b.underline() && a.strikeOut() == b.strikeOut();
}

}  // namespace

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
  QFontDialog::FontDialogOptions options =
      QFontDialog::DontUseNativeDialog | QFontDialog::ScalableFonts | QFontDialog::NonScalableFonts;
  if ((m_cf.Flags & CF_FIXEDPITCHONLY) != 0) options |= QFontDialog::MonospacedFonts;
  dlg->setOptions(options);
  if ((m_cf.Flags & CF_EFFECTS) == 0) {
    // No effects: hide the group that holds the underline and strike-out boxes.
    for (QCheckBox* box : dlg->findChildren<QCheckBox*>()) {
      if (auto* group = qobject_cast<QGroupBox*>(box->parentWidget())) group->hide();
    }
  }
  if ((m_cf.Flags & CF_INITTOLOGFONTSTRUCT) != 0) dlg->setCurrentFont(WithNearestStyle(QFontFromLogFont(initial, dpi)));
  const QFont opened = dlg->currentFont();
  int result = dlg->exec();
  if (dlg.isNull()) return IDCANCEL;
  QFont chosen = dlg->selectedFont();
  delete dlg;
  if (result != QDialog::Accepted) return IDCANCEL;

  // A choice left as the dialog opened gives the font it opened on, byte for byte.
  LOGFONT lf = SameChoice(chosen, opened) ? initial : LogFontFromQFont(chosen, dpi, initial);
  if (m_cf.lpLogFont != nullptr) *m_cf.lpLogFont = lf;
  m_lf = lf;
  m_cf.iPointSize = int(std::lround(chosen.pointSizeF() * 10));
  return IDOK;
}

void CFontDialog::GetCurrentFont(LPLOGFONT lplf) const {
  if (lplf != nullptr) *lplf = m_cf.lpLogFont != nullptr ? *m_cf.lpLogFont : m_lf;
}

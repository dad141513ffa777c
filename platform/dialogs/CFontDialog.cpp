#include "platform/dialogs/CFontDialog.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "platform/app/CWinApp.h"
#include "platform/dialogs/DialogOwner.h"
#include "platform/qt/FontConvert.h"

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

bool FamilyExists(const QString& family) {
  for (const QString& f : QFontDatabase::families())
    if (f.compare(family, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Asks before OK closes the dialog; OK stays without effect while the check says no.
class FontDialogWidget : public QFontDialog {
 public:
  using QFontDialog::QFontDialog;
  std::function<bool()> m_okAllowed;

  void done(int result) override {
    if (result == Accepted && m_okAllowed && !m_okAllowed()) return;
    QFontDialog::done(result);
  }
};

// The line above the family list and the list itself.
QLineEdit* FamilyEdit(QFontDialog* dlg) {
  for (QLineEdit* e : dlg->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
    if (qobject_cast<QListView*>(e->focusProxy()) != nullptr) return e;  // the first is the family's
  return nullptr;
}

QListView* FamilyList(QFontDialog* dlg) {
  QLineEdit* edit = FamilyEdit(dlg);
  return edit != nullptr ? qobject_cast<QListView*>(edit->focusProxy()) : nullptr;
}

// Without the effects group its row would shrink to nothing and take the sample with it:
// the sample keeps the height the group gave it.
void HideEffects(QFontDialog* dlg) {
  int height = 0;
  for (QCheckBox* box : dlg->findChildren<QCheckBox*>()) {
    if (auto* group = qobject_cast<QGroupBox*>(box->parentWidget()); group != nullptr && !group->isHidden()) {
      height = std::max(height, group->sizeHint().height());
      group->hide();
    }
  }
  if (auto* sample = dlg->findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"))) {
    if (QWidget* box = sample->parentWidget()) box->setMinimumHeight(height);
  }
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
  // A font without a face or a size is shown as the editor shows it: its default font.
  const bool unset = initial.lfFaceName[0] == '\0' || initial.lfHeight == 0;
  const QFont start = unset ? DefaultEditorFont() : QFontFromLogFont(initial, dpi);
  const QString face = start.family();
  const bool missing = !unset && !FamilyExists(face);

  QPointer<FontDialogWidget> dlg = new FontDialogWidget(owner);
  dlg->setObjectName(QStringLiteral("CFontDialog"));
  QFontDialog::FontDialogOptions options =
      QFontDialog::DontUseNativeDialog | QFontDialog::ScalableFonts | QFontDialog::NonScalableFonts;
  if ((m_cf.Flags & CF_FIXEDPITCHONLY) != 0) options |= QFontDialog::MonospacedFonts;
  dlg->setOptions(options);
  if ((m_cf.Flags & CF_EFFECTS) == 0) HideEffects(dlg);
  dlg->setCurrentFont(WithNearestStyle(start));
  QListView* familyList = FamilyList(dlg);
  if (missing) {
    // Qt would pick another family in its place: show the name, with no family chosen.
    if (QLineEdit* edit = FamilyEdit(dlg)) edit->setText(face);
    if (familyList != nullptr) {
      familyList->setCurrentIndex(QModelIndex());
      familyList->clearSelection();
    }
  }
  auto familyChosen = [familyList]() { return familyList == nullptr || familyList->currentIndex().isValid(); };
  if ((m_cf.Flags & CF_FORCEFONTEXIST) != 0) {
    dlg->m_okAllowed = [familyChosen]() {
      if (familyChosen()) return true;
      AfxMessageBox("There is no font with that name.\nChoose a font from the list of fonts.",
                    MB_ICONEXCLAMATION | MB_OK);
      return false;
    };
  }
  const QFont opened = dlg->currentFont();
  int result = dlg->exec();
  if (dlg.isNull()) return IDCANCEL;
  QFont chosen = dlg->selectedFont();
  const bool keptMissingFace = missing && !familyChosen();
  delete dlg;
  if (result != QDialog::Accepted) return IDCANCEL;

  // A choice left as the dialog opened gives the font it opened on, byte for byte.
  const bool unchanged = !unset && SameChoice(chosen, opened);
  // A face that is not installed stays as it was, whatever else changed.
  if (keptMissingFace) chosen.setFamilies({face});
  LOGFONT base = initial;
  if (unset && base.lfWeight == 0) base.lfWeight = FW_NORMAL;
  LOGFONT lf = unchanged ? initial : LogFontFromQFont(chosen, dpi, base);
  if (m_cf.lpLogFont != nullptr) *m_cf.lpLogFont = lf;
  m_lf = lf;
  m_cf.iPointSize = int(std::lround(chosen.pointSizeF() * 10));
  return IDOK;
}

void CFontDialog::GetCurrentFont(LPLOGFONT lplf) const {
  if (lplf != nullptr) *lplf = m_cf.lpLogFont != nullptr ? *m_cf.lpLogFont : m_lf;
}

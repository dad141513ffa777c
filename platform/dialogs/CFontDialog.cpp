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
#include <vector>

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

// The lines above the family and the style lists, with their lists, in that order.
struct NameField {
  QLineEdit* edit = nullptr;
  QListView* list = nullptr;
};

std::vector<NameField> NameFields(QFontDialog* dlg) {
  std::vector<NameField> fields;
  for (QLineEdit* e : dlg->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
    if (auto* list = qobject_cast<QListView*>(e->focusProxy())) fields.push_back({e, list});
  return fields;
}

// The field takes typed text as it is: a text that names an entry of its list chooses that
// entry, any other text chooses none (and OK then asks for one that exists).
void TakeTypedText(const NameField& field) {
  field.edit->setReadOnly(false);
  field.edit->setFocusProxy(nullptr);
  field.edit->setFocusPolicy(Qt::StrongFocus);
  QObject::connect(field.edit, &QLineEdit::textEdited, field.list, [field](const QString& text) {
    QAbstractItemModel* model = field.list->model();
    for (int row = 0; model != nullptr && row < model->rowCount(); ++row) {
      const QModelIndex index = model->index(row, 0);
      if (index.data().toString().compare(text, Qt::CaseInsensitive) == 0) {
        const int cursor = field.edit->cursorPosition();
        field.list->setCurrentIndex(index);
        field.edit->setCursorPosition(cursor);
        return;
      }
    }
    field.list->setCurrentIndex(QModelIndex());
    field.list->clearSelection();
  });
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
  AfxSetModalFrame(dlg);
  QFontDialog::FontDialogOptions options =
      QFontDialog::DontUseNativeDialog | QFontDialog::ScalableFonts | QFontDialog::NonScalableFonts;
  if ((m_cf.Flags & CF_FIXEDPITCHONLY) != 0) options |= QFontDialog::MonospacedFonts;
  dlg->setOptions(options);
  if ((m_cf.Flags & CF_EFFECTS) == 0) HideEffects(dlg);
  dlg->setCurrentFont(WithNearestStyle(start));
  const std::vector<NameField> fields = NameFields(dlg);
  QLineEdit* familyEdit = fields.size() > 0 ? fields[0].edit : nullptr;
  QListView* familyList = fields.size() > 0 ? fields[0].list : nullptr;
  QListView* styleList = fields.size() > 1 ? fields[1].list : nullptr;
  if (missing) {
    // Qt would pick another family in its place: show the name, with no family chosen.
    if (familyEdit != nullptr) familyEdit->setText(face);
    if (familyList != nullptr) {
      familyList->setCurrentIndex(QModelIndex());
      familyList->clearSelection();
    }
  }
  for (std::size_t i = 0; i < fields.size() && i < 2; ++i) TakeTypedText(fields[i]);
  auto familyChosen = [familyList]() { return familyList == nullptr || familyList->currentIndex().isValid(); };
  auto styleChosen = [styleList]() { return styleList == nullptr || styleList->currentIndex().isValid(); };
  if ((m_cf.Flags & CF_FORCEFONTEXIST) != 0) {
    dlg->m_okAllowed = [familyChosen, styleChosen]() {
      if (!familyChosen()) {
        AfxMessageBox("There is no font with that name.\nChoose a font from the list of fonts.",
                      MB_ICONEXCLAMATION | MB_OK);
        return false;
      }
      if (!styleChosen()) {
        AfxMessageBox("There is no style of this font by that name.\nChoose a style from the list of styles.",
                      MB_ICONEXCLAMATION | MB_OK);
        return false;
      }
      return true;
    };
  }
  const QFont opened = dlg->currentFont();
  int result = dlg->exec();
  if (dlg.isNull()) return IDCANCEL;
  QFont chosen = dlg->selectedFont();
  // A face left unchosen (not installed, where any face may be given) is the one shown.
  const bool keptTypedFace = !familyChosen() && familyEdit != nullptr && !familyEdit->text().isEmpty();
  const QString typedFace = familyEdit != nullptr ? familyEdit->text() : face;
  delete dlg;
  if (result != QDialog::Accepted) return IDCANCEL;

  // A choice left as the dialog opened gives the font it opened on, byte for byte.
  const bool unchanged = !unset && SameChoice(chosen, opened) && (!keptTypedFace || typedFace == face);
  // A face that is not installed stays as it was typed, whatever else changed.
  if (keptTypedFace) chosen.setFamilies({typedFace});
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

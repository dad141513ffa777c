/*
 * Finds dialog controls by object name, class or content, sends them mouse and key events, and
 * reads colours from rendered pixels. The dialogs are modal, so RunOptions, ChooseColour and
 * ChooseFont first hand their steps to OnNextModal and then send the command or click that opens
 * the dialog. The steps must end the dialog, and a flag set in them shows that it came up.
 * ChooseColour and ChooseFont click a button of the open Options dialog, so they belong in the
 * steps given to RunOptions.
 */
#include "OptionsDriving.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QIntValidator>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <map>

#include "AppFixture.h"
#include "ModalDriver.h"
#include "frame/GlyndoraView.h"
#include "platform/editor/CRichEditCtrl.h"
#include "res/resource.h"

namespace options_test {

// This and the other members pass straight through to m_inner, which this class does not delete:
// the inner store must outlive every use of this object.
std::optional<std::int32_t> SharedStore::ReadInt(const std::string& s, const std::string& e) const {
  return m_inner->ReadInt(s, e);
}
std::optional<std::string> SharedStore::ReadString(const std::string& s, const std::string& e) const {
  return m_inner->ReadString(s, e);
}
std::optional<std::vector<std::uint8_t>> SharedStore::ReadBinary(const std::string& s, const std::string& e) const {
  return m_inner->ReadBinary(s, e);
}
bool SharedStore::WriteInt(const std::string& s, const std::string& e, std::int32_t v) {
  return m_inner->WriteInt(s, e, v);
}
bool SharedStore::WriteString(const std::string& s, const std::string& e, const std::string& v) {
  return m_inner->WriteString(s, e, v);
}
bool SharedStore::WriteBinary(const std::string& s, const std::string& e, const std::vector<std::uint8_t>& v) {
  return m_inner->WriteBinary(s, e, v);
}
bool SharedStore::Remove(const std::string& s, const std::string& e) { return m_inner->Remove(s, e); }
std::optional<ProfileWriteError> SharedStore::Flush() { return m_inner->Flush(); }

LOGFONT MakeLogFont(const char* face, LONG height, LONG weight, BYTE italic) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  // The struct starts zeroed and the last byte is never written, so a face name that is too long
  // is cut and still ends in a zero.
  std::strncpy(lf.lfFaceName, face, sizeof(lf.lfFaceName) - 1);
  return lf;
}

COLORREF ToColorRef(const QColor& c) { return RGB(BYTE(c.red()), BYTE(c.green()), BYTE(c.blue())); }

QColor ToQColor(COLORREF cr) { return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr)); }

// The id is part of the object name: id 7 is looked up as "ctl7". The result is null when no
// descendant has that name.
QWidget* Ctl(QWidget* dialog, int id) { return dialog->findChild<QWidget*>(QStringLiteral("ctl%1").arg(id)); }

std::string CtlText(QWidget* dialog, int id) {
  QWidget* w = Ctl(dialog, id);
  // A missing control gives a text such as "<no control 7>", so a comparison with the expected
  // text fails and shows the id.
  if (w == nullptr) return "<no control " + std::to_string(id) + ">";
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
  return w->property("text").toString().toStdString();
}

QColor CentrePixel(QWidget* w) { return w->grab().toImage().pixelColor(w->width() / 2, w->height() / 2); }

QColor MostCommonColour(QWidget* w) {
  const QImage img = w->grab().toImage();
  std::map<QRgb, int> counts;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) ++counts[img.pixel(x, y)];
  QRgb best = 0;
  int most = 0;
  // Only a higher count replaces the best, so of two equally common colours the one with the
  // smaller value wins.
  for (const auto& [rgb, n] : counts)
    if (n > most) most = n, best = rgb;
  return QColor::fromRgb(best);
}

bool HasPixelNear(QWidget* w, const QColor& colour, int tolerance) {
  const QImage img = w->grab().toImage();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
          std::abs(c.blue() - colour.blue()) <= tolerance)
        return true;
    }
  return false;
}

void RunOptions(testing_support::AppFixture& fx, const std::function<void(QWidget*)>& fn) {
  bool ran = false;
  testing_support::OnNextModal([&](QWidget* w) {
    ran = true;
    EXPECT_EQ(w->objectName().toStdString(), "Dialog" + std::to_string(IDD_OPTIONS));
    fn(w);
  });
  // The steps run during this call, while ran and fn, which they hold by reference, are still in
  // scope. The check below relies on that.
  fx.Send(ID_TOOLS_OPTIONS);
  EXPECT_TRUE(ran) << "the Options dialog did not come up";
}

void ClickButton(QWidget* dialog, int id) {
  QWidget* b = Ctl(dialog, id);
  ASSERT_NE(b, nullptr) << "no button " << id;
  QTest::mouseClick(b, Qt::LeftButton);
}

void TypeInto(QWidget* edit, const QString& text) {
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

namespace {

void ClickBoxButton(QWidget* dialog, bool ok) {
  auto* box = dialog->findChild<QDialogButtonBox*>();
  ASSERT_NE(box, nullptr);
  QPushButton* b = box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
  ASSERT_NE(b, nullptr);
  QTest::mouseClick(b, Qt::LeftButton);
}

// Clicks the row showing text in the first list that has one, other than skip.
QListView* ClickListItem(QWidget* dialog, const QString& text, QListView* skip) {
  for (QListView* list : dialog->findChildren<QListView*>()) {
    if (list == skip || list->model() == nullptr) continue;
    // One hit from row 0 on is enough. MatchFixedString compares the whole text and ignores case.
    const QModelIndexList hits =
        list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchFixedString);
    if (hits.isEmpty()) continue;
    // The row has to be in view before its rectangle is taken, or the click could land outside the
    // viewport.
    list->scrollTo(hits.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(hits.front()).center());
    return list;
  }
  ADD_FAILURE() << "no list shows " << text.toStdString();
  return nullptr;
}

}  // namespace

void ChooseColour(QWidget* options, int buttonId, const QString& html, bool ok) {
  bool ran = false;
  testing_support::OnNextModal([&](QWidget* w) {
    ran = true;
    QLineEdit* htmlBox = nullptr;
    // The box is recognised by its content, a text starting with '#'. If several edits have one,
    // the last is used.
    for (QLineEdit* e : w->findChildren<QLineEdit*>())
      if (e->text().startsWith('#')) htmlBox = e;
    if (htmlBox == nullptr) {
      ADD_FAILURE() << "no HTML colour box in the colour dialog";
      // The dialog must end on this path too, or the click that opened it would not return.
      static_cast<QDialog*>(w)->reject();
      return;
    }
    TypeInto(htmlBox, html);
    ClickBoxButton(w, ok);
  });
  ClickButton(options, buttonId);
  EXPECT_TRUE(ran) << "the colour dialog did not come up";
}

void ChooseFont(QWidget* options, const QString& family, const QString& style, int points, bool ok,
                const std::function<void(QWidget*)>& inspect) {
  bool ran = false;
  testing_support::OnNextModal([&](QWidget* w) {
    ran = true;
    if (inspect) inspect(w);
    // The family goes first because the font dialog fills its style list to suit it. The returned
    // list is then left out of the search for the style; after a failed search it is null and no
    // list is left out.
    QListView* families = ClickListItem(w, family, nullptr);
    ClickListItem(w, style, families);
    // An integer validator tells the size box from the dialog's other line edits.
    for (QLineEdit* e : w->findChildren<QLineEdit*>())
      if (qobject_cast<const QIntValidator*>(e->validator()) != nullptr) TypeInto(e, QString::number(points));
    ClickBoxButton(w, ok);
  });
  ClickButton(options, IDC_CHOOSEFONT);
  EXPECT_TRUE(ran) << "the font dialog did not come up";
}

CHARFORMAT EditorFormat(CGlyndoraView* view) {
  CHARFORMAT cf{};
  view->GetRichEditCtrl().GetDefaultCharFormat(cf);
  return cf;
}

std::string FaceOf(const CHARFORMAT& cf) {
  // strnlen keeps the read inside the array even when the name fills it without a terminating
  // zero.
  return std::string(cf.szFaceName, strnlen(cf.szFaceName, sizeof(cf.szFaceName)));
}

}  // namespace options_test

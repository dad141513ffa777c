// Driving the Options dialog and the font and colour dialogs as a user does, and reading
// back what the program shows: control texts, swatch pixels, the editor's format.
#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/ProfileStore.h"
#include "platform/base/AfxTypes.h"

class QWidget;
class QDialog;
class CGlyndoraView;
namespace testing_support {
class AppFixture;
}

namespace options_test {

// A memory store the test keeps reading after the program has taken ownership of it.
class SharedStore : public ProfileStore {
 public:
  explicit SharedStore(ProfileStore* inner) : m_inner(inner) {}
  std::optional<std::int32_t> ReadInt(const std::string& s, const std::string& e) const override;
  std::optional<std::string> ReadString(const std::string& s, const std::string& e) const override;
  std::optional<std::vector<std::uint8_t>> ReadBinary(const std::string& s, const std::string& e) const override;
  bool WriteInt(const std::string& s, const std::string& e, std::int32_t v) override;
  bool WriteString(const std::string& s, const std::string& e, const std::string& v) override;
  bool WriteBinary(const std::string& s, const std::string& e, const std::vector<std::uint8_t>& v) override;
  bool Remove(const std::string& s, const std::string& e) override;
  std::optional<ProfileWriteError> Flush() override;

 private:
  ProfileStore* m_inner;
};

LOGFONT MakeLogFont(const char* face, LONG height, LONG weight, BYTE italic);
COLORREF ToColorRef(const QColor& c);
QColor ToQColor(COLORREF cr);

// The control with the given id of a dialog built from a template.
QWidget* Ctl(QWidget* dialog, int id);
std::string CtlText(QWidget* dialog, int id);
// The colour in the middle of a fresh rendering of the widget.
QColor CentrePixel(QWidget* w);
// The colour of most pixels of a fresh rendering of the widget: a view's background
// wherever its text happens to reach.
QColor MostCommonColour(QWidget* w);
// True when some pixel of the rendering is within tolerance of colour in every channel.
bool HasPixelNear(QWidget* w, const QColor& colour, int tolerance);

// Sends Tools > Options and runs fn on the dialog once it is up; fn must end it.
void RunOptions(testing_support::AppFixture& fx, const std::function<void(QWidget*)>& fn);
// Clicks a push button of the dialog with the mouse.
void ClickButton(QWidget* dialog, int id);
// Replaces the text of an edit as typed: select all, delete, type.
void TypeInto(QWidget* edit, const QString& text);

// Clicks button id of the Options dialog and, in the colour dialog that comes up, types
// the colour "#rrggbb" in its HTML box and clicks OK (ok) or Cancel.
void ChooseColour(QWidget* options, int buttonId, const QString& html, bool ok);
// Clicks Font... and, in the font dialog, clicks the family and style in their lists,
// types the size and clicks OK (ok) or Cancel. Before the choice, inspect (when given)
// sees the font dialog as it opened.
void ChooseFont(QWidget* options, const QString& family, const QString& style, int points, bool ok,
                const std::function<void(QWidget*)>& inspect = nullptr);

// The format the editor of a view holds.
CHARFORMAT EditorFormat(CGlyndoraView* view);
std::string FaceOf(const CHARFORMAT& cf);

}  // namespace options_test

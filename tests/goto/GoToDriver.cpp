/*
 * Plays the user for the Go To tests: it opens a map in a running program, starts a command and
 * works the dialog that appears with synthetic keys. A handler is registered first and the command
 * is run second; the handler notes what the dialog shows, fills it in and presses Enter. What it
 * noted comes back through a shared OpenState. Alongside, a timer closes message boxes and keeps a
 * record of them.
 */
#include "GoToDriver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "app/GlyndoraApp.h"
#include "frame/GlyndoraView.h"
#include "platform/base/StdIds.h"
#include "platform/editor/CRichEditCtrl.h"
#include "res/resource.h"
#include "tests/common/EditorLines.h"
#include "tests/common/ModalDriver.h"

namespace goto_test {

// Controls are found by object name, so id 7 is looked up as "ctl7". A null dialog or an unknown
// id gives null.
QWidget* Control(QWidget* dialog, int id) {
  return dialog ? dialog->findChild<QWidget*>(QStringLiteral("ctl%1").arg(id)) : nullptr;
}

// A null edit is skipped without a failure. Empty text types nothing, so the old text stays,
// merely selected.
void TypeInto(QWidget* edit, const QString& text) {
  if (edit == nullptr) return;
  edit->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, text);
}

void PasteInto(QWidget* edit, const QString& text) {
  if (edit == nullptr) return;
  edit->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty()) {
    QTest::keyClick(edit, Qt::Key_Delete);  // nothing to paste: the field is cleared
    return;
  }
  QApplication::clipboard()->setText(text);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void PressEnter(QWidget* dialog) {
  QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
  QTest::keyClick(target, Qt::Key_Return);
}

OpenState ReadOpenState(QWidget* dialog, const std::vector<int>& editIds) {
  OpenState s;
  s.seen = true;
  for (int id : editIds) {
    auto* e = qobject_cast<QLineEdit*>(Control(dialog, id));
    // A placeholder keeps editTexts in step with editIds when a control is absent.
    s.editTexts.push_back(e ? e->text().toStdString() : "<missing>");
  }
  if (auto* box = qobject_cast<QCheckBox*>(Control(dialog, IDC_ANDBRUSH))) s.boxChecked = box->isChecked();
  if (QWidget* brush = Control(dialog, IDC_BRUSH)) s.brushEnabled = brush->isEnabled();
  if (QWidget* f = dialog->focusWidget()) s.focus = f->objectName().toStdString();
  return s;
}

MessageBoxCatcher::MessageBoxCatcher()
    : m_timer(std::make_unique<QTimer>()), m_seen(std::make_shared<std::vector<MessageSeen>>()) {
  // The handler shares ownership of the list and so needs no pointer to the catcher.
  auto seen = m_seen;
  QObject::connect(m_timer.get(), &QTimer::timeout, [seen]() {
    // The timer also ticks inside a modal box's own event loop, while the command that raised it
    // is still waiting. With nested boxes the innermost is the active one and is closed first.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    MessageSeen m;
    m.text = box->text().toStdString();
    m.warningIcon = box->icon() == QMessageBox::Warning;
    const QCursor* c = QApplication::overrideCursor();
    m.waitCursor = c != nullptr && c->shape() == Qt::WaitCursor;
    // Recorded before Enter, since the box may be gone afterwards.
    seen->push_back(m);
    QTest::keyClick(box, Qt::Key_Return);
  });
  m_timer->start(10);
}

// Defined here because unique_ptr needs the complete QTimer, which the header only declares.
MessageBoxCatcher::~MessageBoxCatcher() = default;

MapSession::MapSession(std::string_view text) {
  m_app.Send(ID_FILE_NEW);
  if (Ready()) Edit().StreamInBytes(text);
}

// The catcher member is already running at this point, so boxes raised by opening the file are
// recorded too.
MapSession::MapSession(const FromFile& file) { m_app.App().OpenDocumentFile(file.path.c_str()); }

bool MapSession::Ready() const { return m_app.Started() && m_app.ActiveView() != nullptr; }

// Needs an active view: check Ready() first.
CRichEditCtrl& MapSession::Edit() const { return m_app.ActiveView()->GetRichEditCtrl(); }

void MapSession::Run(unsigned int id, Route route) {
  if (route == Route::Command) {
    m_app.Send(id);
    return;
  }
  // Any id not named here falls to Alt+N, so another command needs its own branch.
  Qt::Key key = id == ID_TOOLS_GOTOBRUSH          ? Qt::Key_G
                : id == ID_TOOLS_GOTOLINE         ? Qt::Key_L
                : id == ID_TOOLS_COMPILERMESSAGES ? Qt::Key_M
                                                  : Qt::Key_N;
  QTest::keyClick(m_app.MainWidget(), key, Qt::AltModifier);
}

void MapSession::NumberBrushes() { Run(ID_TOOLS_NUMBERBRUSHES, Route::Command); }

std::string MapSession::Text() const { return std::string(Edit().GetBufferView()); }

std::string MapSession::SelText() const { return Edit().GetSelText(); }

long MapSession::SelStart() const {
  long s = 0, e = 0;
  Edit().GetSel(s, e);
  return s;
}

long MapSession::SelEnd() const {
  long s = 0, e = 0;
  Edit().GetSel(s, e);
  return e;
}

std::string MapSession::LineText(int i) const {
  std::string line = testing_support::LineWithCrLf(Edit(), i);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

OpenState RunGoToBrush(MapSession& map, const BrushEntry& entry, Route route) {
  // Shared with the handler, which may outlive this call if no dialog opens; seen then stays
  // false.
  auto state = std::make_shared<OpenState>();
  testing_support::OnNextModal([state, entry](QWidget* dlg) {
    *state = ReadOpenState(dlg, {IDC_ENTITY, IDC_BRUSH});
    QWidget* box = Control(dlg, IDC_ANDBRUSH);
    if (!entry.entity.isEmpty()) TypeInto(Control(dlg, IDC_ENTITY), entry.entity);
    if (!entry.brush.isEmpty()) {
      // Space toggles, so this counts on the box being clear at opening. Entry ("1", false, "3")
      // presses it twice, leaving 3 typed under a cleared box.
      QTest::keyClick(box, Qt::Key_Space);
      TypeInto(Control(dlg, IDC_BRUSH), entry.brush);
      if (!entry.andBrush) QTest::keyClick(box, Qt::Key_Space);
    } else if (entry.andBrush) {
      QTest::keyClick(box, Qt::Key_Space);
    }
    PressEnter(dlg);
  });
  map.Run(ID_TOOLS_GOTOBRUSH, route);
  return *state;
}

OpenState RunGoToLine(MapSession& map, const QString& line, bool paste, Route route) {
  auto state = std::make_shared<OpenState>();
  testing_support::OnNextModal([state, line, paste](QWidget* dlg) {
    *state = ReadOpenState(dlg, {IDC_LINE});
    if (paste)
      PasteInto(Control(dlg, IDC_LINE), line);
    else
      TypeInto(Control(dlg, IDC_LINE), line);
    PressEnter(dlg);
  });
  map.Run(ID_TOOLS_GOTOLINE, route);
  return *state;
}

const char kTwoEntityMap[] = R"({
"classname" "worldspawn"
{
( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) FLOOR 0 0 0 1 1
}
{
( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) FLOOR 0 0 0 1 1
}
}
{
"classname" "func_group"
}
)";

// "a\nb" grows from 3 bytes to 4. A CR already present is kept, so "\r\n" would become "\r\r\n".
std::string Crlf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

}  // namespace goto_test

/*
 * Turns a dialog template record into Qt widgets, runs them as a modal dialog and carries what the
 * user does back to the CDialog object. DoModal drives the sequence: find the record, create and
 * place the controls, call OnInitDialog, run the event loop, then tear down. Signals and event
 * filters on the widgets call back into CDialog, which looks up handlers in its message map. The
 * control wrappers in m_controls and the ordered list in m_order are filled during creation and
 * emptied before the widget is released. Values move between controls and members through
 * UpdateData, where a failed field leaves by an exception.
 */
#include "platform/dialogs/CDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/app/CWinApp.h"
#include "platform/base/CCmdUI.h"
#include "platform/dialogs/CListBox.h"
#include "platform/dialogs/DialogControlNames.h"
#include "platform/dialogs/DialogOwner.h"
#include "platform/qt/QtColor.h"
#include "platform/qt/QtText.h"
#include "platform/resources/ResourceRecords.h"

namespace {

// Thrown by CDataExchange::Fail and caught in UpdateData, so one bad field abandons the rest of a
// DoDataExchange override. Fields read before it keep their new values.
struct ExchangeFailed {};

// The dialog's widget: Esc and the close box come back to the library as IDCANCEL.
class DialogWidget : public QDialog {
 public:
  DialogWidget(CDialog* owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}
  // The base reject is not called, so the window stays open unless the IDCANCEL handler reaches
  // EndDialog. EndDialog closes through done(), which does not come back here.
  void reject() override {
    if (m_owner) m_owner->OnCloseRequest();
  }
  void accept() override {
    if (m_owner) m_owner->OnControlCommand(IDOK);
  }
  // A function key that no control took goes to the dialog first.
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if (m_owner && key >= Qt::Key_F1 && key <= Qt::Key_F24) {
      const Qt::KeyboardModifiers mods = event->modifiers();
      BYTE fVirt = FVIRTKEY;
      if (mods & Qt::ShiftModifier) fVirt |= FSHIFT;
      if (mods & Qt::ControlModifier) fVirt |= FCONTROL;
      if (mods & Qt::AltModifier) fVirt |= FALT;
      // Both key ranges are consecutive, so the offset carries over: Qt::Key_F5 is Key_F1 + 4 and
      // becomes VK_F1 + 4, which is VK_F5.
      if (m_owner->OnFunctionKey(static_cast<UINT>(VK_F1 + (key - Qt::Key_F1)), fVirt)) {
        event->accept();
        return;
      }
    }
    // QDialog turns Esc into reject() and Enter into a press of the default button, so keys the
    // owner did not use must still get here.
    QDialog::keyPressEvent(event);
  }
  // DoModal sets this to null before it lets the widget go, because the widget is deleted later
  // and may outlive the CDialog.
  CDialog* m_owner;
};

// Digits-only edits filter typed keys; pasted text still gets in.
class DigitsOnlyFilter : public QObject {
 public:
  using QObject::QObject;
  // Returning true swallows the key before the edit sees it; false lets it through.
  bool eventFilter(QObject*, QEvent* ev) override {
    if (ev->type() != QEvent::KeyPress) return false;
    auto* ke = static_cast<QKeyEvent*>(ev);
    // Shortcuts such as Ctrl+V must keep working.
    if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    QString text = ke->text();
    if (text.isEmpty()) return false;
    // Control characters such as Backspace are not printable and pass. A minus sign is printable
    // and not a digit, so it is refused with a beep.
    for (QChar c : text)
      if (!c.isDigit() && c.isPrint()) {
        QApplication::beep();
        return true;
      }
    return false;
  }
};

// Arrow keys on a button move the focus to the next or previous control of its group,
// as dialogs do; that is how a button without a tab stop is reached from the keyboard.
class GroupArrowFilter : public QObject {
 public:
  GroupArrowFilter(CDialog* dlg, QObject* parent) : QObject(parent), m_dlg(dlg) {}
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (ev->type() != QEvent::KeyPress) return false;
    auto* ke = static_cast<QKeyEvent*>(ev);
    // The keypad modifier is left out of this test on purpose of the arrows: a key press that
    // carries it still moves the focus.
    if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) return false;
    bool forward;
    switch (ke->key()) {
      case Qt::Key_Down:
      case Qt::Key_Right: forward = true; break;
      case Qt::Key_Up:
      case Qt::Key_Left: forward = false; break;
      default: return false;
    }
    // When no other control of the group can take the focus, the result is false and the button
    // handles the arrow itself.
    return m_dlg->MoveFocusInGroup(static_cast<QWidget*>(obj), forward);
  }
  CDialog* m_dlg;
};

// Asks the dialog for a control's colours before the control paints.
class CtlColorFilter : public QObject {
 public:
  CtlColorFilter(CDialog* dlg, CWnd* ctrl, QObject* parent) : QObject(parent), m_dlg(dlg), m_ctrl(ctrl) {}
  bool eventFilter(QObject*, QEvent* ev) override {
    if (ev->type() == QEvent::Paint) m_dlg->ApplyCtlColor(m_ctrl);
    return false;
  }
  CDialog* m_dlg;
  // Borrowed: m_controls owns the wrapper, while the filter is a child of the control's widget.
  CWnd* m_ctrl;
};

}  // namespace

// Button clicks and close requests both arrive as commands, so these two entries serve the OK and
// Cancel buttons as well as Esc and the close box.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, CDialog::OnOK)
  ON_COMMAND(IDCANCEL, CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

// The wrappers go first, while the child widgets they are attached to still exist. DoModal
// detaches the widget when it finishes, so the delete serves cases such as a creation that failed
// halfway.
CDialog::~CDialog() {
  m_controls.clear();
  if (m_pWidget != nullptr) delete DetachWidget();
}

QDialog* CDialog::GetDialogWidget() const { return qobject_cast<QDialog*>(m_pWidget); }

// A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
// height; adding half the divisor rounds to nearest. With m_baseX 6, 7 units give (42 + 2) / 4 =
// 11 pixels; with m_baseY 13, 14 units give (182 + 4) / 8 = 23.
int CDialog::DluToPixelsX(int dlu) const { return (dlu * m_baseX + 2) / 4; }
int CDialog::DluToPixelsY(int dlu) const { return (dlu * m_baseY + 4) / 8; }

void CDialog::CreateDialogWidget(const DialogTemplateRecord& rec) {
  auto* dlg = new DialogWidget(this, DialogOwnerWidget(m_pParentWnd));
  dlg->setObjectName(QStringLiteral("Dialog%1").arg(rec.id));
  dlg->setWindowTitle(FromUtf8Text(rec.caption));
  dlg->setModal(true);
  AfxSetModalFrame(dlg);
  AttachWidget(dlg, true);
}

// Must run after the widget exists, whose font it reads, and before PlaceControl, which converts
// with the base values set here.
void CDialog::MeasureDialogUnits(const DialogTemplateRecord& rec) {
  // Dialog units come from the dialog font: the system's UI font stands in for the
  // template's face, which Linux and macOS do not have.
  QWidget* dlg = GetWidget();
  QFontMetrics fm(dlg->font());
  static const QString sample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // The sample has 52 letters, so dividing by 26 gives twice the average width, and adding 1
  // before halving rounds it. A sample 338 pixels wide gives 13, then 14 / 2 = 7.
  m_baseX = (fm.horizontalAdvance(sample) / 26 + 1) / 2;
  m_baseY = fm.height();
  dlg->setFixedSize(DluToPixelsX(rec.cx), DluToPixelsY(rec.cy));
}

// Makes the widget as a child of the dialog and connects its signals. The handlers capture the id
// by value, and the widget as context object ends the connection when it is destroyed.
QWidget* CDialog::CreateControlWidget(const DlgItemRecord& item) {
  QWidget* dlg = GetWidget();
  QString text = FromUtf8Text(item.text ? item.text : "");
  switch (item.kind) {
    case DlgItemKind::PushButton: {
      auto* b = new QPushButton(text, dlg);
      // Enter presses the focused button; the dialog's default only from other controls.
      b->setAutoDefault(true);
      int id = item.id;
      QObject::connect(b, &QPushButton::clicked, b, [this, id]() { OnControlCommand(id); });
      return b;
    }
    case DlgItemKind::CheckBox: {
      auto* c = new QCheckBox(text, dlg);
      if (item.style & BS_LEFTTEXT) c->setLayoutDirection(Qt::RightToLeft);
      int id = item.id;
      // clicked comes from the user's action and not from setChecked, so setting the box from the
      // program sends no command.
      QObject::connect(c, &QCheckBox::clicked, c, [this, id]() { OnControlCommand(id); });
      return c;
    }
    case DlgItemKind::Label: {
      auto* l = new QLabel(text, dlg);
      l->setWordWrap(true);
      // Without this, QLabel would guess the format and could render text that looks like markup.
      l->setTextFormat(Qt::PlainText);
      l->setAlignment(((item.style & 0x3) == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
      return l;
    }
    case DlgItemKind::Edit: {
      if (item.style & ES_MULTILINE) {
        // Return starts a new line; the text is taken as it is, without wrapping.
        auto* m = new QPlainTextEdit(text, dlg);
        m->setLineWrapMode(QPlainTextEdit::NoWrap);
        // Tab must leave the field as in other controls instead of inserting a tab character.
        m->setTabChangesFocus(true);
        m->setReadOnly((item.style & ES_READONLY) != 0);
        const int id = item.id;
        QObject::connect(m, &QPlainTextEdit::textChanged, m, [this, id]() { OnEditChange(id); });
        return m;
      }
      auto* e = new QLineEdit(text, dlg);
      if (item.style & ES_RIGHT) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (item.style & ES_READONLY) e->setReadOnly(true);
      if (item.style & ES_NUMBER) e->installEventFilter(new DigitsOnlyFilter(e));
      const int id = item.id;
      // Connected after the constructor has put in the template's text, so that text raises no
      // change. Later changes made by the program do raise one.
      QObject::connect(e, &QLineEdit::textChanged, e, [this, id]() { OnEditChange(id); });
      return e;
    }
    case DlgItemKind::GroupBox: return new QGroupBox(text, dlg);
    case DlgItemKind::ListBox: {
      // Enter is left to the dialog: it presses the default button on the current item.
      auto* l = new QListWidget(dlg);
      l->setSelectionMode(QAbstractItemView::SingleSelection);
      const int id = item.id;
      QObject::connect(l, &QListWidget::itemDoubleClicked, l, [this, id]() { OnListDoubleClick(id); });
      return l;
    }
    case DlgItemKind::Picture: {
      auto* l = new QLabel(dlg);
      // When no image is found the label keeps a null pixmap, and PlaceControl falls back to the
      // template's size.
      if (const ImageRecord* img = AfxFindImage(ImageKind::Bitmap, item.imageId))
        l->setPixmap(QPixmap(QString::fromUtf8(img->path)));
      if (item.exStyle & WS_EX_CLIENTEDGE) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      return l;
    }
  }
  // Reached for a kind without a case above; CreateFromTemplate then gives up and DoModal returns
  // -1.
  return nullptr;
}

void CDialog::PlaceControl(QWidget* w, const DlgItemRecord& item) {
  int x = DluToPixelsX(item.x), y = DluToPixelsY(item.y);
  auto* picture = item.kind == DlgItemKind::Picture ? static_cast<QLabel*>(w) : nullptr;
  if (picture != nullptr && !picture->pixmap().isNull()) {
    // A picture control takes the size of its bitmap.
    QSize s = picture->pixmap().size();
    // The frame is drawn on both sides: a 32 by 32 bitmap with a frame width of 1 needs 34 by 34.
    int frame = picture->frameWidth() * 2;
    w->setGeometry(x, y, s.width() + frame, s.height() + frame);
  } else {
    w->setGeometry(x, y, DluToPixelsX(item.cx), DluToPixelsY(item.cy));
  }
}

// previousTabStop carries the last tab stop from one call to the next, so calling this in template
// order chains the Tab key in that order. Without a tab stop a control can still take the focus by
// click or through GroupArrowFilter.
void CDialog::SetFocusPolicy(QWidget* w, const DlgItemRecord& item, QWidget*& previousTabStop) {
  bool tabStop = (item.style & WS_TABSTOP) != 0;
  if (item.kind == DlgItemKind::Label || item.kind == DlgItemKind::GroupBox || item.kind == DlgItemKind::Picture)
    w->setFocusPolicy(Qt::NoFocus);
  else if (!tabStop)
    w->setFocusPolicy(Qt::ClickFocus);
  else
    w->setFocusPolicy(Qt::StrongFocus);
  if (tabStop) {
    if (previousTabStop) QWidget::setTabOrder(previousTabStop, w);
    previousTabStop = w;
  }
}

// id is the key in m_controls and differs from item.id for items with a negative id, which get no
// object name.
void CDialog::AddControl(QWidget* w, const DlgItemRecord& item, int id) {
  w->setObjectName(item.id >= 0 ? QStringLiteral("ctl%1").arg(item.id) : QString());
  if (item.style & WS_DISABLED) w->setEnabled(false);
  std::unique_ptr<CWnd> ctrl =
      item.kind == DlgItemKind::ListBox ? std::make_unique<CListBox>() : std::make_unique<CWnd>();
  ctrl->AttachWidget(w, false);
  ctrl->SetDlgCtrlID(id);
  if (item.kind == DlgItemKind::Edit || item.kind == DlgItemKind::Label)
    w->installEventFilter(new CtlColorFilter(this, ctrl.get(), w));
  if (item.kind == DlgItemKind::PushButton || item.kind == DlgItemKind::CheckBox)
    w->installEventFilter(new GroupArrowFilter(this, w));
  m_order.push_back({w, (item.style & WS_GROUP) != 0});
  // Moving the pointer leaves the CWnd where it is, so the address given to CtlColorFilter above
  // still holds. Ids should be unique in a template, since GetDlgItem can find one control per id.
  m_controls[id] = std::move(ctrl);
}

BOOL CDialog::CreateFromTemplate(const DialogTemplateRecord& rec) {
  CreateDialogWidget(rec);
  MeasureDialogUnits(rec);
  QWidget* previousTabStop = nullptr;
  QPushButton* defaultButton = nullptr;
  // Items with a negative id get keys counting down from here, -1000, then -1001, so they do not
  // replace one another in the map.
  int anonymous = -1000;
  for (const DlgItemRecord& item : rec.items) {
    QWidget* w = CreateControlWidget(item);
    if (w == nullptr) return FALSE;
    if (item.kind == DlgItemKind::PushButton && (item.style & BS_DEFPUSHBUTTON) && item.id == IDOK &&
        defaultButton == nullptr)
      defaultButton = static_cast<QPushButton*>(w);
    PlaceControl(w, item);
    SetFocusPolicy(w, item, previousTabStop);
    AddControl(w, item, item.id >= 0 ? item.id : anonymous--);
  }
  if (defaultButton) defaultButton->setDefault(true);
  // Same order and length as rec.items, because each item adds one entry to m_order and a failed
  // widget returns earlier.
  std::vector<QWidget*> widgets;
  for (const auto& [w, group] : m_order) widgets.push_back(w);
  AfxNameDialogControls(rec.items, widgets);
  return TRUE;
}

BOOL CDialog::MoveFocusInGroup(QWidget* from, bool forward) {
  const int n = static_cast<int>(m_order.size());
  int i = 0;
  while (i < n && m_order[static_cast<std::size_t>(i)].first != from) ++i;
  if (i == n) return FALSE;
  // A group runs from the nearest entry at or before the control that carries the group flag, or
  // the start of the list, up to the entry before the next flag.
  int first = i, last = i;
  while (first > 0 && !m_order[static_cast<std::size_t>(first)].second) --first;
  while (last + 1 < n && !m_order[static_cast<std::size_t>(last + 1)].second) ++last;
  const int size = last - first + 1;
  for (int step = 1; step < size; ++step) {
    // Steps around the group with wrapping. With first 2, size 4 and i 2, one step forward gives 2
    // + (0 + 1) % 4 = 3, and one step back gives 2 + (0 + 3) % 4 = 5, the last control.
    int j = first + ((i - first + (forward ? step : size - step)) % size);
    QWidget* w = m_order[static_cast<std::size_t>(j)].first;
    // Labels, group boxes and pictures have NoFocus and are passed over; a click-only button
    // qualifies.
    if (w->focusPolicy() != Qt::NoFocus && w->isEnabled() && w->isVisibleTo(w->window())) {
      w->setFocus(Qt::TabFocusReason);
      return TRUE;
    }
  }
  return FALSE;
}

INT_PTR CDialog::DoModal() {
  const DialogTemplateRecord* rec = AfxFindDialog(m_nIDTemplate);
  if (rec == nullptr || !CreateFromTemplate(*rec)) return -1;
  QDialog* dlg = GetDialogWidget();
  // -1 stands for "not ended yet". It is reset here so that a result from an earlier run does not
  // count.
  m_nModalResult = -1;
  // An override returns FALSE when it has set the focus itself.
  if (OnInitDialog()) {
    // The first control with a tab stop takes the focus.
    for (const DlgItemRecord& item : rec->items) {
      if ((item.style & WS_TABSTOP) && !(item.style & WS_DISABLED)) {
        if (CWnd* c = GetDlgItem(item.id)) c->GetWidget()->setFocus(Qt::TabFocusReason);
        break;
      }
    }
  }
  // EndDialog may already have been called in OnInitDialog; exec would then show a dialog that is
  // meant to be over.
  if (m_nModalResult == -1) dlg->exec();
  // Comes before the clearing below, while GetDlgItem can still find the controls.
  SendDestroy();
  int result = m_nModalResult == -1 ? IDCANCEL : m_nModalResult;
  m_order.clear();
  m_controls.clear();
  if (m_pWidget != nullptr) {
    QWidget* w = DetachWidget();
    // Cut the link before the deferred delete, so that events reaching the widget later do not
    // call this object.
    static_cast<DialogWidget*>(w)->m_owner = nullptr;
    w->hide();
    w->deleteLater();
  }
  return result;
}

// Shows the members in the controls, so an override must set its members before calling this, or
// call UpdateData(FALSE) again.
BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

// A failed validation leaves the dialog open for correction.
void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

// Skips the exchange, so the members keep the values they had.
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::OnFunctionKey(UINT, BYTE) { return FALSE; }

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (const ExchangeFailed&) {
    return FALSE;
  }
  return TRUE;
}

void CDialog::EndDialog(int nResult) {
  // Stored before done() because DoModal reads this member and ignores what exec returns.
  m_nModalResult = nResult;
  if (QDialog* d = GetDialogWidget()) d->done(nResult);
}

void CDialog::OnControlCommand(int nID) { OnCmdMsg(static_cast<UINT>(nID), CN_COMMAND, nullptr, nullptr); }

void CDialog::OnEditChange(int nID) {
  if (const AFX_MSGMAP_ENTRY* e = FindMessageEntry(AFX_MSG_EN_CHANGE, static_cast<UINT>(nID))) (this->*(e->pfn))();
}

void CDialog::OnListDoubleClick(int nID) {
  if (const AFX_MSGMAP_ENTRY* e = FindMessageEntry(AFX_MSG_LBN_DBLCLK, static_cast<UINT>(nID))) (this->*(e->pfn))();
}

void CDialog::OnCloseRequest() { OnCmdMsg(IDCANCEL, CN_COMMAND, nullptr, nullptr); }

// The map keeps ownership, so a returned pointer is good only until DoModal clears the controls;
// after that the lookup gives null.
CWnd* CDialog::GetDlgItem(int nID) const {
  auto it = m_controls.find(nID);
  return it == m_controls.end() ? nullptr : it->second.get();
}

HBRUSH CDialog::OnCtlColor(CDC*, CWnd*, UINT) { return nullptr; }

void CDialog::ApplyCtlColor(CWnd* pCtrl) {
  QWidget* w = pCtrl->GetWidget();
  if (w == nullptr) return;
  CDC dc(pCtrl);
  UINT kind = qobject_cast<QLineEdit*>(w) ? CTLCOLOR_EDIT : CTLCOLOR_STATIC;
  HBRUSH brush = SendCtlColor(&dc, pCtrl, kind);
  // A null brush, which the base OnCtlColor returns, means the control keeps its colours.
  if (brush == nullptr) return;
  QPalette pal = w->palette();
  const COLORREF colour = CBrush::FromHandle(brush)->GetColor();
  pal.setColor(QPalette::Base, QColorFromColorRef(colour));
  pal.setColor(QPalette::Window, QColorFromColorRef(colour));
  if (dc.IsTextColorSet()) pal.setColor(QPalette::Text, QColorFromColorRef(dc.GetTextColor()));
  // This runs on paint events, and setting a palette asks for another paint, so an unchanged
  // palette must not be set again.
  if (pal != w->palette()) w->setPalette(pal);
}

// ---- data exchange ----------------------------------------------------------------

void CDataExchange::Fail() {
  // m_idLastControl is what PrepareCtrl stored last, so the user lands on the field that failed,
  // with its text selected for retyping.
  if (CWnd* c = m_pDlgWnd->GetDlgItem(m_idLastControl)) {
    c->SetFocus();
    if (auto* e = qobject_cast<QLineEdit*>(c->GetWidget())) e->selectAll();
  }
  throw ExchangeFailed{};
}

// Exchange functions must call this before they use a control; otherwise Fail would point at an
// earlier field.
CWnd* CDataExchange::PrepareCtrl(int nIDC) {
  m_idLastControl = nIDC;
  return m_pDlgWnd->GetDlgItem(nIDC);
}

// value is written only on success, so a caller's variable survives bad input.
bool AfxParseDialogInt(const std::string& text, int& value) {
  std::size_t i = 0, n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::size_t digitsStart = i;
  long long v = 0;
  while (i < n && text[i] >= '0' && text[i] <= '9') {
    v = v * 10 + (text[i] - '0');
    // The limit is the magnitude of the lowest int, so "-2147483648" gets through. Checking after
    // each digit also keeps v from overflowing on long input.
    if (v > 2147483648LL) return false;
    ++i;
  }
  // Catches empty text, blanks alone and a sign without digits.
  if (i == digitsStart) return false;
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i != n) return false;
  if (negative) v = -v;
  // Now that the sign is known, "2147483648" is refused, although it passed the check in the loop.
  if (v > 2147483647LL || v < -2147483648LL) return false;
  value = static_cast<int>(v);
  return true;
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  CWnd* c = pDX->PrepareCtrl(nIDC);
  if (c == nullptr) return;
  if (pDX->m_bSaveAndValidate) {
    int v = 0;
    if (!AfxParseDialogInt(c->GetWindowText(), v)) {
      AfxMessageBox("Please enter an integer.", MB_OK | MB_ICONEXCLAMATION, 0);
      // Does not return, so value stays unchanged. It comes after the message box so that the
      // field gets the focus once the box is closed.
      pDX->Fail();
    }
    value = v;
  } else {
    c->SetWindowText(std::to_string(value).c_str());
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value) {
  CWnd* c = pDX->PrepareCtrl(nIDC);
  // A control missing from the template is skipped, and the member keeps its value.
  if (c == nullptr) return;
  if (pDX->m_bSaveAndValidate)
    value = c->GetWindowText();
  else
    c->SetWindowText(value.c_str());
}

// Reading stores the state BM_GETCHECK reports; writing treats any value but zero as checked.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  CWnd* c = pDX->PrepareCtrl(nIDC);
  if (c == nullptr) return;
  if (pDX->m_bSaveAndValidate)
    value = static_cast<int>(c->SendMessage(BM_GETCHECK));
  else
    c->SendMessage(BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED);
}

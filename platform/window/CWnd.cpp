/*
 * Puts a window object in front of a QWidget and keeps its pointer right whichever of the two goes
 * first. AttachWidget listens for the widget's destroyed signal, which clears the pointer; the
 * destructor and DetachWidget cut that link before letting go. Text, show and paint calls go
 * straight to the widget and do nothing without one. Create, destroy and colour messages go to a
 * message-map entry if there is one, otherwise to the default handler.
 */
#include "platform/window/CWnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

#include "platform/qt/QtText.h"

CWnd::CWnd() = default;

CWnd::~CWnd() {
  if (m_pWidget != nullptr) {
    // Cut first, or the deletion below would call back into an object being destroyed, and a
    // widget that is not owned would do so later. The null receiver matches every connection to
    // this signal, not just the one made in AttachWidget.
    QObject::disconnect(m_pWidget, &QObject::destroyed, nullptr, nullptr);
    if (m_bOwnsWidget) delete m_pWidget;
    m_pWidget = nullptr;
  }
}

// Clearing m_bDestroyed lets the same object be destroyed again after it gets a new widget. An
// earlier widget is neither unhooked nor deleted here, so detach it first.
void CWnd::AttachWidget(QWidget* pWidget, bool bOwns) {
  m_pWidget = pWidget;
  m_bOwnsWidget = bOwns;
  m_bDestroyed = false;
  if (pWidget != nullptr) QObject::connect(pWidget, &QObject::destroyed, pWidget, [this]() { OnWidgetDestroyed(); });
}

QWidget* CWnd::DetachWidget() {
  QWidget* w = m_pWidget;
  if (w != nullptr) QObject::disconnect(w, &QObject::destroyed, nullptr, nullptr);
  m_pWidget = nullptr;
  m_bOwnsWidget = false;
  return w;
}

// The signal comes from the QObject destructor, when the widget part is already gone, so nothing
// here may use the widget.
void CWnd::OnWidgetDestroyed() {
  m_pWidget = nullptr;
  m_bOwnsWidget = false;
}

BOOL CWnd::SetWindowText(LPCTSTR lpszString) {
  if (m_pWidget == nullptr) return FALSE;
  QString text = FromUtf8Text(lpszString ? lpszString : "");
  if (auto* e = qobject_cast<QLineEdit*>(m_pWidget)) {
    e->setText(text);
  } else if (auto* m = qobject_cast<QPlainTextEdit*>(m_pWidget)) {
    m->setPlainText(text);
  } else if (auto* l = qobject_cast<QLabel*>(m_pWidget)) {
    l->setText(text);
  } else if (auto* b = qobject_cast<QAbstractButton*>(m_pWidget)) {
    b->setText(text);
  } else {
    // Any other widget takes the text as its title, with "[*]" doubled so that Qt shows it instead
    // of reading it as the modified mark.
    m_pWidget->setWindowTitle(CaptionText(text));
  }
  return TRUE;
}

void CWnd::GetWindowText(std::string& rString) const {
  rString.clear();
  if (m_pWidget == nullptr) return;
  QString text;
  if (auto* e = qobject_cast<QLineEdit*>(m_pWidget)) {
    text = e->text();
  } else if (auto* m = qobject_cast<QPlainTextEdit*>(m_pWidget)) {
    text = m->toPlainText();
  } else if (auto* l = qobject_cast<QLabel*>(m_pWidget)) {
    text = l->text();
  } else if (auto* b = qobject_cast<QAbstractButton*>(m_pWidget)) {
    text = b->text();
  } else {
    text = CaptionShown(m_pWidget->windowTitle());
  }
  rString = ToUtf8Text(text);
}

std::string CWnd::GetWindowText() const {
  std::string s;
  GetWindowText(s);
  return s;
}

CWnd* CWnd::GetDlgItem(int) const { return nullptr; }

BOOL CWnd::EnableWindow(BOOL bEnable) {
  if (m_pWidget == nullptr) return FALSE;
  // The result is the state before the call: TRUE if the window was disabled. Qt also reports a
  // widget as disabled while its parent is.
  BOOL wasDisabled = !m_pWidget->isEnabled();
  m_pWidget->setEnabled(bEnable != FALSE);
  return wasDisabled;
}

BOOL CWnd::ShowWindow(int nCmdShow) {
  if (m_pWidget == nullptr) return FALSE;
  BOOL wasVisible = m_pWidget->isVisible();
  switch (nCmdShow) {
    case SW_HIDE: m_pWidget->hide(); break;
    case SW_SHOWMINIMIZED: m_pWidget->showMinimized(); break;
    case SW_SHOWMAXIMIZED: m_pWidget->showMaximized(); break;
    default: m_pWidget->show(); break;
  }
  return wasVisible;
}

void CWnd::UpdateWindow() {
  if (m_pWidget != nullptr && m_pWidget->isVisible()) m_pWidget->repaint();
}

BOOL CWnd::RedrawWindow(const void*, const void*, UINT flags) {
  if (m_pWidget == nullptr) return FALSE;
  // RDW_UPDATENOW wins over RDW_INVALIDATE and paints before returning; update() only queues a
  // paint. The default flags hold both, so a plain call paints at once. The whole widget is
  // redrawn whatever area is passed.
  if (flags & RDW_UPDATENOW) {
    if (m_pWidget->isVisible()) m_pWidget->repaint();
  } else if (flags & RDW_INVALIDATE) {
    m_pWidget->update();
  }
  return TRUE;
}

CWnd* CWnd::SetFocus() {
  if (m_pWidget != nullptr) m_pWidget->setFocus(Qt::OtherFocusReason);
  // The window that had the focus before is not reported.
  return nullptr;
}

// The caller owns the CDC and hands it back to ReleaseDC, which deletes it.
CDC* CWnd::GetDC() { return new CDC(this); }

int CWnd::ReleaseDC(CDC* pDC) {
  delete pDC;
  return 1;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM) {
  // The cast gives null for no widget or one that is not a button, which then reads as unchecked
  // and ignores BM_SETCHECK.
  auto* b = qobject_cast<QAbstractButton*>(m_pWidget);
  if (message == BM_GETCHECK) return (b && b->isChecked()) ? BST_CHECKED : BST_UNCHECKED;
  if (message == BM_SETCHECK) {
    if (b) b->setChecked(wParam == BST_CHECKED);
    return 0;
  }
  return 0;
}

BOOL CWnd::DestroyWindow() {
  if (m_bDestroyed) return FALSE;
  // Set before the handler runs, so a nested DestroyWindow returns FALSE instead of sending the
  // message twice.
  m_bDestroyed = true;
  // The widget is still attached here, so the handler can read its contents. The pointer is tested
  // afterwards because the handler may have lost the widget.
  SendDestroy();
  if (m_pWidget != nullptr) {
    QWidget* w = DetachWidget();
    w->hide();
    // Deletion waits for the event loop, since this call may come from one of the widget's own
    // events. It happens whether or not the widget was owned.
    w->deleteLater();
  }
  return TRUE;
}

int CWnd::SendCreate(LPCREATESTRUCT lpCreateStruct) {
  if (const AFX_MSGMAP_ENTRY* e = FindMessageEntry(AFX_MSG_CREATE, 0)) {
    // The table stores every handler as AFX_PMSG; the cast must restore exactly the signature that
    // ON_WM_CREATE took it from. OnCreate is not virtual, so a derived class's handler is reached
    // only through its entry.
    auto pfn = AfxPmsgCast<int (CWnd::*)(LPCREATESTRUCT)>(e->pfn);
    return (this->*pfn)(lpCreateStruct);
  }
  return OnCreate(lpCreateStruct);
}

void CWnd::SendDestroy() {
  if (const AFX_MSGMAP_ENTRY* e = FindMessageEntry(AFX_MSG_DESTROY, 0)) {
    auto pfn = static_cast<void (CWnd::*)()>(e->pfn);
    (this->*pfn)();
    return;
  }
  OnDestroy();
}

HBRUSH CWnd::SendCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  if (const AFX_MSGMAP_ENTRY* e = FindMessageEntry(AFX_MSG_CTLCOLOR, 0)) {
    auto pfn = AfxPmsgCast<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(e->pfn);
    return (this->*pfn)(pDC, pWnd, nCtlColor);
  }
  return OnCtlColor(pDC, pWnd, nCtlColor);
}

int CWnd::OnCreate(LPCREATESTRUCT) { return 0; }

void CWnd::OnDestroy() {}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return nullptr; }

/*
 * Fits a two-part text into one line of a window by shortening the first part and keeping the
 * second whole.
 */
#include "platform/window/TextFit.h"

#include <QFontMetrics>
#include <QWidget>

#include "platform/qt/QtText.h"
#include "platform/window/CWnd.h"

BOOL SetWindowTextElided(CWnd* pWnd, const std::string& head, const std::string& tail) {
  QWidget* w = pWnd != nullptr ? pWnd->GetWidget() : nullptr;
  if (w == nullptr) return FALSE;
  const QString whole = FromUtf8Text(head + tail);
  const QFontMetrics fm(w->font());
  const int width = w->contentsRect().width();
  QString shown = whole;
  if (fm.horizontalAdvance(whole) > width) {
    const QString tailText = FromUtf8Text(tail);
    // The tail's width is set aside first: in 100 pixels with a tail of 30, head is elided to 70
    // and the tail follows it uncut.
    shown = fm.elidedText(FromUtf8Text(head), Qt::ElideMiddle, width - fm.horizontalAdvance(tailText)) + tailText;
  }
  pWnd->SetWindowText(ToUtf8Text(shown).c_str());
  // Pointing at the line, or an assistive technology, still gives the whole text.
  w->setToolTip(shown == whole ? QString() : whole);
  w->setAccessibleName(shown == whole ? QString() : whole);
  return TRUE;
}

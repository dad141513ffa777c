/*
 * Fits a two-part text into a window's width by cutting the middle of head and keeping tail whole,
 * with the full text as tool tip and accessible name.
 */
#include "platform/TextFit.h"

#include <QFontMetrics>
#include <QWidget>

#include "platform/CWnd.h"
#include "platform/QtText.h"

BOOL SetWindowTextElided(CWnd* pWnd, const std::string& head, const std::string& tail) {
  QWidget* w = pWnd != nullptr ? pWnd->GetWidget() : nullptr;
  if (w == nullptr) return FALSE;
  const QString whole = FromLocal8(head + tail);
  const QFontMetrics fm(w->font());
  const int width = w->contentsRect().width();
  QString shown = whole;
  if (fm.horizontalAdvance(whole) > width) {
    const QString tailText = FromLocal8(tail);
    // The tail's width comes off first: 200 pixels of room and a 50-pixel tail leave 150 for head.
    shown = fm.elidedText(FromLocal8(head), Qt::ElideMiddle, width - fm.horizontalAdvance(tailText)) + tailText;
  }
  pWnd->SetWindowText(ToLocal8(shown).c_str());
  // Pointing at the line, or an assistive technology, still gives the whole text.
  w->setToolTip(shown == whole ? QString() : whole);
  w->setAccessibleName(shown == whole ? QString() : whole);
  return TRUE;
}

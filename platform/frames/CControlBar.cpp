/*
 * Wraps a Qt toolbar and a Qt status bar as control bars of a frame. Creating a bar attaches the
 * Qt widget and registers the bar with the frame, which gives it the frame pointer that button
 * clicks later use to send commands. Toolbar buttons are cut from one image strip and refreshed
 * along the command route. The status bar keeps the text of its first pane apart from the label
 * and copies it over at a limited rate, so a long command can set texts very often at little cost.
 * Its other panes show lock states or texts set by the program.
 */
#include "platform/frames/CControlBar.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <cstdio>

#include "platform/base/CCmdUI.h"
#include "platform/base/StdIds.h"
#include "platform/frames/CFrameWnd.h"
#include "platform/frames/KeyLocks.h"
#include "platform/qt/ActionCmdUI.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WidgetProperties.h"
#include "platform/resources/ResourceRecords.h"

namespace {

// Starts on first use and then runs on, so times taken from it can be compared across calls.
QElapsedTimer& Clock() {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  return clock;
}

}  // namespace

// Has an effect on a toolbar only. A style without any alignment bit leaves no allowed area, and
// the bar then cannot be moved.
void CControlBar::EnableDocking(DWORD dwDockStyle) {
  auto* tb = qobject_cast<QToolBar*>(m_pWidget);
  if (tb == nullptr) return;
  Qt::ToolBarAreas areas;
  if (dwDockStyle & CBRS_ALIGN_TOP) areas |= Qt::TopToolBarArea;
  if (dwDockStyle & CBRS_ALIGN_BOTTOM) areas |= Qt::BottomToolBarArea;
  if (dwDockStyle & CBRS_ALIGN_LEFT) areas |= Qt::LeftToolBarArea;
  if (dwDockStyle & CBRS_ALIGN_RIGHT) areas |= Qt::RightToolBarArea;
  tb->setAllowedAreas(areas);
  tb->setMovable(areas != Qt::NoToolBarArea);
  tb->setFloatable(true);
}

// ---- toolbar ------------------------------------------------------------------

CToolBar::CToolBar() = default;
CToolBar::~CToolBar() = default;

QToolBar* CToolBar::GetToolBar() const { return qobject_cast<QToolBar*>(m_pWidget); }

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect, UINT nID) {
  auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd);
  if (frame == nullptr || frame->GetMainWindow() == nullptr) return FALSE;
  auto* tb = new QToolBar(frame->GetMainWindow());
  tb->setObjectName(QStringLiteral("ToolBar"));
  tb->setWindowTitle(QStringLiteral("Toolbar"));
  // The gripper is the movable handle; the bar is flat by Qt's own style.
  tb->setMovable((dwStyle & CBRS_GRIPPER) != 0);
  tb->setFloatable(true);
  tb->setIconSize(QSize(16, 15));
  // The button that shows the buttons a short bar has no room for.
  if (auto* more = tb->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
    more->setAccessibleName(QStringLiteral("More Buttons"));
  AttachWidget(tb, false);
  m_nID = static_cast<int>(nID);
  m_dwStyle = dwStyle;
  // Registering sets m_pDockSite, which LoadToolBar hands to its buttons, so it has to come before
  // the buttons are loaded.
  frame->RegisterControlBar(this);
  // A floating bar keeps its accelerators and routing through the main frame.
  return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) {
  QToolBar* tb = GetToolBar();
  const ToolbarRecord* rec = AfxFindToolbar(nIDResource);
  const ImageRecord* img = AfxFindImage(ImageKind::Bitmap, nIDResource);
  if (tb == nullptr || rec == nullptr || img == nullptr) return FALSE;
  QImage strip(QString::fromUtf8(img->path));
  if (strip.isNull()) return FALSE;
  strip = strip.convertToFormat(QImage::Format_ARGB32);
  // Counts the images used, not the items: a separator has no image in the strip.
  int index = 0;
  for (UINT id : rec->items) {
    if (id == ID_SEPARATOR) {
      tb->addSeparator();
      continue;
    }
    // With a buttonWidth of 16, the items button, separator, button take their images from x = 0
    // and x = 16.
    QImage image = strip.copy(index * rec->buttonWidth, 0, rec->buttonWidth, rec->buttonHeight);
    ++index;
    const auto [status, tip] = AfxLoadPrompt(id);
    // A command whose prompt has no tip part is labelled with its status text instead.
    QAction* a = tb->addAction(QIcon(QPixmap::fromImage(image)), FromUtf8Text(tip.empty() ? status : tip));
    a->setToolTip(FromUtf8Text(tip));
    a->setStatusTip(FromUtf8Text(status));
    a->setProperty(kAfxCommandProperty, id);
    // The frame pointer is copied into the handler, so a later change of m_pDockSite does not
    // reach buttons already made.
    auto* frame = m_pDockSite;
    QObject::connect(a, &QAction::triggered, a, [frame, id]() {
      if (frame) frame->SendCommand(id);
    });
    if (QWidget* button = tb->widgetForAction(a)) button->setObjectName(QStringLiteral("ToolButton%1").arg(id));
    m_buttons.emplace_back(id, a);
  }
  // Copying past the strip's right edge gives blank pixels, not an error, so a strip that is too
  // short is detected here from the number of images used.
  if (index * rec->buttonWidth > strip.width()) return FALSE;
  return TRUE;
}

QAction* CToolBar::GetButtonAction(UINT nID) const {
  for (const auto& [id, a] : m_buttons)
    if (id == nID) return a;
  return nullptr;
}

// Each button asks the route starting at pTarget for its state, and the answer is applied to its
// action.
void CToolBar::OnUpdateCmdUI(CCmdTarget* pTarget) {
  for (const auto& [id, a] : m_buttons) {
    CActionCmdUI ui(id, a);
    ui.DoUpdate(pTarget, TRUE);
  }
}

// ---- status bar ------------------------------------------------------------------

CStatusBar::CStatusBar() = default;
CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd);
  if (frame == nullptr || frame->GetMainWindow() == nullptr) return FALSE;
  auto* sb = new QStatusBar(frame->GetMainWindow());
  sb->setObjectName(QStringLiteral("StatusBar"));
  sb->setSizeGripEnabled(true);
  // The main window takes ownership of the status bar widget.
  frame->GetMainWindow()->setStatusBar(sb);
  AttachWidget(sb, false);
  m_nID = static_cast<int>(nID);
  m_dwStyle = dwStyle;
  frame->RegisterControlBar(this);
  return TRUE;
}

// Replaces all panes. The first id makes the stretching message pane, whatever its value; the
// others make fixed panes at the right. Fails without touching the panes if the list is null or
// empty.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  auto* sb = qobject_cast<QStatusBar*>(m_pWidget);
  if (sb == nullptr || lpIDArray == nullptr || nIDCount <= 0) return FALSE;
  for (QLabel* l : m_panes) delete l;
  m_panes.clear();
  // The ids are copied, so the caller's array need not outlive the call.
  m_ids.assign(lpIDArray, lpIDArray + nIDCount);
  m_indicatorTexts.clear();
  for (int i = 0; i < nIDCount; ++i) {
    auto* label = new QLabel(sb);
    UINT id = lpIDArray[i];
    std::string text = id == ID_SEPARATOR ? std::string() : AfxLoadString(id);
    m_indicatorTexts.push_back(text);
    if (i == 0) {
      label->setObjectName(QStringLiteral("MessagePane"));
      m_text0 = AfxLoadString(AFX_IDS_IDLEMESSAGE);
      label->setText(FromUtf8Text(m_text0));
      // Lets a long message be cut off instead of forcing the window to grow.
      label->setMinimumWidth(1);
      sb->addWidget(label, 1);
    } else {
      label->setObjectName(QStringLiteral("Indicator%1").arg(id));
      // Named by its text also while the pane is empty.
      label->setAccessibleName(FromUtf8Text(text));
      label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      label->setAlignment(Qt::AlignCenter);
      // The width is measured from the full text although the pane may be empty, so switching a
      // lock on or off does not shift its neighbours. The 12 pixels leave room around the text.
      int width = label->fontMetrics().horizontalAdvance(FromUtf8Text(text)) + 12;
      label->setFixedWidth(width);
      sb->addPermanentWidget(label);
    }
    m_panes.push_back(label);
  }
  // The fixed panes were made empty; this fills those whose lock is on.
  UpdateIndicators();
  return TRUE;
}

void CStatusBar::SetPaneText0(const std::string& text) {
  if (m_observer) m_observer(text);
  // While a counts format is pending, m_text0 is out of date, so an equal text proves nothing and
  // must still be shown.
  if (m_panes.empty() || (m_countsFormat == nullptr && text == m_text0)) return;
  m_countsFormat = nullptr;
  m_text0 = text;
  // A text of its own is shown at once; only runs of counts are strided.
  m_clockStride = 1;
  m_textsSinceClock = 0;
  ShowPaneText0();
}

// Stores the format and the numbers and leaves the formatting to Text0(). The format pointer is
// kept, not the characters, so it must stay valid until the text is made; a string literal does. A
// text longer than 159 bytes is cut.
void CStatusBar::SetPaneText0Counts(const char* format, long first, long second) {
  if (m_observer) {
    char text[160];
    std::snprintf(text, sizeof text, format, first, second);
    m_observer(text);
  }
  if (m_panes.empty()) return;
  m_countsFormat = format;
  m_counts[0] = first;
  m_counts[1] = second;
  ShowPaneText0();
}

// Shown at once, also inside a long command, but painted at most about every 30 ms: a
// text set in between is shown when the event loop next runs.
void CStatusBar::ShowPaneText0() {
  // The clock is read once in a stride of texts, a stride that grows while texts come
  // faster than a millisecond apart (a progress text per line) and shrinks when they slow.
  if (++m_textsSinceClock < m_clockStride) {
    QueueFlushPaneText0();
    return;
  }
  m_textsSinceClock = 0;
  const long long now = Clock().elapsed();
  // The gap measured is that of a whole stride. Under 1 ms the stride doubles, up to 4096; over 8
  // ms it halves, down to 1; in between it stays as it is.
  if (now - m_lastClockMs < 1 && m_clockStride < 4096)
    m_clockStride *= 2;
  else if (now - m_lastClockMs > 8 && m_clockStride > 1)
    m_clockStride /= 2;
  m_lastClockMs = now;
  // m_lastRepaintMs starts at -1000, so the first text is painted without waiting.
  if (now - m_lastRepaintMs >= 30) {
    FlushPaneText0();
    // repaint() paints before it returns, which is what makes progress visible while a command
    // keeps the event loop from running.
    if (m_panes[0]->isVisible()) m_panes[0]->repaint();
    m_lastRepaintMs = now;
  } else {
    QueueFlushPaneText0();
  }
}

void CStatusBar::QueueFlushPaneText0() {
  // One queued flush serves any number of texts, because it reads the latest one when it runs.
  if (m_flushPending) return;
  m_flushPending = true;
  QMetaObject::invokeMethod(
      m_panes[0], [this]() { FlushPaneText0(); }, Qt::QueuedConnection);
}

// Makes the text from the counts on first need and keeps it, so further reads do not format again.
// This is why the members it changes are mutable.
const std::string& CStatusBar::Text0() const {
  if (m_countsFormat != nullptr) {
    char text[160];
    std::snprintf(text, sizeof text, m_countsFormat, m_counts[0], m_counts[1]);
    m_text0 = text;
    m_countsFormat = nullptr;
  }
  return m_text0;
}

void CStatusBar::FlushPaneText0() {
  // Also cleared on a direct flush. A call still in the queue then finds the label up to date, or
  // brings it there.
  m_flushPending = false;
  QString q = FromUtf8Text(Text0());
  if (m_panes[0]->text() != q) m_panes[0]->setText(q);
}

std::string CStatusBar::GetPaneText(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return {};
  // The label may lag behind the text last set, so the first pane is read from the stored text.
  if (nIndex == 0) return Text0();
  return ToUtf8Text(m_panes[static_cast<std::size_t>(nIndex)]->text());
}

void CStatusBar::SetPaneText(int nIndex, const std::string& text) {
  // The first pane is refused here, since its text has to go through SetPaneText0 to stay in step
  // with m_text0.
  if (nIndex <= 0 || nIndex >= GetCount()) return;
  QLabel* pane = m_panes[static_cast<std::size_t>(nIndex)];
  const QString q = FromUtf8Text(text);
  if (pane->text() != q) pane->setText(q);
}

void CStatusBar::SetPaneWidthFor(int nIndex, const std::string& widest) {
  if (nIndex <= 0 || nIndex >= GetCount()) return;
  QLabel* pane = m_panes[static_cast<std::size_t>(nIndex)];
  pane->setFixedWidth(pane->fontMetrics().horizontalAdvance(FromUtf8Text(widest)) + 12);
}

// When an id occurs more than once, the first pane with it is returned.
int CStatusBar::CommandToIndex(UINT nIDFind) const {
  for (std::size_t i = 0; i < m_ids.size(); ++i)
    if (m_ids[i] == nIDFind) return static_cast<int>(i);
  return -1;
}

void CStatusBar::UpdateIndicators() {
  LockStates locks = AfxReadLockStates();
  // Starts after the message pane, which shows no lock state.
  for (std::size_t i = 1; i < m_panes.size(); ++i) {
    bool on = false;
    switch (m_ids[i]) {
      case ID_INDICATOR_CAPS: on = locks.caps; break;
      case ID_INDICATOR_NUM: on = locks.num; break;
      case ID_INDICATOR_SCRL: on = locks.scroll; break;
      default: continue;  // a pane the program sets
    }
    QString want = on ? FromUtf8Text(m_indicatorTexts[i]) : QString();
    // Setting a label's text costs a repaint, and this runs on every idle update, so unchanged
    // panes are left alone.
    if (m_panes[i]->text() != want) m_panes[i]->setText(want);
  }
}

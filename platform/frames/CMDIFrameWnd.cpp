/*
 * Runs the main window around a QMdiArea. LoadFrame builds the area and ties Qt's signals to the
 * frame: a change of subwindow leads to OnChildActivated, which switches menu and caption, and an
 * idle event loop leads to OnIdleUpdateCmdUI, which sets the caption again. The questions about
 * the active view, document, frame and menu go through MDIGetActive, which matches Qt's subwindows
 * with m_children. AddChild and RemoveChild keep that list, and it holds plain pointers, so a map
 * window must be removed before it is gone.
 */
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTranslator>

#include "platform/app/CWinApp.h"
#include "platform/base/CCmdUI.h"
#include "platform/base/StdIds.h"
#include "platform/docview/CDocTemplate.h"
#include "platform/docview/CDocument.h"
#include "platform/docview/CView.h"
#include "platform/frames/CFrameWnd.h"
#include "platform/frames/CMDIChildWnd.h"
#include "platform/frames/CMDIFrameWnd.h"
#include "platform/frames/MenuBuilder.h"
#include "platform/qt/QtText.h"

namespace {

// A maximised QMdiSubWindow adds " - [child title]" to the main window's caption unless
// the caption already holds it. The frame's caption already names the active map, so
// the added part is given the frame's own form: the caption stays as the frame sets it,
// and the two no longer re-set each other's caption on every idle.
class MdiCaptionTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;
  // No translation file is loaded, so the base class would count this translator as empty; its
  // texts come from translate() alone.
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char*, int) const override {
    // A null string means "no translation here", so Qt goes on to the other translators and at
    // last to the source text.
    if (qstrcmp(context, "QMdiSubWindow") != 0) return {};
    if (qstrcmp(sourceText, "%1 - [%2]") == 0) return QStringLiteral("%1 - %2");
    if (qstrcmp(sourceText, "- [%1]") == 0) return QStringLiteral("- %1");
    return {};
  }
};

void InstallMdiCaptionTranslator() {
  // The application object owns the translator, and the QPointer turns null when it is deleted. A
  // second frame therefore adds no second translator, while a new application object gets its own.
  static QPointer<MdiCaptionTranslator> installed;
  if (installed || QCoreApplication::instance() == nullptr) return;
  installed = new MdiCaptionTranslator(QCoreApplication::instance());
  QCoreApplication::installTranslator(installed);
}

}  // namespace

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
  ON_COMMAND(ID_WINDOW_NEW, CMDIFrameWnd::OnWindowNew)
  ON_COMMAND(ID_WINDOW_CASCADE, CMDIFrameWnd::OnWindowCascade)
  ON_COMMAND(ID_WINDOW_TILE_HORZ, CMDIFrameWnd::OnWindowTile)
  ON_COMMAND(ID_WINDOW_ARRANGE, CMDIFrameWnd::OnWindowArrange)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, CMDIFrameWnd::OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, CMDIFrameWnd::OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, CMDIFrameWnd::OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, CMDIFrameWnd::OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;

CMDIFrameWnd::~CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  // Must come before SetActiveMenu below, which uses m_pMenus without testing it.
  m_pMenus = std::make_unique<CMenuBuilder>(this);
  InstallMdiCaptionTranslator();
  if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
  QMainWindow* mw = GetMainWindow();
  m_pMdiArea = new QMdiArea(mw);
  m_pMdiArea->setObjectName(QStringLiteral("MdiArea"));
  m_pMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_pMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mw->setCentralWidget(m_pMdiArea);
  // mw is the context object, so Qt drops this connection, and the idle one below, when the main
  // window is destroyed.
  QObject::connect(m_pMdiArea, &QMdiArea::subWindowActivated, mw, [this](QMdiSubWindow*) { OnChildActivated(); });
  SetActiveMenu(nIDResource);
  // Toolbar and indicators follow the command states whenever the event loop goes idle.
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, mw, [this]() { OnIdleUpdateCmdUI(); });
  }
  return TRUE;
}

void CMDIFrameWnd::SetActiveMenu(UINT nIDMenu) {
  // The id is remembered only after Show has found the menu. A resource without one leaves the
  // former menu on the bar and is tried again at the next call.
  if (m_nActiveMenu == nIDMenu) return;
  if (QMenuBar* bar = GetMenuBar()) {
    if (m_pMenus->Show(bar, nIDMenu)) m_nActiveMenu = nIDMenu;
  }
}

void CMDIFrameWnd::RebuildRecentFileMenus() {
  // There is no builder before LoadFrame; menus built later read the recent files themselves.
  if (m_pMenus) m_pMenus->RebuildRecentFiles();
}

void CMDIFrameWnd::AddChild(CMDIChildWnd* pChild) { m_children.push_back(pChild); }

void CMDIFrameWnd::RemoveChild(CMDIChildWnd* pChild) {
  // Erased first, so that MDIGetActive can no longer return pChild when the menu and caption are
  // chosen anew.
  std::erase(m_children, pChild);
  OnChildActivated();
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildFrames() const {
  // In the order the area shows them (creation order).
  std::vector<CMDIChildWnd*> out;
  // No area exists until LoadFrame has run, so the list is empty rather than an error.
  if (m_pMdiArea == nullptr) return out;
  for (QMdiSubWindow* sub : m_pMdiArea->subWindowList(QMdiArea::CreationOrder))
    for (CMDIChildWnd* c : m_children)
      if (c->GetSubWindow() == sub && c->IsInitialised()) out.push_back(c);
  return out;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
  if (m_pMdiArea == nullptr) return nullptr;
  QMdiSubWindow* sub = m_pMdiArea->activeSubWindow();
  // Qt reports no active subwindow while another program or top-level window has the focus; the
  // current one still tells which map the user was in.
  if (sub == nullptr) sub = m_pMdiArea->currentSubWindow();
  auto childOf = [this](QMdiSubWindow* w) -> CMDIChildWnd* {
    for (CMDIChildWnd* c : m_children)
      if (w != nullptr && c->GetSubWindow() == w) return c;
    return nullptr;
  };
  CMDIChildWnd* current = childOf(sub);
  if (current == nullptr || current->IsInitialised()) return current;
  // A window whose map is still loading is not active yet: the one before it still is.
  const QList<QMdiSubWindow*> history = m_pMdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
  for (auto it = history.rbegin(); it != history.rend(); ++it)
    if (CMDIChildWnd* c = childOf(*it); c != nullptr && c->IsInitialised()) return c;
  return nullptr;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  CMDIChildWnd* c = MDIGetActive();
  // Without a map window the main frame stands in for it, so the result is never null.
  return c ? static_cast<CFrameWnd*>(c) : this;
}

CView* CMDIFrameWnd::GetActiveView() const {
  CMDIChildWnd* c = MDIGetActive();
  return c ? c->GetActiveView() : nullptr;
}

CDocument* CMDIFrameWnd::GetActiveDocument() const {
  CMDIChildWnd* c = MDIGetActive();
  return c ? c->GetActiveDocument() : nullptr;
}

void CMDIFrameWnd::OnChildActivated() {
  CMDIChildWnd* active = MDIGetActive();
  // With no map window left, the frame's own menu comes back.
  SetActiveMenu(active ? active->GetMenuID() : m_nIDResource);
  OnUpdateFrameTitle(TRUE);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  if (m_pWidget == nullptr) return;
  QString title = FromUtf8Text(m_strTitle);
  CDocument* doc = bAddToTitle ? GetActiveDocument() : nullptr;
  if (doc != nullptr) {
    CMDIChildWnd* active = MDIGetActive();
    std::string docTitle = doc->GetTitle();
    // Window 2 of a document titled "Harbour" gives "Harbour:2"; a number of 0 adds nothing.
    if (active && active->m_nWindow > 0) docTitle.append(1, ':').append(std::to_string(active->m_nWindow));
    title += QStringLiteral(" - ") + FromUtf8Text(docTitle);
  }
  // This runs at every idle, so the caption is touched only when it differs.
  if (m_pWidget->windowTitle() != title) m_pWidget->setWindowTitle(title);
}

void CMDIFrameWnd::OnIdleUpdateCmdUI() {
  CFrameWnd::OnIdleUpdateCmdUI();
  // Picks up a document title or window number that changed without any window being activated.
  OnUpdateFrameTitle(TRUE);
}

BOOL CMDIFrameWnd::OnClose() {
  // The base class may refuse the close, and then the program must go on running.
  if (!CFrameWnd::OnClose()) return FALSE;
  QApplication::quit();
  return TRUE;
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() != nullptr); }

void CMDIFrameWnd::OnWindowNew() {
  CMDIChildWnd* active = MDIGetActive();
  CDocument* doc = active ? active->GetActiveDocument() : nullptr;
  if (doc == nullptr || doc->GetDocTemplate() == nullptr) return;
  // Creation and initial update are two steps: until the second is done, MDIGetActive passes over
  // a window that is not yet initialised.
  CFrameWnd* frame = doc->GetDocTemplate()->CreateNewFrame(doc, active);
  if (frame == nullptr) return;
  doc->GetDocTemplate()->InitialUpdateFrame(frame, doc, TRUE);
}

void CMDIFrameWnd::OnWindowCascade() {
  if (m_pMdiArea) m_pMdiArea->cascadeSubWindows();
}

void CMDIFrameWnd::OnWindowTile() {
  if (m_pMdiArea) m_pMdiArea->tileSubWindows();
}

void CMDIFrameWnd::OnWindowArrange() {
  // Lines the minimised map windows up along the bottom edge of the area.
  if (m_pMdiArea == nullptr) return;
  int x = 0;
  int bottom = m_pMdiArea->viewport()->height();
  for (QMdiSubWindow* sub : m_pMdiArea->subWindowList(QMdiArea::CreationOrder)) {
    if (!sub->isMinimized()) continue;
    QSize size = sub->size();
    // Starts a new row above when the window would pass the right edge. In a 500 wide viewport,
    // windows 200 wide go to x 0 and 200; the third would end at 600, so it goes to x 0 one row
    // up. Testing x > 0 keeps a window wider than the viewport from leaving an empty row below it.
    if (x + size.width() > m_pMdiArea->viewport()->width() && x > 0) {
      x = 0;
      bottom -= size.height();
    }
    sub->move(x, bottom - size.height());
    x += size.width();
  }
}

/*
 * Creates the frame window, keeps its list of control bars and sends commands along a fixed route.
 * Loading a frame builds the widget, lets the creation handler add bars, and installs the
 * accelerators last. Menu, toolbar and keyboard commands can all come in through SendCommand,
 * which first asks the route whether the command is enabled and then sends it down the same route.
 * Idle updates refresh the bars from that route too.
 */
#include "platform/frames/CFrameWnd.h"

#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>

#include "platform/app/CWinApp.h"
#include "platform/base/CCmdUI.h"
#include "platform/base/StdIds.h"
#include "platform/docview/CDocument.h"
#include "platform/docview/CView.h"
#include "platform/frames/AcceleratorFilter.h"
#include "platform/frames/CControlBar.h"
#include "platform/qt/FrameWidgets.h"
#include "platform/qt/QtText.h"
#include "platform/resources/ResourceRecords.h"

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_COMMAND_EX(ID_VIEW_TOOLBAR, CFrameWnd::OnBarCheck)
  ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, CFrameWnd::OnUpdateControlBarMenu)
  ON_COMMAND_EX(ID_VIEW_STATUS_BAR, CFrameWnd::OnBarCheck)
  ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, CFrameWnd::OnUpdateControlBarMenu)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

// The accelerator filter holds a plain pointer to this frame, so it has to go before the frame
// does.
CFrameWnd::~CFrameWnd() { AfxRemoveAccelerators(this); }

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

QIcon AfxLoadIcon(UINT nID) {
  QIcon icon;
  if (const ImageRecord* rec = AfxFindImage(ImageKind::Icon, nID)) {
    QString paths = QString::fromUtf8(rec->path);
    // The record may list several files separated by semicolons, which together make one icon, for
    // instance one file for each size. Without a record the icon is empty.
    for (const QString& p : paths.split(QLatin1Char(';'), Qt::SkipEmptyParts)) icon.addFile(p);
  }
  return icon;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd*, CCreateContext*) {
  m_nIDResource = nIDResource;
  CREATESTRUCT cs;
  cs.style = dwDefaultStyle;
  // A refusal here comes before any widget exists, so there is nothing to undo.
  if (!PreCreateWindow(cs)) return FALSE;
  auto* w = new MainFrameWidget(this);
  w->setObjectName(QStringLiteral("MainFrame"));
  AttachWidget(w, true);
  m_strTitle = AfxLoadString(nIDResource);
  w->setWindowTitle(FromUtf8Text(m_strTitle));
  w->setWindowIcon(AfxLoadIcon(nIDResource));
  w->resize(1000, 700);
  // A creation handler returning -1 cancels the window. The widget is then detached and deleted,
  // and no accelerators have been installed yet.
  if (SendCreate(&cs) == -1) {
    delete DetachWidget();
    return FALSE;
  }
  AfxInstallAccelerators(this, nIDResource);
  return TRUE;
}

QMainWindow* CFrameWnd::GetMainWindow() const { return qobject_cast<QMainWindow*>(m_pWidget); }

QMenuBar* CFrameWnd::GetMenuBar() const {
  QMainWindow* mw = GetMainWindow();
  // QMainWindow makes an empty menu bar on the first call if it has none, so the result is null
  // only without a main window.
  return mw ? mw->menuBar() : nullptr;
}

CStatusBar* CFrameWnd::FindStatusBar() const {
  for (CControlBar* bar : m_bars)
    if (auto* sb = dynamic_cast<CStatusBar*>(bar)) return sb;
  return nullptr;
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText) {
  CStatusBar* sb = FindStatusBar();
  if (sb == nullptr) return;
  if (lpszText == nullptr || *lpszText == '\0')
    sb->SetPaneText0(AfxLoadString(AFX_IDS_IDLEMESSAGE));
  else
    sb->SetPaneText0(lpszText);
}

// Uses the status part of the prompt; if that is empty, the idle text appears.
void CFrameWnd::SetMessageText(UINT nID) { SetMessageText(AfxLoadPrompt(nID).status.c_str()); }

CWnd* CFrameWnd::GetMessageBar() const { return FindStatusBar(); }

// Registering a bar twice has no effect. The list holds plain pointers and this class does not
// delete the bars, so a bar must stay alive as long as the frame uses it.
void CFrameWnd::RegisterControlBar(CControlBar* pBar) {
  for (CControlBar* b : m_bars)
    if (b == pBar) return;
  m_bars.push_back(pBar);
  pBar->m_pDockSite = this;
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle) {
  QMainWindow* mw = GetMainWindow();
  if (mw == nullptr) return;
  // Nesting is turned on only when all the bits of CBRS_ALIGN_ANY are given; docking on some sides
  // leaves it off.
  mw->setDockNestingEnabled((dwDockStyle & CBRS_ALIGN_ANY) == CBRS_ALIGN_ANY);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT, const void*) {
  QMainWindow* mw = GetMainWindow();
  auto* tb = qobject_cast<QToolBar*>(pBar->GetWidget());
  if (mw == nullptr || tb == nullptr) return;
  // The side comes from the bar's own style, not from the arguments. If several sides are set,
  // bottom wins over left and left over right; with none of these the bar goes to the top.
  DWORD style = pBar->GetBarStyle();
  Qt::ToolBarArea area = Qt::TopToolBarArea;
  if (style & CBRS_ALIGN_BOTTOM)
    area = Qt::BottomToolBarArea;
  else if (style & CBRS_ALIGN_LEFT)
    area = Qt::LeftToolBarArea;
  else if (style & CBRS_ALIGN_RIGHT)
    area = Qt::RightToolBarArea;
  mw->addToolBar(area, tb);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const {
  // Returns the first bar registered with that id.
  for (CControlBar* b : m_bars)
    if (static_cast<UINT>(b->GetDlgCtrlID()) == nID) return b;
  return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL) {
  if (pBar && pBar->GetWidget()) pBar->GetWidget()->setVisible(bShow != FALSE);
}

// A frame without the bar (a map window) passes the command on to the frame that has it.
BOOL CFrameWnd::OnBarCheck(UINT nID) {
  // The menu command's id doubles as the control id of the bar it shows or hides.
  CControlBar* bar = GetControlBar(nID);
  if (bar == nullptr || bar->GetWidget() == nullptr) return FALSE;
  ShowControlBar(bar, !bar->GetWidget()->isVisible(), FALSE);
  return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
  CControlBar* bar = GetControlBar(pCmdUI->m_nID);
  if (bar == nullptr) {
    // Leaves the item to the next frame on the route, in the way OnBarCheck returns FALSE for the
    // command itself.
    pCmdUI->ContinueRouting();
    return;
  }
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(bar->GetWidget() && bar->GetWidget()->isVisible() ? 1 : 0);
}

// A plain frame has no view; a frame that holds one overrides this.
CView* CFrameWnd::GetActiveView() const { return nullptr; }

CDocument* CFrameWnd::GetActiveDocument() const {
  CView* v = GetActiveView();
  return v ? v->GetDocument() : nullptr;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL) {
  if (m_pWidget) m_pWidget->setWindowTitle(FromUtf8Text(m_strTitle));
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
  if (m_pWidget == nullptr) return;
  // The default of -1 shows the window in its present state; other values are passed on as show
  // commands.
  if (nCmdShow == -1)
    m_pWidget->show();
  else
    ShowWindow(nCmdShow);
  m_pWidget->raise();
  m_pWidget->activateWindow();
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible) {
  if (bMakeVisible) ActivateFrame();
}

BOOL CFrameWnd::IsCommandEnabled(UINT nID) {
  CCmdUI ui(nID);
  ui.DoUpdate(this, TRUE);
  return ui.m_bEnabled;
}

BOOL CFrameWnd::SendCommand(UINT nID) {
  // The state is asked for afresh, so a command that has become disabled since the last idle
  // update does not run.
  if (!IsCommandEnabled(nID)) return FALSE;
  return OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
}

// Each bar is refreshed according to its kind: toolbar buttons through the route from this frame,
// status bar panes from the lock keys.
void CFrameWnd::OnIdleUpdateCmdUI() {
  for (CControlBar* bar : m_bars) {
    if (auto* tb = dynamic_cast<CToolBar*>(bar)) tb->OnUpdateCmdUI(this);
    if (auto* sb = dynamic_cast<CStatusBar*>(bar)) sb->UpdateIndicators();
  }
}

BOOL CFrameWnd::OnClose() {
  CWinApp* app = AfxGetApp();
  if (app != nullptr && app->m_pMainWnd == this) {
    // Every save question comes before the first document is closed, so cancelling one leaves all
    // documents open. The documents are then closed without ending the session.
    if (!app->SaveAllModified()) return FALSE;
    app->CloseAllDocuments(FALSE);
  }
  return TRUE;
}

// The route, whichever frame it starts from: the active map window's view (and through it
// the document and its template), that window, each frame around it, then the application.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // Starting at the active frame and not at this one is what makes the route the same for every
  // caller.
  CFrameWnd* inner = GetActiveFrame();
  if (CView* v = inner->GetActiveView())
    if (v->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // The base class version is called by name. A virtual call would enter this function again and
  // restart the route instead of trying the frame's own handlers.
  for (CFrameWnd* f = inner; f != nullptr; f = f->GetOuterFrame())
    if (f->CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app != nullptr && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

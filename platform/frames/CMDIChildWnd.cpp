/*
 * Runs a map window inside the main frame's MDI area, from creation to destruction. Loading
 * creates the sub-window and its view, ties the view to the document and adds the window to the
 * area; the initial update then fills the view, numbers the windows of the document and shows this
 * one. Closing either closes the whole document, when this is its last window, or destroys just
 * this window and renumbers the rest. Destruction takes the view, the Qt widget and the frame
 * apart in a fixed order and ends by deleting the object.
 */
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <algorithm>

#include "platform/app/CWinApp.h"
#include "platform/base/StdIds.h"
#include "platform/docview/CDocTemplate.h"
#include "platform/docview/CDocument.h"
#include "platform/docview/CView.h"
#include "platform/frames/CFrameWnd.h"
#include "platform/frames/CMDIChildWnd.h"
#include "platform/frames/CMDIFrameWnd.h"
#include "platform/qt/FrameWidgets.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WidgetProperties.h"
#include "platform/resources/ResourceRecords.h"

namespace {

// The system command of an item of the map window's system menu, known by the text Qt gives it.
UINT SystemCommandOf(const QAction* action) {
  static const std::pair<const char*, UINT> kItems[] = {
      {"&Restore", SC_RESTORE},   {"&Move", SC_MOVE},         {"&Size", SC_SIZE},
      {"Mi&nimize", SC_MINIMIZE}, {"Ma&ximize", SC_MAXIMIZE}, {"&Close", SC_CLOSE},
  };
  for (const auto& [text, command] : kItems)
    if (action->text() == QMdiSubWindow::tr(text)) return command;
  return 0;
}

// The map window's system menu shows its items' prompts in the status bar, and offers
// Next to go to the next map window.
void AddSystemMenuPrompts(QMdiSubWindow* sub, CMDIFrameWnd* frame) {
  QMenu* menu = sub->systemMenu();
  // Without a menu or a main frame there is nothing to attach the prompts to.
  if (menu == nullptr || frame == nullptr) return;
  menu->addSeparator();
  QAction* next = menu->addAction(QStringLiteral("Nex&t"));
  QObject::connect(next, &QAction::triggered, menu, [frame]() {
    if (QMdiArea* area = frame->GetMdiArea()) area->activateNextSubWindow();
  });
  for (QAction* a : menu->actions()) {
    UINT command = a == next ? SC_NEXTWINDOW : SystemCommandOf(a);
    // System commands are 16 apart starting at SC_SIZE, and the prompts follow in the same order:
    // SC_MINIMIZE, two steps on, takes the string at AFX_IDS_SCFIRST + 2.
    if (command != 0)
      a->setProperty(kAfxSystemPromptProperty,
                     QString::fromStdString(AfxLoadString(AFX_IDS_SCFIRST + (command - SC_SIZE) / 16)));
  }
  // An item without a prompt shows the idle text, as does the closed menu.
  QObject::connect(menu, &QMenu::hovered, menu, [frame](QAction* a) {
    std::string prompt = a->property(kAfxSystemPromptProperty).toString().toStdString();
    frame->SetMessageText(prompt.c_str());
  });
  QObject::connect(menu, &QMenu::aboutToHide, menu,
                   [frame]() { frame->SetMessageText(static_cast<LPCTSTR>(nullptr)); });
}

}  // namespace

CMDIChildWnd::CMDIChildWnd() = default;

CMDIChildWnd::~CMDIChildWnd() = default;

// Null once DestroyWindow has detached the widget, so callers have to check.
QMdiSubWindow* CMDIChildWnd::GetSubWindow() const { return qobject_cast<QMdiSubWindow*>(m_pWidget); }

CDocument* CMDIChildWnd::GetActiveDocument() const { return m_pView ? m_pView->GetDocument() : nullptr; }

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDResource = nIDResource;
  // Without a parent the main window is used, but either one must be an MDI frame.
  m_pMDIFrame = dynamic_cast<CMDIFrameWnd*>(pParentWnd ? pParentWnd : AfxGetMainWnd());
  if (m_pMDIFrame == nullptr || m_pMDIFrame->GetMdiArea() == nullptr || pContext == nullptr) return FALSE;
  CREATESTRUCT cs;
  cs.style = dwDefaultStyle;
  if (!PreCreateWindow(cs)) return FALSE;

  auto* sub = new ChildFrameWidget(this);
  sub->setObjectName(QStringLiteral("MapWindow"));
  // Qt must not delete the sub-window when it closes; DestroyWindow does that after releasing the
  // view.
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
  sub->setWindowIcon(AfxLoadIcon(nIDResource));
  AddSystemMenuPrompts(sub, m_pMDIFrame);
  AttachWidget(sub, false);

  if (pContext->m_pNewViewClass != nullptr) {
    auto* view = dynamic_cast<CView*>(pContext->m_pNewViewClass->CreateObject());
    if (view == nullptr) return FALSE;
    // The document and frame are set before Create, so that the view can reach both while it is
    // being created.
    view->m_pDocument = pContext->m_pCurrentDoc;
    view->m_pFrame = this;
    if (!view->Create(this)) {
      delete view;
      return FALSE;
    }
    m_pView = view;
    // The sub-window takes the view's widget as its content; DestroyWindow has to take it out
    // again before the view is deleted.
    sub->setWidget(view->GetWidget());
    if (pContext->m_pCurrentDoc) pContext->m_pCurrentDoc->AddView(view);
  }
  m_pMDIFrame->GetMdiArea()->addSubWindow(sub);
  m_pMDIFrame->AddChild(this);
  if (SendCreate(&cs) == -1) return FALSE;
  return TRUE;
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL) {
  QMdiSubWindow* sub = GetSubWindow();
  CDocument* doc = GetActiveDocument();
  if (sub == nullptr || doc == nullptr) return;
  std::string title = doc->GetTitle();
  // The second window on a map titled Town reads "Town:2".
  if (m_nWindow > 0) title.append(1, ':').append(std::to_string(m_nWindow));
  sub->setWindowTitle(FromUtf8Text(title));
  // The main frame's title may depend on this one, so it is refreshed as well.
  if (m_pMDIFrame) m_pMDIFrame->OnUpdateFrameTitle(TRUE);
}

// Several windows on one map are told apart as ":1", ":2", ...; a single one has no number.
void CMDIChildWnd::NumberWindowsOf(CDocument* pDoc) {
  // The frames are collected first, because whether to number them at all depends on how many
  // there are. Views whose frame is of another kind are skipped.
  std::vector<CMDIChildWnd*> frames;
  POSITION pos = pDoc->GetFirstViewPosition();
  while (pos)
    if (auto* f = dynamic_cast<CMDIChildWnd*>(pDoc->GetNextView(pos)->GetParentFrame())) frames.push_back(f);
  int n = 1;
  for (CMDIChildWnd* f : frames) {
    f->m_nWindow = frames.size() > 1 ? n++ : 0;
    f->OnUpdateFrameTitle(TRUE);
  }
}

void CMDIChildWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  m_bInitialised = true;
  // The view is filled before its window is shown.
  if (m_pView) m_pView->OnInitialUpdate();
  if (pDoc) NumberWindowsOf(pDoc);
  if (bMakeVisible) {
    if (QMdiSubWindow* sub = GetSubWindow()) {
      // A new map window takes most of the area, cascaded from the ones before it.
      QWidget* area = m_pMDIFrame->GetMdiArea()->viewport();
      // The count includes this window, hence the minus one: the first opens at 0, the third at
      // 48, and the ninth starts again at 0.
      int step = 24 * static_cast<int>((m_pMDIFrame->GetChildFrames().size() - 1) % 8);
      // A viewport of 1200 by 800 gives a window of 900 by 600. In a small area the window is
      // still at least 320 by 200 and may reach past the edge.
      sub->setGeometry(step, step, std::max(320, area->width() * 3 / 4), std::max(200, area->height() * 3 / 4));
      sub->show();
      MDIActivate();
    }
  }
  OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::MDIActivate() {
  QMdiSubWindow* sub = GetSubWindow();
  if (sub == nullptr || m_pMDIFrame == nullptr) return;
  // A minimized window is restored first, so that activating it brings the map into view.
  if (sub->isMinimized()) sub->showNormal();
  m_pMDIFrame->GetMdiArea()->setActiveSubWindow(sub);
  // Activating the window alone need not put the keyboard focus in the map, so the view's widget
  // is given it directly.
  if (m_pView && m_pView->GetWidget()) m_pView->GetWidget()->setFocus(Qt::OtherFocusReason);
  m_pMDIFrame->OnChildActivated();
}

CFrameWnd* CMDIChildWnd::GetOuterFrame() const { return m_pMDIFrame; }

BOOL CMDIChildWnd::OnClose() {
  // Destruction is already under way, so a close arriving now is agreed to without asking again.
  if (m_bDestroying) return TRUE;
  CDocument* doc = GetActiveDocument();
  if (doc != nullptr && doc->CanCloseFrame(this)) {
    // The map's last window: ask about unsaved changes, then close the map.
    if (!doc->SaveModified()) return FALSE;
    doc->OnCloseDocument();  // destroys this frame
    return TRUE;
  }
  CDocument* remaining = doc;
  DestroyWindow();  // deletes this object
  // The closed view has left the document by now. If one window remains of two, it loses its ":1"
  // or ":2".
  if (remaining) NumberWindowsOf(remaining);
  return TRUE;
}

// Deletes this object, so it must have been made with new, and a caller may not touch it after a
// TRUE result. A second call during destruction returns FALSE and does nothing.
BOOL CMDIChildWnd::DestroyWindow() {
  if (m_bDestroying) return FALSE;
  m_bDestroying = true;
  SendDestroy();
  if (m_pView != nullptr) {
    CView* view = m_pView;
    // Cleared first, so that calls reaching this frame while the view is taken down find no view.
    m_pView = nullptr;
    view->SendDestroy();
    // The document must drop its pointer to the view before the view is deleted.
    if (CDocument* doc = view->GetDocument()) doc->RemoveView(view);
    if (QMdiSubWindow* sub = GetSubWindow()) sub->setWidget(nullptr);
    delete view;
  }
  CMDIFrameWnd* mdi = m_pMDIFrame;
  if (QMdiSubWindow* sub = GetSubWindow()) {
    // The widget lives on until its deferred deletion, after this object is gone, so its pointer
    // back is cleared.
    if (auto* w = dynamic_cast<ChildFrameWidget*>(sub)) w->m_owner = nullptr;
    DetachWidget();
    if (mdi && mdi->GetMdiArea()) mdi->GetMdiArea()->removeSubWindow(sub);
    sub->hide();
    // The deletion is deferred because this can run inside one of the sub-window's own event
    // handlers.
    sub->deleteLater();
  }
  if (mdi) mdi->RemoveChild(this);
  delete this;
  return TRUE;
}

/*
 * Gives a view its base behaviour: it remembers its frame, repaints on updates and passes commands
 * along. A command is tried on the window's own table first and then on the document, which may
 * hand it to its template.
 */
#include "platform/docview/CView.h"

#include <QWidget>

#include "platform/base/CCmdUI.h"
#include "platform/base/StdIds.h"
#include "platform/docview/CDocument.h"

BEGIN_MESSAGE_MAP(CView, CWnd)
  // Map windows are never split into panes, so these have nothing to act on.
  ON_COMMAND(ID_NEXT_PANE, CView::OnNextPane)
  ON_UPDATE_COMMAND_UI(ID_NEXT_PANE, CView::OnUpdateNextPane)
  ON_COMMAND(ID_PREV_PANE, CView::OnNextPane)
  ON_UPDATE_COMMAND_UI(ID_PREV_PANE, CView::OnUpdateNextPane)
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView() = default;

BOOL CView::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CView::Create(CFrameWnd* pFrame) {
  // Stored before PreCreateWindow, so that an override can already call GetParentFrame.
  m_pFrame = pFrame;
  CREATESTRUCT cs;
  return PreCreateWindow(cs);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CCmdTarget*) {
  // The sender and hint are ignored: the whole widget is repainted.
  if (m_pWidget) m_pWidget->update();
}

void CView::OnUpdateNextPane(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

/*
 * Puts a rich-edit control into a view and ties the edit commands to it. Create makes the control,
 * attaches its widget and joins it to the text of a view already on the document. From then on the
 * command handlers act on the control, and the update handlers ask it what can be done at the
 * moment. Handlers use m_pCtrl untested, so Create must have succeeded before a command arrives.
 */
#include "platform/docview/CRichEditView.h"

#include <QWidget>

#include "platform/base/CCmdUI.h"
#include "platform/base/StdIds.h"
#include "platform/docview/CDocument.h"
#include "platform/editor/CRichEditCtrl.h"
#include "platform/editor/FindReplaceDialog.h"

// Copy and cut share one update handler, since both need a selection. Commands without an entry
// here can still reach the document through CView::OnCmdMsg.
BEGIN_MESSAGE_MAP(CRichEditView, CView)
  ON_WM_DESTROY()
  ON_COMMAND(ID_EDIT_COPY, CRichEditView::OnEditCopy)
  ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, CRichEditView::OnUpdateNeedSel)
  ON_COMMAND(ID_EDIT_CUT, CRichEditView::OnEditCut)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, CRichEditView::OnUpdateNeedSel)
  ON_COMMAND(ID_EDIT_PASTE, CRichEditView::OnEditPaste)
  ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, CRichEditView::OnUpdateEditPaste)
  ON_COMMAND(ID_EDIT_UNDO, CRichEditView::OnEditUndo)
  ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, CRichEditView::OnUpdateEditUndo)
  ON_COMMAND(ID_EDIT_SELECT_ALL, CRichEditView::OnEditSelectAll)
  ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, CRichEditView::OnUpdateAlways)
  ON_COMMAND(ID_EDIT_FIND, CRichEditView::OnEditFind)
  ON_UPDATE_COMMAND_UI(ID_EDIT_FIND, CRichEditView::OnUpdateAlways)
  ON_COMMAND(ID_EDIT_REPLACE, CRichEditView::OnEditReplace)
  ON_UPDATE_COMMAND_UI(ID_EDIT_REPLACE, CRichEditView::OnUpdateAlways)
  ON_COMMAND(ID_EDIT_REPEAT, CRichEditView::OnEditRepeat)
  ON_UPDATE_COMMAND_UI(ID_EDIT_REPEAT, CRichEditView::OnUpdateAlways)
  // This editor holds no embedded objects, so there is never one to show properties of.
  ON_COMMAND(ID_OLE_EDIT_PROPERTIES, CRichEditView::OnNoObject)
  ON_UPDATE_COMMAND_UI(ID_OLE_EDIT_PROPERTIES, CRichEditView::OnUpdateNever)
END_MESSAGE_MAP()

CRichEditView::CRichEditView() = default;

CRichEditView::~CRichEditView() {
  // The CWnd part outlives the control in this destructor, so it lets go of the widget before the
  // control is destroyed.
  DetachWidget();
  m_pCtrl.reset();
}

BOOL CRichEditView::Create(CFrameWnd* pFrame) {
  if (!CView::Create(pFrame)) return FALSE;
  m_pCtrl = std::make_unique<CRichEditCtrl>();
  if (!m_pCtrl->Create(nullptr)) return FALSE;
  // Sets up m_pWidget, which the next line uses.
  AttachWidget(m_pCtrl->GetWidget(), false);
  m_pWidget->setObjectName(QStringLiteral("MapView"));
  // A further window on a map shows and edits the same text.
  if (CDocument* doc = GetDocument()) {
    // m_pDocument must be set before Create for the text to be shared. One other view is enough,
    // as further ones were joined the same way. The walk does not skip this view itself, which
    // matters if AddView runs before Create.
    POSITION pos = doc->GetFirstViewPosition();
    while (pos) {
      if (auto* other = dynamic_cast<CRichEditView*>(doc->GetNextView(pos))) {
        m_pCtrl->ShareDocument(other->GetRichEditCtrl());
        break;
      }
    }
  }
  return TRUE;
}

void CRichEditView::OnInitialUpdate() { CView::OnInitialUpdate(); }

// WrapToWindow and WrapToTargetDevice have the same effect here: both turn wrapping on.
void CRichEditView::WrapChanged() { m_pCtrl->SetWordWrap(m_nWordWrap != WrapNone); }

BOOL CRichEditView::FindTextSimple(LPCTSTR lpszFind, BOOL bCase, BOOL bWord, BOOL bNext) {
  if (lpszFind == nullptr) return FALSE;
  return m_pCtrl->FindAndSelect(lpszFind, bCase, bWord, bNext != FALSE);
}

void CRichEditView::OnDestroy() { CWnd::OnDestroy(); }

void CRichEditView::OnEditCopy() { m_pCtrl->Copy(); }
void CRichEditView::OnEditCut() { m_pCtrl->Cut(); }
void CRichEditView::OnEditPaste() { m_pCtrl->Paste(); }
void CRichEditView::OnEditUndo() { m_pCtrl->Undo(); }
void CRichEditView::OnEditSelectAll() { m_pCtrl->SelectAll(); }
void CRichEditView::OnEditFind() { ShowFindDialog(*m_pCtrl); }
void CRichEditView::OnEditReplace() { ShowReplaceDialog(*m_pCtrl); }
void CRichEditView::OnEditRepeat() { FindNextAgain(*m_pCtrl); }

// Serves both copy and cut.
void CRichEditView::OnUpdateNeedSel(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pCtrl->HasSelection()); }
void CRichEditView::OnUpdateEditPaste(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pCtrl->CanPaste()); }
void CRichEditView::OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pCtrl->CanUndo()); }
void CRichEditView::OnUpdateAlways(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
void CRichEditView::OnUpdateNever(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

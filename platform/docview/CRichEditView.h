// The rich-edit view: a view whose window is a rich-edit control holding the document's text.
#pragma once

#include <memory>

#include "platform/docview/CView.h"

class CRichEditCtrl;

class CRichEditView : public CView {
 public:
  enum WordWrapType { WrapNone = 0, WrapToWindow = 1, WrapToTargetDevice = 2 };

  CRichEditView();
  ~CRichEditView() override;

  CRichEditCtrl& GetRichEditCtrl() const { return *m_pCtrl; }
  BOOL Create(CFrameWnd* pFrame) override;
  void OnInitialUpdate() override;
  // Applies m_nWordWrap to the control.
  void WrapChanged();
  // Searches from the selection to the end; a hit is selected and shown.
  BOOL FindTextSimple(LPCTSTR lpszFind, BOOL bCase = TRUE, BOOL bWord = TRUE, BOOL bNext = TRUE);
  void OnDestroy();

  void OnEditCopy();
  void OnEditCut();
  void OnEditPaste();
  void OnEditUndo();
  void OnEditSelectAll();
  void OnEditFind();
  void OnEditReplace();
  void OnEditRepeat();
  void OnUpdateNeedSel(CCmdUI* pCmdUI);
  void OnUpdateEditPaste(CCmdUI* pCmdUI);
  void OnUpdateEditUndo(CCmdUI* pCmdUI);
  void OnUpdateAlways(CCmdUI* pCmdUI);
  void OnUpdateNever(CCmdUI* pCmdUI);
  void OnNoObject() {}

  int m_nWordWrap = WrapToWindow;

 protected:
  std::unique_ptr<CRichEditCtrl> m_pCtrl;

  DECLARE_MESSAGE_MAP()
};

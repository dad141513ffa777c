/*
 * Keeps a document's path, title, modified flag and list of views, and runs saving and closing on
 * them. A save goes through DoSave to the virtual OnSaveDocument; the open and save steps here
 * just refuse, so a derived class supplies the real ones. Closing asks through SaveModified, then
 * OnCloseDocument takes down the frames and may delete the document.
 */
#include "platform/docview/CDocument.h"

#include <QFileInfo>

#include "platform/app/CWinApp.h"
#include "platform/base/StdIds.h"
#include "platform/docview/CDocTemplate.h"
#include "platform/docview/CView.h"
#include "platform/frames/CFrameWnd.h"
#include "platform/qt/QtText.h"

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
  ON_COMMAND(ID_FILE_CLOSE, CDocument::OnFileClose)
  ON_COMMAND(ID_FILE_SAVE, CDocument::OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument() {
  if (m_pDocTemplate != nullptr) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle) {
  m_strTitle = lpszTitle ? lpszTitle : "";
  for (CView* v : m_views)
    if (CFrameWnd* f = v->GetParentFrame()) f->OnUpdateFrameTitle(TRUE);
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU) {
  // A relative path is resolved against the current folder: "maps/a.map" in /home/u is stored as
  // "/home/u/maps/a.map" and gives the title "a.map".
  QFileInfo info(FromPath(lpszPathName ? lpszPathName : ""));
  m_strPathName = ToPath(info.absoluteFilePath());
  SetTitle(ToPath(info.fileName()).c_str());
  if (bAddToMRU)
    if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(m_strPathName.c_str());
}

BOOL CDocument::IsModified() { return m_bModified; }

void CDocument::SetModifiedFlag(BOOL bModified) { m_bModified = bModified; }

BOOL CDocument::OnNewDocument() {
  // Emptying comes before the flag is cleared, so that a change made by DeleteContents cannot
  // leave the new document marked as modified.
  DeleteContents();
  m_strPathName.clear();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR) { return FALSE; }

BOOL CDocument::OnSaveDocument(LPCTSTR) { return FALSE; }

void CDocument::DeleteContents() {}

void CDocument::Serialize(CArchive&) {}

void CDocument::OnCloseDocument() {
  // Destroy every frame that shows this document, then the document itself.
  bool autoDelete = m_bAutoDelete;
  // Switched off for the loop: otherwise RemoveView, on taking out the last view, would call
  // OnCloseDocument again and delete the document in the middle of it.
  m_bAutoDelete = FALSE;
  // The front view is fetched anew each time because one frame may take several views with it.
  // DestroyWindow has to lead to RemoveView, or the loop would not end.
  while (!m_views.empty()) {
    CView* v = m_views.front();
    CFrameWnd* f = v->GetParentFrame();
    if (f != nullptr) {
      f->DestroyWindow();
    } else {
      RemoveView(v);
    }
  }
  m_bAutoDelete = autoDelete;
  DeleteContents();
  // No member may be touched after this, here or in a caller.
  if (m_bAutoDelete) delete this;
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame) {
  for (CView* v : m_views)
    if (v->GetParentFrame() != pFrame) return FALSE;
  // Also the answer for a document without views.
  return TRUE;
}

BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  std::string name = m_strPathName.empty() ? m_strTitle : ToPath(QFileInfo(FromPath(m_strPathName)).fileName());
  std::string prompt = "Save changes to " + name + "?";
  switch (AfxMessageBox(prompt.c_str(), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    // Yes lets the document close only if the save succeeds; a failed one keeps it open, as Cancel
    // does.
    case IDYES: return DoFileSave();
    case IDNO: return TRUE;
    default: return FALSE;
  }
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
  if (lpszPathName == nullptr || *lpszPathName == '\0') return FALSE;
  if (!OnSaveDocument(lpszPathName)) return FALSE;
  // The path changes only after a successful write, so a failed save keeps the old name. With
  // bReplace FALSE the file is a copy, and path and title stay. Clearing the modified flag is left
  // to OnSaveDocument.
  if (bReplace) SetPathName(lpszPathName, TRUE);
  return TRUE;
}

BOOL CDocument::DoFileSave() { return DoSave(m_strPathName.empty() ? nullptr : m_strPathName.c_str(), TRUE); }

void CDocument::AddView(CView* pView) {
  m_views.push_back(pView);
  pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
  std::erase(m_views, pView);
  if (pView->m_pDocument == this) pView->m_pDocument = nullptr;
  // Losing the last view closes the document, which may delete it, so this must stay the last
  // statement.
  if (m_views.empty() && m_bAutoDelete) OnCloseDocument();
}

POSITION CDocument::GetFirstViewPosition() const { return m_views.empty() ? nullptr : AfxPositionFromIndex(0); }

CView* CDocument::GetNextView(POSITION& rPosition) const {
  // rPosition must not be nullptr here. With three views the calls return indexes 0, 1 and 2, and
  // the third sets rPosition to nullptr.
  std::size_t i = AfxIndexFromPosition(rPosition);
  CView* v = m_views[i];
  rPosition = i + 1 < m_views.size() ? AfxPositionFromIndex(i + 1) : nullptr;
  return v;
}

void CDocument::OnFileClose() {
  if (!SaveModified()) return;
  OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }

void CDocument::OnFileSaveAs() { DoSave(nullptr, TRUE); }

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // A hit returns without reading a member, as it must: ID_FILE_CLOSE may just have deleted this
  // document.
  if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

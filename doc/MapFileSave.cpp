// Save and Save As of a map: write in place, or ask for a name.
#include "app/GlyndoraApp.h"
#include "doc/GlyndoraDoc.h"
#include "doc/MapFileNames.h"
#include "platform/base/StdIds.h"
#include "platform/dialogs/CFileDialog.h"
#include "platform/docview/CDocTemplate.h"
#include "platform/docview/FileAttributes.h"

namespace {

// The wait cursor on the application object for the life of the guard.
class WaitCursor {
 public:
  WaitCursor() : m_pApp(AfxGetApp()) {
    if (m_pApp != nullptr) m_pApp->BeginWaitCursor();
  }
  ~WaitCursor() {
    if (m_pApp != nullptr) m_pApp->EndWaitCursor();
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  CWinApp* m_pApp;
};

}  // namespace

BOOL CGlyndoraDoc::DoFileSave() {
  // A file that is missing, unreadable or not writable (all bits set has the read-only bit
  // too) is saved as a new file through the save dialog.
  const DWORD attributes = AfxGetFileAttributes(m_strPathName.c_str());
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return DoSave(nullptr, TRUE);
  // Another program (a map editor) may have saved the file since it was read: its work is
  // not written over without asking. No leaves the file and the map as they are.
  if (IsFileChangedOnDisk()) {
    const std::string question = m_strTitle + " has been changed by another program since it was opened. Save over it?";
    if (AfxMessageBox(question.c_str(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return FALSE;
  }
  return DoSave(m_strPathName.c_str(), TRUE);
}

BOOL CGlyndoraDoc::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
  std::string newName = lpszPathName != nullptr ? lpszPathName : "";
  if (newName.empty()) {
    CDocTemplate* pTemplate = GetDocTemplate();
    newName = m_strPathName;
    if (bReplace && newName.empty()) {
      std::string strExt;
      if (pTemplate == nullptr || !pTemplate->GetDocString(strExt, CDocTemplate::filterExt)) strExt.clear();
      newName = ProposedSaveName(m_strTitle, strExt);
    }
    if (!PromptMapFileName(newName, bReplace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY,
                           OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE, pTemplate))
      return FALSE;  // cancelled: nothing touched, nothing shown
  }

  WaitCursor wait;
  // A failed save has already told the user why, and left the file of that name as it
  // was (or absent): nothing is deleted, the document keeps its name and modified state.
  if (!OnSaveDocument(newName.c_str())) return FALSE;
  if (bReplace) SetPathName(newName.c_str(), TRUE);
  return TRUE;
}

// Opening a map: when its last save was written over it in place and did not finish (the
// program was killed, the machine stopped), the text from before that save is offered back.
#include "doc/GlyndoraDoc.h"
#include "platform/app/CWinApp.h"
#include "platform/core/InterruptedSave.h"
#include "platform/resources/ResourceRecords.h"
#include "res/resource.h"

BOOL CGlyndoraDoc::OnOpenDocument(LPCTSTR lpszPathName) {
  const std::string path = lpszPathName != nullptr ? lpszPathName : "";
  InterruptedSave interrupted;
  if (interrupted.Find(path)) {
    std::string question;
    AfxFormatString2(question, IDP_RESTORE_INTERRUPTED_SAVE, path.c_str(), interrupted.CopyPath().c_str());
    if (AfxMessageBox(question.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
      std::string error;
      // Not put back: the map opens as it is and the copy stays for another try.
      if (!interrupted.Restore(&error)) AfxMessageBox(error.c_str(), MB_OK | MB_ICONEXCLAMATION);
    }
  }
  return CRichEditDoc::OnOpenDocument(lpszPathName);
}

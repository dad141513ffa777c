// File > Open: choose any number of maps and open each in a window of its own.
#include "app/GlyndoraApp.h"
#include "doc/FilterList.h"
#include "doc/MapFileNames.h"
#include "platform/base/StdIds.h"
#include "platform/dialogs/CFileDialog.h"
#include "platform/resources/ResourceRecords.h"

void CGlyndoraApp::OnFileOpen() {
  CFileDialog dlgFile(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, nullptr);
  std::string title = AfxLoadString(AFX_IDS_OPENFILE);

  // Every template's pair; only the first template may set the default.
  std::string strFilter;
  std::string strDefault;
  bool bFirst = true;
  POSITION pos = GetFirstDocTemplatePosition();
  while (pos != nullptr) {
    CDocTemplate* pTemplate = GetNextDocTemplate(pos);
    AppendFilterSuffix(strFilter, dlgFile.m_ofn, pTemplate, bFirst ? &strDefault : nullptr);
    bFirst = false;
  }
  CloseFilterList(strFilter, dlgFile.m_ofn);

  std::string initialDir = GetSettings()->GetDefMapDir();
  dlgFile.m_ofn.lpstrFilter = strFilter.c_str();
  dlgFile.m_ofn.lpstrTitle = title.c_str();
  dlgFile.m_ofn.lpstrInitialDir = initialDir.c_str();
  dlgFile.m_ofn.hwndOwner = AfxGetMainWnd();
  dlgFile.m_ofn.Flags |= OFN_ALLOWMULTISELECT | OFN_OVERWRITEPROMPT;

  if (dlgFile.DoModal() != IDOK) return;

  // Every chosen file is opened, in the dialog's order, whether or not the one before opened.
  POSITION filePos = dlgFile.GetStartPosition();
  while (filePos != nullptr) {
    std::string path = RepairChosenPath(dlgFile.GetNextPathName(filePos));
    OpenDocumentFile(path.c_str());
  }
}

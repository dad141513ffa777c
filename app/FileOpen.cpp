// File > Open: choose any number of maps and open each in a window of its own.
// A member of CGlyndoraApp (app/GlyndoraApp.h lists where the others live).
#include <vector>

#include "app/GlyndoraApp.h"
#include "doc/MapFileDialogs.h"
#include "doc/MapFileNames.h"
#include "platform/base/StdIds.h"

void CGlyndoraApp::OnFileOpen() {
  std::vector<CDocTemplate*> templates;
  POSITION pos = GetFirstDocTemplatePosition();
  while (pos != nullptr) templates.push_back(GetNextDocTemplate(pos));
  CMapFileDialog mapDialog(TRUE, AFX_IDS_OPENFILE, templates);
  CFileDialog& dlgFile = mapDialog.Dialog();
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

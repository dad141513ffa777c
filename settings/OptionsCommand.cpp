// Tools > Options: edit a copy of the settings; on OK take it back and re-style every map.
#include "app/GlyndoraApp.h"
#include "frame/GlyndoraView.h"
#include "frame/MainFrm.h"
#include "platform/docview/CDocTemplate.h"
#include "platform/docview/CRichEditDoc.h"
#include "settings/CAppSettings.h"
#include "settings/OptionsDlg.h"

void CMainFrame::OnToolsOptions() {
  CAppSettings* pSettings = GetGlyndoraApp()->GetSettings();

  COptionsDlg dlg;
  dlg.m_crBgCol = pSettings->GetBgCol();
  dlg.m_crFgCol = pSettings->GetFgCol();
  pSettings->GetFont(&dlg.m_lfFont);
  dlg.m_strDefMapDir = pSettings->GetDefMapDir();
  if (dlg.DoModal() != IDOK) return;

  // All four go back, changed or not; the profile is written only at exit.
  pSettings->SetBgCol(dlg.m_crBgCol);
  pSettings->SetFgCol(dlg.m_crFgCol);
  pSettings->SetDefMapDir(dlg.m_strDefMapDir.c_str());
  pSettings->SetFont(&dlg.m_lfFont);

  CMultiDocTemplate* pTemplate = GetGlyndoraApp()->GetMapTemplate();
  if (pTemplate == nullptr) return;
  POSITION pos = pTemplate->GetFirstDocPosition();
  while (pos != nullptr) {
    auto* pDoc = dynamic_cast<CRichEditDoc*>(pTemplate->GetNextDoc(pos));
    if (pDoc == nullptr) continue;
    if (auto* pView = dynamic_cast<CGlyndoraView*>(pDoc->GetView())) pView->ApplyAppearance();
  }
}

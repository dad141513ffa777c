// Styles a map view's editor from the settings: font and text colour for all text and
// for text typed later, and the background colour. Selection and modified flag survive.
// A member of CGlyndoraView (frame/GlyndoraView.h lists where the others live).
#include "app/GlyndoraApp.h"
#include "frame/GlyndoraView.h"
#include "platform/editor/CRichEditCtrl.h"
#include "settings/CAppSettings.h"
#include "settings/FontFormat.h"

void CGlyndoraView::ApplyAppearance() {
  CAppSettings* pSettings = GetGlyndoraApp()->GetSettings();
  LOGFONT lf;
  pSettings->GetFont(&lf);

  CDC* pDC = GetDC();
  int dpi = pDC->GetDeviceCaps(LOGPIXELSY);
  ReleaseDC(pDC);

  CHARFORMAT cf = MakeCharFormat(lf, pSettings->GetFgCol(), dpi);

  CRichEditCtrl& ctrl = GetRichEditCtrl();
  BOOL bModified = ctrl.GetModify();
  ctrl.SetDefaultCharFormat(cf);
  CHARRANGE cr;
  ctrl.GetSel(cr);
  ctrl.SetSel(0, -1);
  ctrl.SetSelectionCharFormat(cf);
  ctrl.SetSel(cr);
  ctrl.SetBackgroundColor(FALSE, pSettings->GetBgCol());
  ctrl.SetModify(bModified);
}

#include "app/GlyndoraApp.h"

#include "app/AboutDlg.h"
#include "doc/GlyndoraDoc.h"
#include "frame/ChildFrm.h"
#include "frame/GlyndoraView.h"
#include "frame/MainFrm.h"
#include "platform/base/StdIds.h"
#include "platform/docview/CDocTemplate.h"
#include "res/Resources.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CGlyndoraApp, CWinApp)
  ON_COMMAND(ID_APP_ABOUT, CGlyndoraApp::OnAppAbout)
  ON_COMMAND(ID_FILE_OPEN, CGlyndoraApp::OnFileOpen)
  ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
END_MESSAGE_MAP()

CGlyndoraApp::CGlyndoraApp() : CWinApp(nullptr) { AfxSetResources(GetGlyndoraResources()); }

CGlyndoraApp::~CGlyndoraApp() {
  CloseAllDocuments(TRUE);
  delete m_pMainWnd;
  m_pMainWnd = nullptr;
}

BOOL CGlyndoraApp::InitInstance() {
  // The clipboard and drag-and-drop service the editor needs; without it nothing can run.
  if (!AfxOleInit()) {
    AfxMessageBox(IDP_OLE_INIT_FAILED);
    return FALSE;
  }
  // The profile key and the recent-file list of four maps.
  SetRegistryKey("Quillmoor Software");
  LoadStdProfileSettings(4);
  // The one document template: map document, map window and map view.
  m_pMapTemplate = new CMultiDocTemplate(IDR_MAPTYPE, RUNTIME_CLASS(CGlyndoraDoc), RUNTIME_CLASS(CChildFrame),
                                         RUNTIME_CLASS(CGlyndoraView));
  m_pMapTemplate->SetContainerInfo(IDR_CNTR_INPLACE);
  AddDocTemplate(m_pMapTemplate);
  // The main frame with its menu, toolbar and status bar.
  auto* pMainFrame = new CMainFrame;
  if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr)) {
    delete pMainFrame;
    return FALSE;
  }
  m_pMainWnd = pMainFrame;
  // The command line is parsed and ignored: no map is opened at start.
  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  // Font, colours and default map directory from the profile.
  m_settings.LoadSettings();
  pMainFrame->ShowWindow(m_nCmdShow);
  pMainFrame->UpdateWindow();
  return TRUE;
}

int CGlyndoraApp::ExitInstance() {
  m_settings.SaveSettings();
  return CWinApp::ExitInstance();
}

void CGlyndoraApp::OnAppAbout() {
  CAboutDlg aboutDlg;
  aboutDlg.DoModal();
}

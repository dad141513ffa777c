// The application object: start-up, shut-down, the settings record and the map template.
#pragma once

#include "platform/app/CWinApp.h"
#include "settings/CAppSettings.h"

class CMultiDocTemplate;

class CGlyndoraApp : public CWinApp {
 public:
  CGlyndoraApp();
  ~CGlyndoraApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  CAppSettings* GetSettings() { return &m_settings; }
  CMultiDocTemplate* GetMapTemplate() const { return m_pMapTemplate; }

  void OnAppAbout();
  void OnFileOpen();

  CMultiDocTemplate* m_pMapTemplate = nullptr;  // owned by the template list once added
  CAppSettings m_settings;

 protected:
  DECLARE_MESSAGE_MAP()
};

// The current application object as the program's own class.
inline CGlyndoraApp* GetGlyndoraApp() { return static_cast<CGlyndoraApp*>(AfxGetApp()); }

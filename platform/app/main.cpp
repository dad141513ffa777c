// The entry point: the QApplication, then the current application object's
// InitInstance, the message loop and ExitInstance.
#include <QApplication>

#include "platform/app/CWinApp.h"
#include "platform/window/CWnd.h"

int main(int argc, char** argv) {
  // Qt sees only the program's name: none of its own switches (-style, -reverse,
  // -platform ...) may take effect. The display and the platform come from the environment.
  char fallbackName[] = "";
  int qtArgc = 1;
  char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
  QApplication qapp(qtArgc, qtArgv);
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return 1;
  for (int i = 0; i < argc; ++i) app->m_arguments.emplace_back(argv[i]);
  // A failed start-up ends the process without the exit work, which would write the
  // settings record before it was ever loaded.
  if (!app->InitApplication() || !app->InitInstance()) return 1;
  app->Run();
  int code = app->ExitInstance();
  // The windows go while the QApplication still exists; the application object itself
  // lives in static storage and ends after main returns.
  app->CloseAllDocuments(TRUE);
  delete app->m_pMainWnd;
  app->m_pMainWnd = nullptr;
  return code;
}

// The entry point: the QApplication, then the current application object's
// InitInstance, the message loop and ExitInstance.
#include <QApplication>
#include <QFileInfo>
#include <QtGlobal>

#include "platform/app/CWinApp.h"
#include "platform/window/CWnd.h"

namespace {

// Without a session bus, the bus library would start one of its own for the display (its
// "autolaunch"), which then outlives the program. The session's bus is used where there is
// one: named in the environment or at its usual place; else the program goes without.
void UseOnlyARunningSessionBus() {
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return;
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"))) return;
  qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

}  // namespace

int main(int argc, char** argv) {
  UseOnlyARunningSessionBus();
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

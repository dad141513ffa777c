/*
 * Tells Wine from Windows by an export of ntdll, looked up at run time; builds for other systems
 * answer false.
 */
#include "UnderWine.h"

#include <QFontDatabase>
#include <QStringList>

#ifdef _WIN32
#include <windows.h>
#endif

namespace testing_support {

bool UnderWine() {
#ifdef _WIN32
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
  return false;
#endif
}

bool WineWithoutFonts() { return UnderWine() && QFontDatabase::families().isEmpty(); }

}  // namespace testing_support

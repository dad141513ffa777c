// Windows: Qt keeps the dialog's settings below HKEY_CURRENT_USER, which has no path to move.
// For a Use, this process's HKEY_CURRENT_USER stands for an empty volatile key of its own:
// Qt reads nothing there and cannot make the keys it would write in (a volatile key takes
// only volatile keys below it). The key is deleted at the end of the Use; one that a killed
// process left goes when the user logs off.
#ifdef _WIN32

#include <windows.h>

#include <QCoreApplication>
#include <string>

#include "platform/dialogs/DialogSettingsAside.h"

struct DialogSettingsAside::Place {
  std::wstring name;
  bool standingIn = false;
};

DialogSettingsAside::DialogSettingsAside() : m_place(std::make_unique<Place>()) {
  m_place->name = L"Software\\" + QCoreApplication::applicationName().toStdWString() + L"-dialog-" +
                  std::to_wstring(GetCurrentProcessId());
}

DialogSettingsAside::~DialogSettingsAside() { End(); }

void DialogSettingsAside::Begin() {
  if (m_place->standingIn) return;
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, m_place->name.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                      nullptr, &key, nullptr) != ERROR_SUCCESS)
    return;
  m_place->standingIn = RegOverridePredefKey(HKEY_CURRENT_USER, key) == ERROR_SUCCESS;
  RegCloseKey(key);  // the stand-in holds a handle of its own
  if (!m_place->standingIn) RegDeleteTreeW(HKEY_CURRENT_USER, m_place->name.c_str());
}

void DialogSettingsAside::End() {
  if (!m_place->standingIn) return;
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  m_place->standingIn = false;
  RegDeleteTreeW(HKEY_CURRENT_USER, m_place->name.c_str());
}

// Nothing is left in the temporary folder here, and a key left behind is volatile.
void RemoveDialogFoldersLeftBehind() {}

#endif  // _WIN32

/*
 * Carries the editor font, two colours and the default map directory between this object and one
 * section of the application's profile. A new object holds zeros and an empty directory; the
 * defaults come in with LoadSettings, so that must run before the getters are of use. Setters
 * change memory alone, and nothing reaches the profile until SaveSettings. Without an application
 * object, loading and saving both return with nothing done.
 */
#include "settings/CAppSettings.h"

#include <algorithm>
#include <cstring>

#include "platform/app/CWinApp.h"
#include "platform/app/DocumentsFolder.h"

namespace {
const char kSection[] = "Settings";
}  // namespace

CAppSettings::CAppSettings() : m_lfFont{}, m_crFgCol(0), m_crBgCol(0) {}

CAppSettings::~CAppSettings() = default;

void CAppSettings::LoadSettings() {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return;
  m_crBgCol = app->GetProfileInt(kSection, "BgCol", 0xFFFFFF);
  m_crFgCol = app->GetProfileInt(kSection, "FgCol", 0);
  m_strDefMapDir = app->GetProfileString(kSection, "DefMapDir", DefaultMapDir().c_str());
  BYTE* pData = nullptr;
  UINT nBytes = 0;
  // With no stored font, m_lfFont keeps what it held, which after construction is all zeros.
  if (app->GetProfileBinary(kSection, "Font", &pData, &nBytes)) {
    // A shorter block replaces only its leading bytes; a longer one gives its first 60.
    std::memcpy(&m_lfFont, pData, std::min<std::size_t>(nBytes, sizeof(LOGFONT)));
    // The profile call allocated this block and left it to the caller.
    delete[] pData;
  }
}

void CAppSettings::SaveSettings() {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return;
  app->WriteProfileInt(kSection, "BgCol", static_cast<int>(m_crBgCol));
  app->WriteProfileInt(kSection, "FgCol", static_cast<int>(m_crFgCol));
  // The directory whole, also past a NUL in it, which a zero-terminated text would cut.
  if (ProfileStore* store = app->GetProfileStore()) store->WriteString(kSection, "DefMapDir", m_strDefMapDir);
  app->WriteProfileBinary(kSection, "Font", reinterpret_cast<const BYTE*>(&m_lfFont), sizeof(LOGFONT));
}

std::string CAppSettings::DefaultMapDir() { return AfxIsWindows() ? "C:\\My Documents" : AfxGetDocumentsFolder(); }

// A null directory is stored as an empty one.
void CAppSettings::SetDefMapDir(const char* lpszDir) { m_strDefMapDir = lpszDir != nullptr ? lpszDir : ""; }

void CAppSettings::GetFont(LOGFONT* plf) const {
  if (plf != nullptr) std::memcpy(plf, &m_lfFont, sizeof(LOGFONT));
}

void CAppSettings::SetFont(const LOGFONT* plf) {
  if (plf != nullptr) std::memcpy(&m_lfFont, plf, sizeof(LOGFONT));
}

// The application's profile functions: integers, texts and byte blocks by section and
// value name, in the store below the registry key.
#include <cstring>

#include "platform/app/CWinApp.h"

// The store is made once, from the key and the application name, so both must be settled at the
// first call; a later call changes m_strRegistryKey but keeps the store.
void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
  m_strRegistryKey = lpszRegistryKey != nullptr ? lpszRegistryKey : "";
  // A store handed over with SetProfileStore (tests) stays in place.
  if (m_pProfileStore == nullptr) m_pProfileStore = MakeUserProfileStore(m_strRegistryKey, GetAppName());
}

// Destroys the former store, so a pointer obtained earlier from GetProfileStore must not be used
// afterwards. With null, reads give their defaults and writes return FALSE.
void CWinApp::SetProfileStore(std::unique_ptr<ProfileStore> store) { m_pProfileStore = std::move(store); }

ProfileStore* CWinApp::GetProfileStore() { return m_pProfileStore.get(); }

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
  if (m_pProfileStore == nullptr || lpszSection == nullptr || lpszEntry == nullptr) return UINT(nDefault);
  std::optional<std::int32_t> v = m_pProfileStore->ReadInt(lpszSection, lpszEntry);
  // A negative number passes through UINT and comes back when the caller casts to int: -1 is
  // returned as 4294967295.
  return v ? UINT(*v) : UINT(nDefault);
}

std::string CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
  std::string fallback = lpszDefault != nullptr ? lpszDefault : "";
  if (m_pProfileStore == nullptr || lpszSection == nullptr || lpszEntry == nullptr) return fallback;
  std::optional<std::string> v = m_pProfileStore->ReadString(lpszSection, lpszEntry);
  // An entry that holds an empty text gives that text; the default stands in only for a value the
  // store does not return.
  return v ? *v : fallback;
}

BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, BYTE** ppData, UINT* pBytes) {
  if (ppData == nullptr || pBytes == nullptr) return FALSE;
  *ppData = nullptr;
  *pBytes = 0;
  if (m_pProfileStore == nullptr || lpszSection == nullptr || lpszEntry == nullptr) return FALSE;
  std::optional<std::vector<std::uint8_t>> v = m_pProfileStore->ReadBinary(lpszSection, lpszEntry);
  // The outputs were cleared above, so after this failure the caller holds null and 0, and
  // delete[] on the null does nothing.
  if (!v) return FALSE;
  *ppData = new BYTE[v->size()];
  // An entry of no bytes still succeeds, with a zero-length block the caller must delete; the copy
  // is skipped because data() may then be null.
  if (!v->empty()) std::memcpy(*ppData, v->data(), v->size());
  *pBytes = UINT(v->size());
  return TRUE;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
  if (m_pProfileStore == nullptr || lpszSection == nullptr || lpszEntry == nullptr) return FALSE;
  return m_pProfileStore->WriteInt(lpszSection, lpszEntry, nValue);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
  if (m_pProfileStore == nullptr || lpszSection == nullptr || lpszEntry == nullptr) return FALSE;
  // No value removes the entry; an entry that was not there counts as removed.
  if (lpszValue == nullptr) {
    m_pProfileStore->Remove(lpszSection, lpszEntry);
    return TRUE;
  }
  return m_pProfileStore->WriteString(lpszSection, lpszEntry, lpszValue);
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, const BYTE* pData, UINT nBytes) {
  if (m_pProfileStore == nullptr || lpszSection == nullptr || lpszEntry == nullptr) return FALSE;
  // Null data is accepted only with a length of 0, which stores an empty block and does not remove
  // the entry.
  if (pData == nullptr && nBytes != 0) return FALSE;
  std::vector<std::uint8_t> bytes(pData, pData + nBytes);
  return m_pProfileStore->WriteBinary(lpszSection, lpszEntry, bytes);
}

/*
 * Reads and writes values below HKEY_CURRENT_USER as a type and plain bytes, on Windows only. Keys
 * and names come in as UTF-8 and are widened for each call. TextBytes and DwordBytes build data in
 * the form that Set stores and Get returns.
 */
#ifdef _WIN32
#include "RawRegistry.h"

#include <windows.h>

#include <cstring>

#include "platform/core/WideText.h"

namespace raw_registry {

namespace {

std::wstring Wide(const std::string& s) {
  std::wstring w;
  WideFromUtf8(s, &w);
  return w;
}

}  // namespace

unsigned long Get(const std::string& key, const std::string& name, Bytes* bytes) {
  DWORD type = REG_NONE, size = 0;
  // Any type is accepted, and REG_EXPAND_SZ text comes back with its variables unexpanded.
  const DWORD flags = RRF_RT_ANY | RRF_NOEXPAND;
  // Without a buffer this call only asks for the size.
  if (RegGetValueW(HKEY_CURRENT_USER, Wide(key).c_str(), Wide(name).c_str(), flags, &type, nullptr, &size) !=
      ERROR_SUCCESS)
    return kAbsent;
  bytes->resize(size);
  if (RegGetValueW(HKEY_CURRENT_USER, Wide(key).c_str(), Wide(name).c_str(), flags, &type, bytes->data(), &size) !=
      ERROR_SUCCESS)
    return kAbsent;
  // The first size may be larger than what was then read, so the surplus is cut off.
  bytes->resize(size);
  return type;
}

bool Set(const std::string& key, const std::string& name, unsigned long kind, const Bytes& bytes) {
  HKEY h = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, Wide(key).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const bool done = RegSetValueExW(h, Wide(name).c_str(), 0, kind, bytes.data(), DWORD(bytes.size())) == ERROR_SUCCESS;
  RegCloseKey(h);
  return done;
}

void DeleteTree(const std::string& key) { RegDeleteTreeW(HKEY_CURRENT_USER, Wide(key).c_str()); }

Bytes TextBytes(const std::string& utf8) {
  const std::wstring w = Wide(utf8);
  const auto* p = reinterpret_cast<const std::uint8_t*>(w.c_str());
  // The terminating null is stored too: "ab" gives (2 + 1) * 2 = 6 bytes.
  return Bytes(p, p + (w.size() + 1) * sizeof(wchar_t));
}

Bytes DwordBytes(std::uint32_t value) {
  Bytes b(4);
  std::memcpy(b.data(), &value, 4);
  return b;
}

}  // namespace raw_registry

#endif

/*
 * Keeps profile values in the Windows registry under the current user, with one key per section
 * below a base path fixed at construction. Each operation converts its names to UTF-16 through
 * Names, opens the section's key with just the access it needs, and closes it on return, so no
 * handle is held between calls. The typed reads and writes share Read and Write, which carry raw
 * bytes and a registry type; the typed methods check or convert those bytes.
 */
#ifdef _WIN32

#include "platform/app/RegistryProfileStore.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "platform/core/WideText.h"

namespace {

// Owns one registry handle and closes it on scope exit, which covers the early returns of the
// methods below. Copying is barred because two owners would close the same handle twice.
class Key {
 public:
  Key() = default;
  ~Key() {
    if (m_key) RegCloseKey(m_key);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  // For the API calls that open a key. Use it on an empty Key only: a handle already held would be
  // overwritten and never closed.
  HKEY* Out() { return &m_key; }
  HKEY get() const { return m_key; }

 private:
  HKEY m_key = nullptr;
};

class RegistryProfileStore final : public ProfileStore {
 public:
  RegistryProfileStore(const std::string& organisation, const std::string& application) {
    std::wstring org, app;
    WideFromUtf8(organisation, &org);
    WideFromUtf8(application, &app);
    m_base = L"Software\\" + org + L"\\" + app;
  }

  std::optional<std::int32_t> ReadInt(const std::string& section, const std::string& entry) const override {
    std::vector<BYTE> data;
    // The size is checked as well as the type, because the registry does not force a REG_DWORD to
    // hold exactly four bytes.
    if (Read(section, entry, REG_DWORD, &data) != REG_DWORD || data.size() != sizeof(DWORD)) return std::nullopt;
    DWORD value;
    std::memcpy(&value, data.data(), sizeof value);
    return static_cast<std::int32_t>(value);
  }

  std::optional<std::string> ReadString(const std::string& section, const std::string& entry) const override {
    std::vector<BYTE> data;
    if (Read(section, entry, REG_SZ, &data) != REG_SZ) return std::nullopt;
    // The division drops an odd last byte, so the copy below moves whole UTF-16 units only.
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    if (!text.empty()) std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    // The stored text ends at its first NUL (a writer may or may not have stored one).
    const std::size_t nul = text.find(L'\0');
    if (nul != std::wstring::npos) text.resize(nul);
    return Utf8FromWide(text);
  }

  std::optional<std::vector<std::uint8_t>> ReadBinary(const std::string& section,
                                                      const std::string& entry) const override {
    std::vector<BYTE> data;
    if (Read(section, entry, REG_BINARY, &data) != REG_BINARY) return std::nullopt;
    return std::vector<std::uint8_t>(data.begin(), data.end());
  }

  bool WriteInt(const std::string& section, const std::string& entry, std::int32_t value) override {
    const DWORD dword = static_cast<DWORD>(value);
    return Write(section, entry, REG_DWORD, &dword, sizeof dword);
  }

  bool WriteString(const std::string& section, const std::string& entry, const std::string& value) override {
    std::wstring text;
    if (!WideFromUtf8(value, &text)) return false;
    // The size is in bytes and includes the closing NUL, as REG_SZ expects: "ab" is stored as 6
    // bytes.
    return Write(section, entry, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  }

  bool WriteBinary(const std::string& section, const std::string& entry,
                   const std::vector<std::uint8_t>& value) override {
    return Write(section, entry, REG_BINARY, value.data(), value.size());
  }

  bool Remove(const std::string& section, const std::string& entry) override {
    std::wstring path, name;
    if (!Names(section, entry, &path, &name)) return false;
    Key key;
    // Opens without creating, so removing from a section that does not exist fails and leaves no
    // empty key behind.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_SET_VALUE, key.Out()) != ERROR_SUCCESS) return false;
    return RegDeleteValueW(key.get(), name.c_str()) == ERROR_SUCCESS;
  }

  // Every write has reached the registry when it returns.
  std::optional<ProfileWriteError> Flush() override { return std::nullopt; }

 private:
  // Gives the section's key path and the value's name in UTF-16; false when either text cannot be
  // converted, and then the callers leave the registry alone.
  bool Names(const std::string& section, const std::string& entry, std::wstring* path, std::wstring* name) const {
    std::wstring wideSection;
    if (!WideFromUtf8(section, &wideSection) || !WideFromUtf8(entry, name)) return false;
    *path = m_base + L"\\" + wideSection;
    return true;
  }

  // The value's kind (REG_NONE when absent) and bytes.
  DWORD Read(const std::string& section, const std::string& entry, DWORD wanted, std::vector<BYTE>* data) const {
    std::wstring path, name;
    if (!Names(section, entry, &path, &name)) return REG_NONE;
    Key key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, key.Out()) != ERROR_SUCCESS) return REG_NONE;
    DWORD type = REG_NONE, size = 0;
    // With no buffer the call reports only the type and the size in bytes.
    LSTATUS status = RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &size);
    // Another program may change the value between the two calls: ask again while it grows.
    while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
      // Checked in each round, since the type can change along with the size. A value of another
      // kind is reported by its type without fetching its bytes.
      if (type != wanted) return type;
      data->resize(size);
      // size goes in as the room in the buffer and comes back as the bytes stored or, with
      // ERROR_MORE_DATA, as the bytes needed, which the next round allocates.
      status = RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, data->empty() ? nullptr : data->data(), &size);
      if (status == ERROR_SUCCESS) {
        // The value may have shrunk since its size was asked for; this cuts off the unused rest of
        // the buffer.
        data->resize(size);
        return type;
      }
    }
    return REG_NONE;
  }

  bool Write(const std::string& section, const std::string& entry, DWORD type, const void* data, std::size_t size) {
    std::wstring path, name;
    if (!Names(section, entry, &path, &name)) return false;
    Key key;
    // Opens the key or creates it, with any missing keys above it, so the first write to a section
    // needs no preparation.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                        key.Out(), nullptr) != ERROR_SUCCESS)
      return false;
    return RegSetValueExW(key.get(), name.c_str(), 0, type, static_cast<const BYTE*>(data), DWORD(size)) ==
           ERROR_SUCCESS;
  }

  // The path below HKEY_CURRENT_USER without a closing backslash, such as Software\Org\App; Names
  // appends the separator and the section.
  std::wstring m_base;
};

}  // namespace

std::unique_ptr<ProfileStore> MakeRegistryProfileStore(const std::string& organisation,
                                                       const std::string& application) {
  return std::make_unique<RegistryProfileStore>(organisation, application);
}

#endif

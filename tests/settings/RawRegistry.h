// Windows: values below HKEY_CURRENT_USER read and written as they are, for the tests of
// the registry profile (apart from the platform's headers, which <windows.h> clashes with).
#pragma once
#ifdef _WIN32

#include <cstdint>
#include <string>
#include <vector>

namespace raw_registry {

using Bytes = std::vector<std::uint8_t>;
// The registry's kinds of value.
constexpr unsigned long kAbsent = 0, kText = 1, kBinary = 3, kDword = 4, kQword = 11;

// The kind of a value (kAbsent when there is none) and its bytes; key is below HKEY_CURRENT_USER.
unsigned long Get(const std::string& key, const std::string& name, Bytes* bytes);
bool Set(const std::string& key, const std::string& name, unsigned long kind, const Bytes& bytes);
void DeleteTree(const std::string& key);
// The bytes of a REG_SZ value holding the UTF-8 text, its terminating NUL included.
Bytes TextBytes(const std::string& utf8);
Bytes DwordBytes(std::uint32_t value);

}  // namespace raw_registry

#endif

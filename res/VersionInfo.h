// The program's version record: numeric versions, target system and file type, and
// one block of strings in one language and code page.
#pragma once

#include <array>
#include <cstring>
#include <span>

#include "platform/base/AfxTypes.h"

constexpr DWORD VOS__WINDOWS32 = 0x00000004;  // the 32-bit Windows interface
constexpr DWORD VFT_APP = 0x00000001;         // an application

struct VersionString {
  const char* name;   // "CompanyName", "FileVersion", ...
  const char* value;  // may be empty
};

struct VersionInfo {
  std::array<WORD, 4> fileVersion;  // major, minor, release, build
  std::array<WORD, 4> productVersion;
  DWORD fileOS;
  DWORD fileType;
  WORD language;                           // 0x0409: United States English
  WORD codePage;                           // 1200: Unicode
  std::span<const VersionString> strings;  // in the order they are written out

  // The value of a named string, or nullptr when the block has none of that name.
  const char* Value(const char* name) const {
    for (const VersionString& s : strings)
      if (std::strcmp(s.name, name) == 0) return s.value;
    return nullptr;
  }
};

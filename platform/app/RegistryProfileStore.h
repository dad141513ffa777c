// Windows: the user's profile in the registry, below
// HKEY_CURRENT_USER\Software\<organisation>\<application>, one key for each section.
// Integers are REG_DWORD, texts REG_SZ (UTF-16 of the program's UTF-8), byte blocks
// REG_BINARY holding the bytes unchanged; a value of another kind reads as absent.
#pragma once
#ifdef _WIN32

#include <memory>
#include <string>

#include "platform/app/ProfileStore.h"

std::unique_ptr<ProfileStore> MakeRegistryProfileStore(const std::string& organisation, const std::string& application);

#endif

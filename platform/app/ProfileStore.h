// The store behind the application's profile functions: 32-bit integers, texts and byte
// blocks by section and value name, each kept with its kind. An absent value, or one of
// another kind, reads as nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A profile that could not be written out: where it was to go and why it could not.
struct ProfileWriteError {
  std::string location;  // the profile's file
  std::string reason;
};

class ProfileStore {
 public:
  virtual ~ProfileStore() = default;
  virtual std::optional<std::int32_t> ReadInt(const std::string& section, const std::string& entry) const = 0;
  virtual std::optional<std::string> ReadString(const std::string& section, const std::string& entry) const = 0;
  virtual std::optional<std::vector<std::uint8_t>> ReadBinary(const std::string& section,
                                                              const std::string& entry) const = 0;
  virtual bool WriteInt(const std::string& section, const std::string& entry, std::int32_t value) = 0;
  virtual bool WriteString(const std::string& section, const std::string& entry, const std::string& value) = 0;
  virtual bool WriteBinary(const std::string& section, const std::string& entry,
                           const std::vector<std::uint8_t>& value) = 0;
  virtual bool Remove(const std::string& section, const std::string& entry) = 0;
  // Writes pending changes to the backing store; the failure, if they could not be.
  virtual std::optional<ProfileWriteError> Flush() = 0;
};

// The user's profile below organisation (the registry key) and application name.
std::unique_ptr<ProfileStore> MakeUserProfileStore(const std::string& organisation, const std::string& application);
// A store in memory, for tests.
std::unique_ptr<ProfileStore> MakeMemoryProfileStore();

#pragma once
// A key of the current user's registry, opened for one piece of work and closed when the
// object ends. Reads and writes raise ERegistryException when they cannot do what is asked,
// also when no key is open.

#include "platform/RegistryService.h"

#include <cstdint>
#include <string>
#include <string_view>

class TRegistry {
 public:
  explicit TRegistry(std::uint32_t Access);
  ~TRegistry();
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  // Opens an existing key of HKEY_CURRENT_USER, never creating it; a leading backslash (the
  // path from the root) is allowed. False when there is no such key or it may not be opened
  // with the access asked for; no key is open then.
  bool OpenKey(std::string_view Path);
  void CloseKey();

  // A 32-bit integer value, and nothing else.
  std::int32_t ReadInteger(std::string_view Name);
  // A string value up to its first zero character, not expanded; a missing value, or one with
  // no data, is the empty text.
  std::string ReadString(std::string_view Name);
  void WriteInteger(std::string_view Name, std::int32_t Value);
  // Stored with its terminating zero.
  void WriteString(std::string_view Name, std::string_view Text);

 private:
  // The open key; raises ERegistryException, naming the value, when none is open.
  TRegKey OpenedKey(std::string_view Name) const;

  TRegistryService& FService;
  std::uint32_t FAccess;
  TRegKey FKey = TRegKey::None;
};

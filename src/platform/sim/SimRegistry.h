#pragma once
// The simulated registry of the current user.
// Implements: keys (paths compared without regard to case, a leading backslash refused as
// Windows refuses it), values with any type and any bytes (strings with or without their
// terminating zero), the access each key allows, handles that must be closed, and every value
// written recorded in order.
// Leaves out: creating and deleting through the service (a test stages the keys), sub-key
// enumeration, and the conversion of strings between code pages (bytes are kept as given).

#include "platform/RegistryService.h"
#include "platform/sim/SimJournal.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct TSimRegValue {
  std::uint32_t Type;
  std::vector<std::uint8_t> Data;
  friend bool operator==(const TSimRegValue&, const TSimRegValue&) = default;
};

class TSimRegistry : public TRegistryService {
 public:
  explicit TSimRegistry(TSimJournal& Journal) : FJournal(Journal) {}

  // What a user or another program could have put there.
  void Clear(); // no keys at all
  void CreateKey(std::string_view Path);
  void SetValue(std::string_view Path, std::string_view Name, std::uint32_t Type,
                std::vector<std::uint8_t> Data);
  // The access rights that opening the key may ask for; others are denied.
  void SetAllowedAccess(std::string_view Path, std::uint32_t Access);

  bool KeyExists(std::string_view Path) const;
  std::optional<TSimRegValue> Value(std::string_view Path, std::string_view Name) const;
  std::size_t ValueCount(std::string_view Path) const;
  std::size_t OpenHandles() const { return FHandles.size(); }

  std::int32_t RegOpenKeyExA(std::string_view SubKey, std::uint32_t Access, TRegKey& Key) override;
  std::int32_t RegQueryValueExA(TRegKey Key, std::string_view Name, std::uint32_t* Type,
                                std::uint8_t* Data, std::uint32_t* DataSize) override;
  std::int32_t RegSetValueExA(TRegKey Key, std::string_view Name, std::uint32_t Type,
                              const std::uint8_t* Data, std::uint32_t DataSize) override;
  std::int32_t RegCloseKey(TRegKey Key) override;

 private:
  struct TNode {
    std::string Path; // as first written
    std::uint32_t AllowedAccess;
    std::map<std::string, TSimRegValue> Values; // by folded name
  };
  struct THandle {
    std::string Key; // folded path
    std::uint32_t Access;
  };
  TNode& Node(std::string_view Path);
  const TNode* Find(std::string_view Path) const;

  TSimJournal& FJournal;
  std::map<std::string, TNode> FKeys; // by folded path
  std::map<TRegKey, THandle> FHandles;
  std::uintptr_t FLastHandle = 0x100;
};

#pragma once
// The current user's registry as Windows answers its calls, for the backends that have no
// registry of their own: the program's key HKEY_CURRENT_USER\Software\Quiletta, held in memory
// over a backend's settings store.
// Implements: the key's path compared without regard to case (a leading backslash refused as
// Windows refuses it), values with any type and any bytes (strings with or without their
// terminating zero) found by their case-folded names in one look-up however many the key holds,
// but kept with the name they were first written with, in the order they were first written,
// the access the key allows, handles that must be closed, and a buffer too small answered with
// ERROR_MORE_DATA and the size needed; the program's key existing as the store says, its values
// loaded from the store at each open while no other handle is open (one that is may hold values
// not saved yet), the store told before each value set (a refusal fails the set, setting
// nothing) and saved to when a handle that set values is closed, the store's failures answered
// with the Windows error closest to their error number; each value set told to the record of the
// calls (TRegistryCalls), when there is one.
// Leaves out: keys other than the program's (no backend keeps any), creating and deleting keys,
// sub-key enumeration, and the conversion of strings between code pages (bytes are kept as given).

#include "platform/RegistryService.h"
#include "platform/emulation/SettingsStore.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

// What the registry's calls tell a record of them: each value set, once stored, under the key's
// path as first written and the name as given.
class TRegistryCalls {
 public:
  virtual ~TRegistryCalls() = default;
  virtual void RegSetValueExA(std::string_view Path, std::string_view Name, std::uint32_t Type,
                              std::span<const std::uint8_t> Data) = 0;
};

class TEmulatedRegistry : public TRegistryService {
 public:
  // `Store` and `Calls`, if any, outlive the registry.
  explicit TEmulatedRegistry(TSettingsStore& Store, TRegistryCalls* Calls = nullptr)
      : FStore(Store), FCalls(Calls) {}

  void Clear(); // no key held, as before the first open
  // The access rights that opening the key may ask for; others are denied.
  void SetAllowedAccess(std::string_view Path, std::uint32_t Access);

  std::optional<TStoredValue> Value(std::string_view Path, std::string_view Name) const;
  // Every value of the key, in the order they were first written.
  std::vector<TNamedValue> Values(std::string_view Path) const;
  std::size_t OpenHandles() const { return FHandles.size(); }

  std::int32_t RegOpenKeyExA(std::string_view SubKey, std::uint32_t Access, TRegKey& Key) override;
  std::int32_t RegQueryValueExA(TRegKey Key, std::string_view Name, std::uint32_t* Type,
                                std::uint8_t* Data, std::uint32_t* DataSize) override;
  std::int32_t RegSetValueExA(TRegKey Key, std::string_view Name, std::uint32_t Type,
                              const std::uint8_t* Data, std::uint32_t DataSize) override;
  std::int32_t RegCloseKey(TRegKey Key) override;

  // Names and paths as the registry compares them.
  static std::string Folded(std::string_view Text);

 private:
  struct TNode {
    std::string Path; // as first written
    std::uint32_t AllowedAccess;
    std::vector<TNamedValue> Values;                     // in the order first written
    std::unordered_map<std::string, std::size_t> Places; // folded name -> place in Values
  };
  struct THandle {
    std::string Key; // folded path
    std::uint32_t Access;
  };
  TNode& Node(std::string_view Path);
  const TNode* Find(std::string_view Path) const;
  // The value's place among the key's values; their count when it has none of that name.
  static std::size_t IndexOf(const TNode& Key, std::string_view Name);
  static const TStoredValue* FindValue(const TNode& Key, std::string_view Name);
  static void Store(TNode& Key, std::string_view Name, TStoredValue Value);
  // The program's key as the store holds it; gives 0 or the store's error number.
  int Load();

  TSettingsStore& FStore;
  TRegistryCalls* FCalls;     // none: the value sets are not recorded
  std::set<TRegKey> FWriters; // the handles that set values of the program's key since its save

  std::map<std::string, TNode> FKeys; // by folded path
  std::map<TRegKey, THandle> FHandles;
  std::uintptr_t FLastHandle = 0x100;
};

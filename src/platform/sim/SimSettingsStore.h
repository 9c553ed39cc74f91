#pragma once
// The simulated machine's settings store: values kept as they are given, with what a test needs
// around them.
// Implements: a place for settings or none, values set and read by their exact names, a load
// giving what is kept, a save keeping the values given, and changes of a value that a test makes
// fail with an error number of its choice.
// Leaves out: keeping anything beyond the machine's life.

#include "platform/emulation/SettingsStore.h"

#include <map>
#include <optional>

class TSimSettingsStore : public TSettingsStore {
 public:
  // What a user or another program could have put there.
  void Create(); // a place for settings, without values at first
  void Clear();  // no place, no values, no failing changes
  // A value, the place made if there was none.
  void SetValue(std::string_view Name, std::uint32_t Type, std::vector<std::uint8_t> Data);
  // From now on each change of the value `Name` fails with `Error`.
  void FailChanges(std::string_view Name, int Error);

  std::optional<TStoredValue> Value(std::string_view Name) const;
  const std::vector<TNamedValue>& Values() const { return FValues; }

  bool Exists() const override { return FExists; }
  int Load(std::vector<TNamedValue>& Values) override;
  int BeginChange(std::string_view Name) override;
  int Save(const std::vector<TNamedValue>& Values) override;

 private:
  bool FExists = false;
  std::vector<TNamedValue> FValues;
  std::map<std::string, int, std::less<>> FFailingChanges;
};

/*
 * Keeps the settings as one list in memory, which test calls fill and which Load and Save copy out
 * and in whole. Refusals sit apart in a map by name that only BeginChange consults, so SetValue
 * and Save go through even for a name set to fail.
 */
#include "platform/sim/SimSettingsStore.h"

#include <algorithm>

void TSimSettingsStore::Create() {
  FExists = true;
}

void TSimSettingsStore::Clear() {
  FExists = false;
  FValues.clear();
  FFailingChanges.clear();
}

void TSimSettingsStore::SetValue(std::string_view Name, std::uint32_t Type,
                                 std::vector<std::uint8_t> Data) {
  FExists = true;
  // Names compare exactly, so "Size" and "size" are two values; a name already there keeps its
  // place in the list.
  const auto Found = std::find_if(FValues.begin(), FValues.end(),
                                  [&](const TNamedValue& Value) { return Value.Name == Name; });
  if (Found != FValues.end())
    Found->Value = {Type, std::move(Data)};
  else
    FValues.push_back({std::string(Name), {Type, std::move(Data)}});
}

void TSimSettingsStore::FailChanges(std::string_view Name, int Error) {
  // An `Error` of 0 lifts an earlier refusal, since BeginChange returns the number as stored.
  FFailingChanges[std::string(Name)] = Error;
}

std::optional<TStoredValue> TSimSettingsStore::Value(std::string_view Name) const {
  const auto Found = std::find_if(FValues.begin(), FValues.end(),
                                  [&](const TNamedValue& Value) { return Value.Name == Name; });
  if (Found == FValues.end())
    return std::nullopt;
  return Found->Value;
}

int TSimSettingsStore::Load(std::vector<TNamedValue>& Values) {
  Values = FValues;
  return 0;
}

int TSimSettingsStore::BeginChange(std::string_view Name) {
  const auto Failing = FFailingChanges.find(Name);
  return Failing == FFailingChanges.end() ? 0 : Failing->second;
}

int TSimSettingsStore::Save(const std::vector<TNamedValue>& Values) {
  FValues = Values;
  return 0;
}

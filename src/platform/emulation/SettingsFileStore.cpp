/*
 * Puts a cache of parsed values in front of the settings file: a load fills it, a successful save
 * replaces it and a failed save empties it.
 */
#include "platform/emulation/SettingsFileStore.h"

#include "platform/emulation/RegistryText.h"

namespace {

constexpr std::string_view KeyName = "HKEY_CURRENT_USER\\Software\\Quiletta";

} // namespace

int TSettingsFileStore::Load(std::vector<TNamedValue>& Values) {
  if (!FKept) {
    std::string Bytes;
    if (const int Error = FFile.Read(Bytes); Error != 0)
      return Error;
    const std::optional<std::string> Text = RegistryText::Decoded(Bytes);
    if (!Text)
      FFile.KeepAside("in no known encoding");
    FKept = RegistryText::Read(Text.value_or(""), KeyName);
  }
  Values = *FKept;
  return 0;
}

int TSettingsFileStore::BeginChange(std::string_view) {
  // Further changes before the save join the write already begun.
  if (FWriting)
    return 0;
  const int Error = FFile.BeginWrite();
  FWriting = Error == 0;
  return Error;
}

int TSettingsFileStore::Save(const std::vector<TNamedValue>& Values) {
  // Cleared whatever the outcome, so that the next change begins a new write.
  FWriting = false;
  if (const int Error = FFile.Write(RegistryText::Write(KeyName, Values)); Error != 0) {
    FKept.reset(); // the next load reads what the file holds, not what failed to reach it
    return Error;
  }
  FKept = Values;
  return 0;
}

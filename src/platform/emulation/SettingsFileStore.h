#pragma once
// The program's key kept in a backend's file as the registry export text (RegistryText).
// Implements: the file read once, at the first load, and again only after a failed save (until
// then a load gives the values last read or saved); bytes in no known encoding read as no values
// and kept aside by the next write; a write begun at the first change of a save and ended by the
// save, the whole key into it.
// Leaves out: everything of the file itself (its place, reading and writing it safely), which is
// the backend's.

#include "platform/emulation/SettingsStore.h"

#include <optional>

class TSettingsFileStore : public TSettingsStore {
 public:
  explicit TSettingsFileStore(TSettingsFile& File) : FFile(File) {}

  bool Exists() const override { return FFile.Exists(); }
  int Load(std::vector<TNamedValue>& Values) override;
  int BeginChange(std::string_view Name) override;
  int Save(const std::vector<TNamedValue>& Values) override;

 private:
  TSettingsFile& FFile;
  std::optional<std::vector<TNamedValue>> FKept; // what the file holds, once read
  bool FWriting = false;
};

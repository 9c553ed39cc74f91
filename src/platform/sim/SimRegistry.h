#pragma once
// The simulated registry of the current user: the in-memory registry, with what a test needs
// around it.
// Implements: every value written recorded in the journal in order, and writes of a value that
// a test makes fail with an error of its choice.
// Leaves out: everything the in-memory registry leaves out.

#include "platform/emulation/CallJournal.h"
#include "platform/emulation/MemoryRegistry.h"

#include <map>

class TSimRegistry : public TMemoryRegistry {
 public:
  explicit TSimRegistry(TCallJournal& Journal) : FJournal(Journal) {}

  // From now on each write of the value `Name` on an open key fails with `Error`, writing
  // nothing.
  void FailWrites(std::string_view Name, std::int32_t Error);

  std::int32_t RegSetValueExA(TRegKey Key, std::string_view Name, std::uint32_t Type,
                              const std::uint8_t* Data, std::uint32_t DataSize) override;

 private:
  TCallJournal& FJournal;
  std::map<std::string, std::int32_t> FFailingWrites; // by folded name
};

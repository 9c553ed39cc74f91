#pragma once
// Where a backend keeps the program's settings between runs, under the emulated registry's key
// of the program. A backend gives one of two things:
// - a store of values (TSettingsStore): names, a type number it passes on without reading, and
//   bytes; it loads them when told, is told before each change and saves them all when told;
// - a file of bytes (TSettingsFile), in which the emulation keeps the values as text of its own
//   format (TSettingsFileStore).
// Failures are error numbers (errno values), 0 for none; the emulation answers the program
// with what Windows would say for them. Names are compared as given: folding them is the
// emulation's.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TStoredValue {
  std::uint32_t Type;
  std::vector<std::uint8_t> Data;
  friend bool operator==(const TStoredValue&, const TStoredValue&) = default;
};

struct TNamedValue {
  std::string Name;
  TStoredValue Value;
  friend bool operator==(const TNamedValue&, const TNamedValue&) = default;
};

class TSettingsStore {
 public:
  virtual ~TSettingsStore() = default;
  // Whether there is a place for settings at all; without one the key does not exist.
  virtual bool Exists() const = 0;
  // The values kept, in order (none kept yet: no values). Asked at each open while no other is
  // open, so a store may give what it gave before; the values then replace those held.
  virtual int Load(std::vector<TNamedValue>& Values) = 0;
  // Before the value `Name` changes: on a failure it does not change.
  virtual int BeginChange(std::string_view Name) = 0;
  // After changes, every value: kept whole, or on a failure not at all (the next load gives what
  // is kept).
  virtual int Save(const std::vector<TNamedValue>& Values) = 0;
};

class TSettingsFile {
 public:
  virtual ~TSettingsFile() = default;
  // Whether there is a place for the file at all.
  virtual bool Exists() const = 0;
  // The file's bytes: none when there is no file yet, and none when what is there is not a file
  // the program could have written (which the next write then keeps aside itself).
  virtual int Read(std::string& Bytes) = 0;
  // The bytes read are no settings, for the reason `Why`: the next write keeps that file aside
  // first, saying so.
  virtual void KeepAside(std::string Why) = 0;
  // A write begins; it may fail before anything is written. Once begun it ends with Write, or
  // with the file object, which then leaves the old file as it was.
  virtual int BeginWrite() = 0;
  // The file's bytes become `Bytes`, whole or (on a failure, or a crash on the way) not at all.
  virtual int Write(std::string_view Bytes) = 0;
};

#pragma once
// The current user's registry on Linux: the in-memory registry, with the program's key
// HKEY_CURRENT_USER\Software\Quiletta kept in a settings file of the registry export text.
// Implements: the file's place, $XDG_CONFIG_HOME/quiletta/settings.reg, or under ~/.config when
// that variable is unset, empty or not an absolute path; the key counted as existing (no install
// step could make it); the file read once, when the key is first opened (no file is a key
// without values), and again only after a failed save; a file that is no regular file (a
// symlink to one is), larger than 1 MiB or in no known encoding, never waited for, read as a
// key without values and moved aside to settings.reg.unreadable, saying so on the standard
// error, by the save that replaces it; the file written when a handle that set a value is
// closed; the first set of a save makes the folders (0700) and a temporary file (0600) beside
// the settings file and fails, as a registry error and setting nothing, when they cannot be
// made; the close writes the whole key into it, flushes it to the disk and renames it over the
// old file, so that a failure or a crash on the way leaves the old file whole; a failed save
// told on the standard error with its reason; the temporary files that saves killed on the way
// left, removed at the start: those of that exact name in the settings folder, last written
// before the start.
// Leaves out: keys other than the program's (none exists without a home folder), a lock against
// a second copy of the program (the last save wins), and keeping the old file's permissions.

#include "platform/emulation/MemoryRegistry.h"

#include <functional>
#include <optional>
#include <set>
#include <string>

class TLinuxRegistry : public TMemoryRegistry {
 public:
  // An environment variable's value, none when it is unset.
  using TEnvironment = std::function<const char*(const char*)>;

  explicit TLinuxRegistry(const TEnvironment& Environment = std::getenv);
  ~TLinuxRegistry() override;
  TLinuxRegistry(const TLinuxRegistry&) = delete;
  TLinuxRegistry& operator=(const TLinuxRegistry&) = delete;

  // The settings file; empty when the environment names no home.
  const std::string& FilePath() const { return FPath; }

  std::int32_t RegOpenKeyExA(std::string_view SubKey, std::uint32_t Access, TRegKey& Key) override;
  std::int32_t RegSetValueExA(TRegKey Key, std::string_view Name, std::uint32_t Type,
                              const std::uint8_t* Data, std::uint32_t DataSize) override;
  std::int32_t RegCloseKey(TRegKey Key) override;

 private:
  // A save under way: its temporary file and the handles that set values into it.
  struct TSave {
    int File;
    std::string Path;
    std::set<TRegKey> Writers;
  };
  std::int32_t Load();
  std::int32_t BeginSave();
  std::int32_t FinishSave();
  // Moves the file that could not be read aside, saying so; gives 0 or the error number.
  int KeepUnreadable();
  void DropSave();

  std::string FFolder;
  std::string FPath;
  std::optional<TSave> FSave;
  bool FLoaded = false;
  std::string FUnreadable; // why the file read could not be, until the next save keeps it aside
};

#pragma once
// The settings file on Linux: $XDG_CONFIG_HOME/quiletta/settings.reg, or under ~/.config when
// that variable is unset, empty or not an absolute path; no place without either.
// Implements: reading it whole; a file that is no regular file (a symlink to one is) or larger
// than 1 MiB, never waited for, read as no bytes and moved aside to settings.reg.unreadable,
// saying so on the standard error, by the write that replaces it (so is one whose bytes the
// caller could not read); a write that first makes the folders (0700) and a temporary file
// (0600) beside the settings file, then writes the bytes into it, flushes it to the disk and
// renames it over the old file, so that a failure or a crash on the way leaves the old file
// whole; a failed write told on the standard error with its reason; the temporary files that
// writes killed on the way left, removed at the start: those of that exact name in the settings
// folder, last written before the start.
// Leaves out: what the bytes mean, a lock against a second copy of the program (the last write
// wins), and keeping the old file's permissions.

#include "platform/emulation/SettingsStore.h"

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

class TLinuxSettingsFile : public TSettingsFile {
 public:
  // An environment variable's value, none when it is unset.
  using TEnvironment = std::function<const char*(const char*)>;

  explicit TLinuxSettingsFile(const TEnvironment& Environment = std::getenv);
  ~TLinuxSettingsFile() override;
  TLinuxSettingsFile(const TLinuxSettingsFile&) = delete;
  TLinuxSettingsFile& operator=(const TLinuxSettingsFile&) = delete;

  // The settings file; empty when the environment names no home.
  const std::string& FilePath() const { return FPath; }

  bool Exists() const override { return !FPath.empty(); }
  int Read(std::string& Bytes) override;
  void KeepAside(std::string Why) override { FUnreadable = std::move(Why); }
  int BeginWrite() override;
  int Write(std::string_view Bytes) override;

 private:
  // A write under way: its temporary file.
  struct TWrite {
    int File;
    std::string Path;
  };
  // Moves the file that could not be read aside, saying so; gives 0 or the error number.
  int KeepUnreadable();
  void DropWrite();

  std::string FFolder;
  std::string FPath;
  std::optional<TWrite> FWrite;
  std::string FUnreadable; // why the file could not be read, until the next write keeps it aside
};

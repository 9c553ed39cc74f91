#include "platform/linux/LinuxRegistry.h"

#include "platform/WindowsValues.h"
#include "platform/linux/RegistryText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace WinValues;

constexpr std::string_view SubKeyName = "Software\\Quiletta";
constexpr std::string_view FullKeyName = "HKEY_CURRENT_USER\\Software\\Quiletta";

// A relative XDG_CONFIG_HOME is passed over: "conf" with HOME "/home/u" gives
// "/home/u/.config/quiletta". With neither variable usable the result is empty, and the
// constructor then sets no path.
std::string SettingsFolder(const TLinuxRegistry::TEnvironment& Environment) {
  const char* Config = Environment("XDG_CONFIG_HOME");
  if (Config != nullptr && Config[0] == '/')
    return std::string(Config) + "/quiletta";
  const char* Home = Environment("HOME");
  if (Home != nullptr && Home[0] != '\0')
    return std::string(Home) + "/.config/quiletta";
  return {};
}

// The Windows error a registry call gives for the error number `Error`, `Otherwise` for those
// Windows has no closer one for.
std::int32_t WindowsError(int Error, std::int32_t Otherwise) {
  switch (Error) {
  case EACCES:
  case EPERM:
  case EROFS:
    return ErrorAccessDenied;
  case ENOENT:
  case ENOTDIR:
    return ErrorPathNotFound;
  case ENOSPC:
  case EDQUOT:
  case EFBIG:
    return ErrorDiskFull;
  default:
    return Otherwise;
  }
}

// Makes `Folder` and the folders above it that are missing; gives 0 or the error number.
int MakeFolders(const std::string& Folder) {
  // The search starts at 1 because the leading '/' would give an empty first part. "/a/b" makes
  // "/a", then "/a/b", where the position is npos and substr takes the whole path.
  for (std::size_t Slash = Folder.find('/', 1);; Slash = Folder.find('/', Slash + 1)) {
    const std::string Part = Folder.substr(0, Slash);
    if (::mkdir(Part.c_str(), 0700) != 0 && errno != EEXIST)
      return errno;
    if (Slash == std::string::npos)
      return 0;
  }
}

// Gives 0 or the error number.
int WriteAll(int File, std::string_view Text) {
  while (!Text.empty()) {
    const ssize_t Written = ::write(File, Text.data(), Text.size());
    if (Written < 0 && errno == EINTR)
      continue;
    if (Written < 0)
      return errno;
    // A write may take less than it was given, so the rest goes round again.
    Text.remove_prefix(static_cast<std::size_t>(Written));
  }
  return 0;
}

// The program's own file has less than 200 bytes; a larger one is nothing the program wrote.
constexpr std::size_t MostRead = 1 << 20;

// The whole file into `Text`, or the error number that reading it failed with; a file that is
// there but no settings the program could have written (not a regular file, too large) gives
// none and `Unreadable` saying why.
int ReadAll(const std::string& Path, std::string& Text, std::string& Unreadable) {
  // Not blocking: a FIFO there would keep the start waiting for a writer that never comes.
  const int File = ::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (File < 0 && errno == ENXIO) { // a socket
    Unreadable = "not a regular file";
    return 0;
  }
  if (File < 0)
    return errno;
  struct stat Status {};
  int Error = ::fstat(File, &Status) != 0 ? errno : 0;
  if (Error == 0 && !S_ISREG(Status.st_mode))
    Unreadable = "not a regular file";
  char Buffer[4096];
  while (Error == 0 && Unreadable.empty()) {
    const ssize_t Read = ::read(File, Buffer, sizeof Buffer);
    if (Read < 0 && errno == EINTR)
      continue;
    if (Read < 0)
      Error = errno;
    if (Read <= 0)
      break;
    Text.append(Buffer, static_cast<std::size_t>(Read));
    if (Text.size() > MostRead)
      Unreadable = "larger than 1 MiB";
  }
  ::close(File);
  if (!Unreadable.empty())
    Text.clear();
  return Error;
}

// The Windows program says nothing of a failed save; here the standard error may tell the user.
void ReportSaveFailure(const std::string& Path, int Error) {
  const std::string Line =
      "quiletta: the settings could not be saved in " + Path + ": " + std::strerror(Error) + "\n";
  std::fputs(Line.c_str(), stderr);
}

// Whether `Name` is one of the temporary files that BeginSave makes: "settings.reg." and the six
// letters or digits of mkostemp().
bool IsTemporaryName(std::string_view Name) {
  constexpr std::string_view Start = "settings.reg.";
  return Name.size() == Start.size() + 6 && Name.starts_with(Start) &&
         std::all_of(Name.begin() + Start.size(), Name.end(),
                     [](unsigned char C) { return std::isalnum(C) != 0; });
}

// Removes the temporary files that saves killed on the way left in `Folder`: those last written
// before `Start`, which no save running now can own.
void RemoveLeftTemporaries(const std::string& Folder, const timespec& Start) {
  DIR* Entries = ::opendir(Folder.c_str());
  if (Entries == nullptr)
    return;
  while (const dirent* Entry = ::readdir(Entries)) {
    struct stat Status {};
    if (!IsTemporaryName(Entry->d_name) ||
        ::fstatat(::dirfd(Entries), Entry->d_name, &Status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(Status.st_mode))
      continue;
    const timespec& Written = Status.st_mtim;
    if (Written.tv_sec < Start.tv_sec ||
        (Written.tv_sec == Start.tv_sec && Written.tv_nsec < Start.tv_nsec))
      ::unlinkat(::dirfd(Entries), Entry->d_name, 0);
  }
  ::closedir(Entries);
}

} // namespace

TLinuxRegistry::TLinuxRegistry(const TEnvironment& Environment)
    : FFolder(SettingsFolder(Environment)) {
  if (FFolder.empty())
    return;
  FPath = FFolder + "/settings.reg";
  CreateKey(SubKeyName);
  timespec Start{};
  ::clock_gettime(CLOCK_REALTIME, &Start);
  RemoveLeftTemporaries(FFolder, Start);
}

TLinuxRegistry::~TLinuxRegistry() {
  if (FSave)
    DropSave();
}

std::int32_t TLinuxRegistry::Load() {
  std::string Text;
  std::string Unreadable;
  if (const int Error = ReadAll(FPath, Text, Unreadable); Error == ENOENT || Error == ENOTDIR)
    Text.clear(); // nothing saved yet
  else if (Error != 0)
    return WindowsError(Error, ErrorReadFault);
  const std::optional<std::string> Decoded = RegistryText::Decoded(Text);
  if (Unreadable.empty() && !Decoded)
    Unreadable = "in no known encoding";
  FUnreadable = std::move(Unreadable);
  ClearValues(SubKeyName);
  for (auto& [Name, Value] : RegistryText::Read(Decoded.value_or(""), FullKeyName))
    SetValue(SubKeyName, Name, Value.Type, std::move(Value.Data));
  FLoaded = true;
  return ErrorSuccess;
}

std::int32_t TLinuxRegistry::BeginSave() {
  std::string Path = FPath + ".XXXXXX";
  int Error = MakeFolders(FFolder);
  const int File = Error != 0 ? -1 : ::mkostemp(Path.data(), O_CLOEXEC); // made with mode 0600
  if (File < 0 && Error == 0)
    Error = errno;
  if (Error != 0) {
    ReportSaveFailure(FPath, Error);
    return WindowsError(Error, ErrorWriteFault);
  }
  FSave = TSave{File, std::move(Path), {}};
  return ErrorSuccess;
}

std::int32_t TLinuxRegistry::FinishSave() {
  int Error = WriteAll(FSave->File, RegistryText::Write(FullKeyName, Values(SubKeyName)));
  if (Error == 0 && ::fsync(FSave->File) != 0)
    Error = errno;
  if (::close(FSave->File) != 0 && Error == 0)
    Error = errno;
  if (Error == 0 && !FUnreadable.empty())
    Error = KeepUnreadable();
  if (Error == 0 && ::rename(FSave->Path.c_str(), FPath.c_str()) != 0)
    Error = errno;
  if (Error != 0) {
    ::unlink(FSave->Path.c_str());
    FSave.reset();
    FLoaded = false; // the next open reads what the file holds, not what failed to reach it
    ReportSaveFailure(FPath, Error);
    return WindowsError(Error, ErrorWriteFault);
  }
  FSave.reset();
  // The new file is in place; flushing the folder only makes the rename itself outlast a crash.
  if (const int Folder = ::open(FFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); Folder >= 0) {
    ::fsync(Folder);
    ::close(Folder);
  }
  return ErrorSuccess;
}

int TLinuxRegistry::KeepUnreadable() {
  // rename() moves a file of any kind, a FIFO or a folder too; an older one kept gives way,
  // but for a folder that holds something.
  const std::string Kept = FPath + ".unreadable";
  ::unlink(Kept.c_str());
  if (::rename(FPath.c_str(), Kept.c_str()) != 0)
    return errno;
  const std::string Line =
      "quiletta: " + FPath + " could not be read (" + FUnreadable + "): kept as " + Kept + "\n";
  std::fputs(Line.c_str(), stderr);
  FUnreadable.clear();
  return 0;
}

void TLinuxRegistry::DropSave() {
  ::close(FSave->File);
  ::unlink(FSave->Path.c_str());
  FSave.reset();
}

std::int32_t TLinuxRegistry::RegOpenKeyExA(std::string_view SubKey, std::uint32_t Access,
                                           TRegKey& Key) {
  // Read once: later opens find what the program read and set since. Another open handle may
  // hold values not saved yet: they stay as they are.
  if (!FPath.empty() && !FLoaded && OpenHandles() == 0 && Folded(SubKey) == Folded(SubKeyName))
    if (const std::int32_t Error = Load(); Error != ErrorSuccess)
      return Error;
  return TMemoryRegistry::RegOpenKeyExA(SubKey, Access, Key);
}

std::int32_t TLinuxRegistry::RegSetValueExA(TRegKey Key, std::string_view Name, std::uint32_t Type,
                                            const std::uint8_t* Data, std::uint32_t DataSize) {
  // The temporary file is made before the value changes, so a folder that cannot be written fails
  // the set itself and leaves memory as it was.
  if (MaySetValues(Key) && !FSave)
    if (const std::int32_t Error = BeginSave(); Error != ErrorSuccess)
      return Error;
  const std::int32_t Result = TMemoryRegistry::RegSetValueExA(Key, Name, Type, Data, DataSize);
  if (Result == ErrorSuccess)
    FSave->Writers.insert(Key);
  return Result;
}

std::int32_t TLinuxRegistry::RegCloseKey(TRegKey Key) {
  const std::int32_t Result = TMemoryRegistry::RegCloseKey(Key);
  if (Result != ErrorSuccess || !FSave)
    return Result;
  // The save covers the values set through other handles too: if A and B both wrote, closing A
  // stores both, and closing B finds no save pending unless B has set something since.
  if (FSave->Writers.contains(Key))
    return FinishSave();
  // Reached with a save that no set completed, as when the base class refused the value after the
  // temporary file was made.
  if (OpenHandles() == 0)
    DropSave();
  return Result;
}

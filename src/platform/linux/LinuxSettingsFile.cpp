#include "platform/linux/LinuxSettingsFile.h"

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

std::string SettingsFolder(const TLinuxSettingsFile::TEnvironment& Environment) {
  const char* Config = Environment("XDG_CONFIG_HOME");
  if (Config != nullptr && Config[0] == '/')
    return std::string(Config) + "/quiletta";
  const char* Home = Environment("HOME");
  if (Home != nullptr && Home[0] != '\0')
    return std::string(Home) + "/.config/quiletta";
  return {};
}

// Makes `Folder` and the folders above it that are missing; gives 0 or the error number.
int MakeFolders(const std::string& Folder) {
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

// Nothing the program shows tells of a failed save; the standard error may tell the user.
void ReportSaveFailure(const std::string& Path, int Error) {
  const std::string Line =
      "quiletta: the settings could not be saved in " + Path + ": " + std::strerror(Error) + "\n";
  std::fputs(Line.c_str(), stderr);
}

// Whether `Name` is one of the temporary files that BeginWrite makes: "settings.reg." and the six
// letters or digits of mkostemp().
bool IsTemporaryName(std::string_view Name) {
  constexpr std::string_view Start = "settings.reg.";
  return Name.size() == Start.size() + 6 && Name.starts_with(Start) &&
         std::all_of(Name.begin() + Start.size(), Name.end(),
                     [](unsigned char C) { return std::isalnum(C) != 0; });
}

// Removes the temporary files that writes killed on the way left in `Folder`: those last written
// before `Start`, which no write running now can own.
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

TLinuxSettingsFile::TLinuxSettingsFile(const TEnvironment& Environment)
    : FFolder(SettingsFolder(Environment)) {
  if (FFolder.empty())
    return;
  FPath = FFolder + "/settings.reg";
  timespec Start{};
  ::clock_gettime(CLOCK_REALTIME, &Start);
  RemoveLeftTemporaries(FFolder, Start);
}

TLinuxSettingsFile::~TLinuxSettingsFile() {
  if (FWrite)
    DropWrite();
}

int TLinuxSettingsFile::Read(std::string& Bytes) {
  std::string Unreadable;
  int Error = ReadAll(FPath, Bytes, Unreadable);
  if (Error == ENOENT || Error == ENOTDIR) {
    Bytes.clear(); // nothing saved yet
    Error = 0;
  }
  if (Error == 0)
    FUnreadable = std::move(Unreadable);
  return Error;
}

int TLinuxSettingsFile::BeginWrite() {
  std::string Path = FPath + ".XXXXXX";
  int Error = MakeFolders(FFolder);
  const int File = Error != 0 ? -1 : ::mkostemp(Path.data(), O_CLOEXEC); // made with mode 0600
  if (File < 0 && Error == 0)
    Error = errno;
  if (Error != 0) {
    ReportSaveFailure(FPath, Error);
    return Error;
  }
  FWrite = TWrite{File, std::move(Path)};
  return 0;
}

int TLinuxSettingsFile::Write(std::string_view Bytes) {
  int Error = WriteAll(FWrite->File, Bytes);
  if (Error == 0 && ::fsync(FWrite->File) != 0)
    Error = errno;
  if (::close(FWrite->File) != 0 && Error == 0)
    Error = errno;
  if (Error == 0 && !FUnreadable.empty())
    Error = KeepUnreadable();
  if (Error == 0 && ::rename(FWrite->Path.c_str(), FPath.c_str()) != 0)
    Error = errno;
  if (Error != 0) {
    ::unlink(FWrite->Path.c_str());
    FWrite.reset();
    ReportSaveFailure(FPath, Error);
    return Error;
  }
  FWrite.reset();
  // The new file is in place; flushing the folder only makes the rename itself outlast a crash.
  if (const int Folder = ::open(FFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); Folder >= 0) {
    ::fsync(Folder);
    ::close(Folder);
  }
  return 0;
}

int TLinuxSettingsFile::KeepUnreadable() {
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

void TLinuxSettingsFile::DropWrite() {
  ::close(FWrite->File);
  ::unlink(FWrite->Path.c_str());
  FWrite.reset();
}

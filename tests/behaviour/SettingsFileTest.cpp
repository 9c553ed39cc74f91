// The settings file on Linux: what the registry service reads from it and writes into it, and
// that no failure on the way leaves it half written.

#include "platform/Utf16.h"
#include "platform/WindowsValues.h"
#include "platform/emulation/EmulatedRegistry.h"
#include "platform/emulation/SettingsFileStore.h"
#include "platform/linux/LinuxSettingsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace WinValues;
namespace fs = std::filesystem;

// The path is given without its root, as RegOpenKeyExA takes it here. The file names the same key
// with HKEY_CURRENT_USER in front, as Head shows.
constexpr std::string_view Key = "Software\\Quiletta";
// What a saved file starts with: plain line feeds and no byte order mark, even when the file read
// before had either.
constexpr std::string_view Head = "Windows Registry Editor Version 5.00\n\n"
                                  "[HKEY_CURRENT_USER\\Software\\Quiletta]\n";

// The view's length decides what is copied. A terminating zero is part of the data only when the
// view counts it: "ab" gives two bytes, "ab\0"sv gives three.
std::vector<std::uint8_t> Bytes(std::string_view Text) {
  return {Text.begin(), Text.end()};
}

// Lowest byte first, as the registry stores a dword: 100 becomes 64 00 00 00 in hexadecimal.
std::vector<std::uint8_t> Dword(std::uint32_t Value) {
  return {static_cast<std::uint8_t>(Value), static_cast<std::uint8_t>(Value >> 8),
          static_cast<std::uint8_t>(Value >> 16), static_cast<std::uint8_t>(Value >> 24)};
}

// The registry as the Linux program has it: over the settings file, in the environment given.
struct TSettingsFileParts {
  explicit TSettingsFileParts(const TLinuxSettingsFile::TEnvironment& Environment)
      : File(Environment) {}
  // Must stay declared before FileStore, which is initialised from it.
  TLinuxSettingsFile File;
  TSettingsFileStore FileStore{File};
};

// The parts are a base class, and the first one, because bases are constructed in this order: the
// file store has to exist before TEmulatedRegistry receives it, and it outlives the registry at
// destruction.
struct TFileRegistry : TSettingsFileParts, TEmulatedRegistry {
  explicit TFileRegistry(const TLinuxSettingsFile::TEnvironment& Environment)
      : TSettingsFileParts(Environment), TEmulatedRegistry(FileStore) {}
  const std::string& FilePath() const { return File.FilePath(); }
};

// What the standard error receives meanwhile, through a pipe: no file-size limit stops it.
class TStandardError {
 public:
  // Points descriptor 2 at the pipe and keeps a duplicate of the old one in FSaved. Text already
  // buffered is flushed first, so that it goes to the old target and not into the capture.
  TStandardError() {
    std::fflush(stderr);
    FSaved = ::dup(STDERR_FILENO);
    // O_NONBLOCK also holds for the duplicate made of the write end, so a message larger than the
    // pipe fails to write instead of hanging the test, which reads only afterwards.
    if (::pipe2(FPipe, O_CLOEXEC | O_NONBLOCK) == 0)
      ::dup2(FPipe[1], STDERR_FILENO);
  }
  // Puts the standard error back when a test ends early or never asks for the text. After an
  // earlier Said this does nothing.
  ~TStandardError() { Said(); }
  TStandardError(const TStandardError&) = delete;
  TStandardError& operator=(const TStandardError&) = delete;
  // What was written; the standard error is as before from then on.
  std::string Said() {
    // FSaved doubles as the flag that the capture still runs. The flush comes while descriptor 2
    // is still the pipe. Both write ends are then closed before the reading, so that the pipe
    // reports its end once it is empty.
    if (FSaved >= 0) {
      std::fflush(stderr);
      ::dup2(FSaved, STDERR_FILENO);
      ::close(FSaved);
      ::close(FPipe[1]);
      char Buffer[4096];
      // Ends at 0, the end of the pipe, and also at -1, so a failed read gives the text collected
      // so far.
      for (ssize_t Read; (Read = ::read(FPipe[0], Buffer, sizeof Buffer)) > 0;)
        FText.append(Buffer, static_cast<std::size_t>(Read));
      ::close(FPipe[0]);
      FSaved = -1;
    }
    // Later calls give the same text again, without touching the descriptors.
    return FText;
  }

 private:
  int FSaved = -1;
  int FPipe[2] = {-1, -1};
  std::string FText;
};

// Gives each test a folder of its own and a made-up environment, so neither the user's settings
// nor the process's real variables are involved. The helpers write and read the file directly,
// beside the registry service, so a test can check each side against the other.
class SettingsFileTest : public ::testing::Test {
 protected:
  SettingsFileTest() {
    // mkdtemp replaces the six X in place, which is why the template is a modifiable string and
    // not a literal.
    std::string Template = (fs::temp_directory_path() / "quiletta-settings-XXXXXX").string();
    FRoot = ::mkdtemp(Template.data());
    // mkdtemp leaves the folder to its owner alone. The others need the right to pass through it,
    // because some tests reach the files below under another identity when run as root.
    fs::permissions(FRoot, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    FEnvironment["XDG_CONFIG_HOME"] = FRoot.string();
  }
  ~SettingsFileTest() override { fs::remove_all(FRoot); }

  // Each call builds a new service, which stands for a new start of the program. The lookup reads
  // FEnvironment when it is asked, so a test sets its variables before calling this. The service
  // must not outlive the fixture, whose map the lookup refers to.
  std::unique_ptr<TFileRegistry> Registry() {
    return std::make_unique<TFileRegistry>([this](const char* Name) -> const char* {
      // Searched with find because operator[] would add an empty entry, and an unset variable has
      // to stay distinct from an empty one.
      const auto Found = FEnvironment.find(Name);
      return Found == FEnvironment.end() ? nullptr : Found->second.c_str();
    });
  }
  fs::path Folder() const { return FRoot / "quiletta"; }
  fs::path File() const { return Folder() / "settings.reg"; }
  // Replaces the whole file. The temporary stream is closed at the end of its statement, so the
  // bytes can be read as soon as this returns.
  void Store(std::string_view Text) {
    fs::create_directories(Folder());
    std::ofstream(File(), std::ios::binary) << Text;
  }
  // Gives the bytes unchanged, line ends included. A file that cannot be opened gives an empty
  // string, not an error.
  std::string Stored() const {
    std::ifstream In(File(), std::ios::binary);
    std::stringstream Text;
    Text << In.rdbuf();
    return Text.str();
  }
  // The order of the entries is unspecified, so a test that expects several has to sort them.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> Names;
    for (const auto& Entry : fs::directory_iterator(Folder()))
      Names.push_back(Entry.path().filename().string());
    return Names;
  }
  // The values a fresh start reads.
  std::vector<TNamedValue> Load() {
    // A new service has nothing in memory from an earlier save, so what it gives must have come
    // from the file.
    auto Fresh = Registry();
    TRegKey Handle{};
    EXPECT_EQ(Fresh->RegOpenKeyExA(Key, KeyAllAccess, Handle), ErrorSuccess);
    Fresh->RegCloseKey(Handle);
    return Fresh->Values(Key);
  }
  // Opens the key, sets each value, stopping at the first failure, and closes it; gives the
  // first failure, the close's included.
  std::int32_t Save(TFileRegistry& Target, const std::vector<TNamedValue>& Values) {
    TRegKey Handle{};
    std::int32_t Result = Target.RegOpenKeyExA(Key, KeyAllAccess, Handle);
    if (Result != ErrorSuccess)
      return Result;
    // Leaves the loop instead of the function at a failure, so that the handle is closed in either
    // case.
    for (const auto& [Name, Value] : Values)
      if (Result = Target.RegSetValueExA(Handle, Name, Value.Type, Value.Data.data(),
                                         static_cast<std::uint32_t>(Value.Data.size()));
          Result != ErrorSuccess)
        break;
    const std::int32_t Closed = Target.RegCloseKey(Handle);
    // A failed set hides the result of the close. A failure of the close shows only when all the
    // sets went well.
    return Result != ErrorSuccess ? Result : Closed;
  }
  // The temporary service lives until the whole expression is done, so it is still there while the
  // other Save uses it.
  std::int32_t Save(const std::vector<TNamedValue>& Values) { return Save(*Registry(), Values); }
  // Save, with files that may grow to a few bytes only: the new file cannot be written out.
  std::int32_t SaveOnAFullDisk(TFileRegistry& Target, const std::vector<TNamedValue>& Values) {
    // Only the soft limit is lowered. The hard one stays, since a process without privileges could
    // not raise it again.
    rlimit Limit{};
    ::getrlimit(RLIMIT_FSIZE, &Limit);
    // 16 bytes are fewer than the header line alone has, so a file with any content at all runs
    // into the limit.
    const rlimit Small{16, Limit.rlim_max};
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG, which the
    // service can then report. Limit and handler hold for the whole process, so both are put back
    // before anything is checked.
    const auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &Small);
    const std::int32_t Result = Save(Target, Values);
    ::setrlimit(RLIMIT_FSIZE, &Limit);
    std::signal(SIGXFSZ, OldHandler);
    return Result;
  }

  fs::path FRoot;
  std::map<std::string, std::string> FEnvironment;
};

// The view of "02:30" is given six bytes, so it includes the terminating zero that a stored string
// ends with. In the file the closing quote takes its place.
TEST_F(SettingsFileTest, WritesTheProgramsValuesInTheOrderSetAndKeepsTheirNamesCase) {
  ASSERT_EQ(Save({{"Left", {RegDword, Dword(100)}},
                  {"Top", {RegDword, Dword(50)}},
                  {"Time", {RegSz, Bytes(std::string_view("02:30", 6))}},
                  {"ClosePromt", {RegDword, Dword(1)}}}),
            ErrorSuccess);
  const std::string Expected = std::string(Head) + "\"Left\"=dword:00000064\n"
                                                   "\"Top\"=dword:00000032\n"
                                                   "\"Time\"=\"02:30\"\n"
                                                   "\"ClosePromt\"=dword:00000001\n";
  EXPECT_EQ(Stored(), Expected);

  // A later save under another case finds the same values and keeps their names.
  ASSERT_EQ(Save({{"LEFT", {RegDword, Dword(100)}}, {"closepromt", {RegDword, Dword(1)}}}),
            ErrorSuccess);
  // Had the names been compared by their exact case, LEFT and closepromt would stand here as two
  // more lines.
  EXPECT_EQ(Stored(), Expected);
}

// The values are kept by their folded names: a key of a hundred thousand values loads and saves
// in well under a second, where looking each name up among the others took minutes. The work
// runs in a child that an alarm ends after a generous 20 s.
TEST_F(SettingsFileTest, AHundredThousandValuesLoadAndSaveInLinearTime) {
  constexpr int Count = 100000;
  std::string Text(Head);
  std::vector<TNamedValue> Values;
  for (int Number = 0; Number < Count; ++Number) {
    std::string Name; // four base-36 digits: each line has ten bytes, the file < 1 MiB
    // The lowest digit comes first: 37 gives "1100", as 37 % 36 is 1 and 37 / 36 is 1. Four digits
    // allow 36^4 = 1,679,616 names, so the hundred thousand are all different.
    for (int Digit = 0, Rest = Number; Digit < 4; ++Digit, Rest /= 36)
      Name += "0123456789abcdefghijklmnopqrstuvwxyz"[Rest % 36];
    Text += "\"" + Name + "\"=\"\"\n";
    // A single zero byte is the empty string, the value that the line's "" stands for.
    Values.push_back({Name, {RegSz, {0}}});
  }
  Store(Text);
  // The child exits with 0 only when both comparisons held; a death by the alarm is no exit and
  // fails too. It leaves through _Exit, which runs no destructors, so the folder is still there
  // for the parent to remove. The file must equal Text after the save under upper-case names,
  // which shows that the first names and their order were kept.
  EXPECT_EXIT(
      {
        ::alarm(20);
        const auto Target = Registry();
        const bool Loaded = Load() == Values;
        for (auto& [Name, Value] : Values) // set again under other case: found, not added
          std::transform(Name.begin(), Name.end(), Name.begin(), ::toupper);
        const bool Saved = Save(*Target, Values) == ErrorSuccess && Stored() == Text;
        std::_Exit(Loaded && Saved ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

struct TRoundTrip {
  const char* Case;
  TStoredValue Value;
  const char* Line; // after the name and "="
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of the
// object's bytes. The other PrintTo functions here do the same.
void PrintTo(const TRoundTrip& Trip, std::ostream* Out) {
  *Out << Trip.Case;
}

class SettingsFileRoundTrip : public SettingsFileTest,
                              public ::testing::WithParamInterface<TRoundTrip> {};

// The text and the value are checked apart: a writer and a reader that shared the same mistake
// would still pass a mere round trip.
TEST_P(SettingsFileRoundTrip, WritesTheExportLineAndReadsBackTheSameValue) {
  const TRoundTrip& Trip = GetParam();
  ASSERT_EQ(Save({{"Value", Trip.Value}}), ErrorSuccess);
  EXPECT_EQ(Stored(), std::string(Head) + "\"Value\"=" + Trip.Line + "\n");
  EXPECT_EQ(Load(), (std::vector<TNamedValue>{{"Value", Trip.Value}}));
}

using namespace std::string_view_literals;

// The short forms need fitting data: dword: takes exactly four bytes, and quotes take UTF-8
// without a line end that closes with a zero. Otherwise the bytes follow hex and the type's number
// in hexadecimal, as in hex(4):01,02 for a dword of two bytes; plain hex: is RegBinary. The sv
// suffix makes the zeros inside a literal count.
INSTANTIATE_TEST_SUITE_P(
    EveryType, SettingsFileRoundTrip,
    ::testing::Values(
        TRoundTrip{"Dword", {RegDword, Dword(0x64)}, "dword:00000064"},
        TRoundTrip{"NegativeDword", {RegDword, Dword(0xFFFFFFF6)}, "dword:fffffff6"},
        TRoundTrip{"DwordOfTwoBytes", {RegDword, {1, 2}}, "hex(4):01,02"},
        TRoundTrip{"String", {RegSz, Bytes("02:30\0"sv)}, "\"02:30\""},
        TRoundTrip{"EmptyString", {RegSz, {0}}, "\"\""},
        TRoundTrip{"Escapes", {RegSz, Bytes("C:\\a \"b\"\0"sv)}, R"("C:\\a \"b\"")"},
        TRoundTrip{"NonAscii", {RegSz, Bytes("Sí, 5 € ✓\0"sv)}, "\"Sí, 5 € ✓\""},
        TRoundTrip{"StringWithoutZero", {RegSz, Bytes("ab")}, "hex(1):61,62"},
        TRoundTrip{"StringWithLineEnd", {RegSz, Bytes("a\nb\0"sv)}, "hex(1):61,0a,62,00"},
        TRoundTrip{"StringNotUtf8", {RegSz, {0xE9, 0}}, "hex(1):e9,00"},
        TRoundTrip{"ExpandString", {RegExpandSz, Bytes("%H%\0"sv)}, "hex(2):25,48,25,00"},
        TRoundTrip{"Binary", {RegBinary, {0x00, 0xAB, 0xFF}}, "hex:00,ab,ff"},
        TRoundTrip{"EmptyBinary", {RegBinary, {}}, "hex:"},
        TRoundTrip{
            "Qword", {RegQword, {1, 2, 3, 4, 5, 6, 7, 0x80}}, "hex(b):01,02,03,04,05,06,07,80"},
        TRoundTrip{"MultiString", {RegMultiSz, Bytes("a\0b\0\0"sv)}, "hex(7):61,00,62,00,00"},
        TRoundTrip{"None", {RegNone, {}}, "hex(0):"}));

TEST_F(SettingsFileTest, KeepsValuesItDoesNotKnowAndTheUnnamedOne) {
  Store(std::string(Head) + "\"Left\"=dword:00000001\n"
                            "@=\"default\"\n"
                            "\"Other\"=hex(2):25,00\n"
                            "\"Note\"=\"left by hand\"\n");
  // Only Left is set. The other three lines have to come back from the file as read, each in its
  // old place.
  ASSERT_EQ(Save({{"Left", {RegDword, Dword(2)}}}), ErrorSuccess);
  EXPECT_EQ(Stored(), std::string(Head) + "\"Left\"=dword:00000002\n"
                                          "@=\"default\"\n"
                                          "\"Other\"=hex(2):25,00\n"
                                          "\"Note\"=\"left by hand\"\n");
}

// Gathers what a Windows file may do differently: CRLF line ends, a comment, another case in the
// key's name, upper-case digits, blanks after a value, and hex data continued over lines by a
// backslash.
TEST_F(SettingsFileTest, ReadsAFileFromWindows) {
  Store("Windows Registry Editor Version 5.00\r\n\r\n"
        "; copied over\r\n"
        "[HKEY_CURRENT_USER\\SOFTWARE\\Quiletta]\r\n"
        "\"Left\"=dword:0000000A\r\n"
        "\"Time\"=\"02:30\"  \r\n"
        "\"Blob\"=hex:01,02,\\\r\n"
        "  03,\\\r\n"
        "  04\r\n");
  EXPECT_EQ(Load(), (std::vector<TNamedValue>{{"Left", {RegDword, Dword(10)}},
                                              {"Time", {RegSz, Bytes("02:30\0"sv)}},
                                              {"Blob", {RegBinary, {1, 2, 3, 4}}}}));
}

// The Windows registry editor's export, and the values it holds.
constexpr std::string_view WindowsExport = "Windows Registry Editor Version 5.00\r\n\r\n"
                                           "[HKEY_CURRENT_USER\\Software\\Quiletta]\r\n"
                                           "\"Left\"=dword:0000000a\r\n"
                                           "\"Time\"=\"02:30 \u00e9\u20ac\U0001D11E\"\r\n";
// The three characters after the time take two, three and four bytes in UTF-8. The last lies
// beyond U+FFFF and needs a surrogate pair in UTF-16, D834 DD1E, so a reader that took each unit
// as one character would fail.
const std::vector<TNamedValue> WindowsValues{
    {"Left", {RegDword, Dword(10)}}, {"Time", {RegSz, Bytes("02:30 \u00e9\u20ac\U0001D11E\0"sv)}}};

// `Text` as UTF-16 after its byte order mark.
std::string Utf16(std::string_view Text, bool Little) {
  std::string Bytes = Little ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t Unit : ToUtf16(Text)) {
    // Each unit is split by hand, so the result does not depend on the machine's byte order: 'W',
    // 0x0057, becomes 57 00 in little endian and 00 57 in big endian. The braces build a string of
    // exactly these two bytes, zeros included.
    const char Low = static_cast<char>(Unit & 0xFF), High = static_cast<char>(Unit >> 8);
    Bytes += Little ? std::string{Low, High} : std::string{High, Low};
  }
  return Bytes;
}

struct TEncoding {
  const char* Case;
  std::string Bytes;
};

void PrintTo(const TEncoding& Encoding, std::ostream* Out) {
  *Out << Encoding.Case;
}

class SettingsFileEncoding : public SettingsFileTest,
                             public ::testing::WithParamInterface<TEncoding> {};

// Whatever encoding and line ends the file had, the save writes UTF-8 with line feeds and no mark,
// so the same text is expected in every case.
TEST_P(SettingsFileEncoding, ReadsTheExportAndWritesUtf8) {
  Store(GetParam().Bytes);
  EXPECT_EQ(Load(), WindowsValues);
  ASSERT_EQ(Save({{"Left", {RegDword, Dword(11)}}}), ErrorSuccess);
  EXPECT_EQ(Stored(), std::string(Head) + "\"Left\"=dword:0000000b\n"
                                          "\"Time\"=\"02:30 \u00e9\u20ac\U0001D11E\"\n");
}

INSTANTIATE_TEST_SUITE_P(
    FromWindows, SettingsFileEncoding,
    ::testing::Values(TEncoding{"Utf16LittleEndian", Utf16(WindowsExport, true)},
                      TEncoding{"Utf16BigEndian", Utf16(WindowsExport, false)},
                      TEncoding{"Utf8WithMark", "\xEF\xBB\xBF" + std::string(WindowsExport)},
                      TEncoding{"Utf8", std::string(WindowsExport)}));

class SettingsFileDamage : public SettingsFileTest,
                           public ::testing::WithParamInterface<const char*> {};

// The bad line stands between two good ones, so a reader that gave up at it would lose Last. The
// save sets Good to the value it already has, and the file is still rewritten without the bad
// line.
TEST_P(SettingsFileDamage, ALineThatCannotBeReadIsAMissingValueAndGoesAtTheNextSave) {
  Store(std::string(Head) + "\"Good\"=dword:00000001\n" + GetParam() + "\n\"Last\"=\"x\"\n");
  const std::vector<TNamedValue> Readable{{"Good", {RegDword, Dword(1)}},
                                          {"Last", {RegSz, Bytes("x\0"sv)}}};
  EXPECT_EQ(Load(), Readable);
  ASSERT_EQ(Save({{"Good", {RegDword, Dword(1)}}}), ErrorSuccess);
  EXPECT_EQ(Stored(), std::string(Head) + "\"Good\"=dword:00000001\n\"Last\"=\"x\"\n");
}

// Among the limits shown: a dword has at most eight digits and at least one, a hex byte has
// exactly two, and a comma must be followed by another byte. The last entry is well formed but
// belongs to another key; it then names our key again so that Last is still read as ours.
INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsFileDamage,
    ::testing::Values(R"("Bad"="no closing quote)", R"(Bad=dword:00000001)",
                      R"("Bad"="unknown \n escape")", R"("Bad"="text"after)",
                      R"("Bad"=dword:000000001)", R"("Bad"=dword:)", R"("Bad"=dword:0000001g)",
                      R"("Bad"=dword:00000001 2)", R"("Bad"=hex:0g)", R"("Bad"=hex:123)",
                      R"("Bad"=hex:01,)", R"("Bad"=hex(zz):00)", R"("Bad"=hex(1:00)", R"("Bad"=-)",
                      R"("Bad")",
                      "[HKEY_CURRENT_USER\\Software\\Other]\n\"Bad\"=dword:00000001\n"
                      "[HKEY_CURRENT_USER\\Software\\Quiletta]"));

struct TPlace {
  const char* Case;
  std::map<std::string, std::string> Environment;
  const char* File; // under the test's folder; none when there is no key
};

void PrintTo(const TPlace& Place, std::ostream* Out) {
  *Out << Place.Case;
}

class SettingsFilePlace : public SettingsFileTest, public ::testing::WithParamInterface<TPlace> {};

TEST_P(SettingsFilePlace, FollowsTheEnvironment) {
  // Drops the XDG_CONFIG_HOME that the fixture set, which would otherwise decide the cases that
  // leave it out.
  FEnvironment.clear();
  // A leading slash stands for the test's folder: "/c" becomes c below FRoot. The slash is cut off
  // because joining a path with an absolute one would discard the left side. Empty and relative
  // values pass unchanged, being what those cases test.
  for (const auto& [Name, Value] : GetParam().Environment)
    FEnvironment[Name] = Value.starts_with('/') ? (FRoot / Value.substr(1)).string() : Value;
  const auto Tried = Registry();
  TRegKey Handle{};
  // With neither variable there is no place for a file, so the path is empty and the key counts as
  // not found.
  if (GetParam().File == nullptr) {
    EXPECT_EQ(Tried->FilePath(), "");
    EXPECT_EQ(Tried->RegOpenKeyExA(Key, KeyAllAccess, Handle), ErrorFileNotFound);
    return;
  }
  EXPECT_EQ(Tried->FilePath(), (FRoot / GetParam().File).string());
}

// An empty or relative XDG_CONFIG_HOME counts as unset, and the path falls back to .config below
// HOME.
INSTANTIATE_TEST_SUITE_P(
    Variables, SettingsFilePlace,
    ::testing::Values(TPlace{"ConfigHome",
                             {{"XDG_CONFIG_HOME", "/c"}, {"HOME", "/h"}},
                             "c/quiletta/settings.reg"},
                      TPlace{"EmptyConfigHome",
                             {{"XDG_CONFIG_HOME", ""}, {"HOME", "/h"}},
                             "h/.config/quiletta/settings.reg"},
                      TPlace{"RelativeConfigHome",
                             {{"XDG_CONFIG_HOME", "c"}, {"HOME", "/h"}},
                             "h/.config/quiletta/settings.reg"},
                      TPlace{"HomeOnly", {{"HOME", "/h"}}, "h/.config/quiletta/settings.reg"},
                      TPlace{"Neither", {}, nullptr}));

TEST_F(SettingsFileTest, TheKeyExistsAndTheFoldersAreMadeAtTheFirstSave) {
  // One level deeper than usual, so that the configuration folder itself is missing and has to be
  // made as well.
  FEnvironment["XDG_CONFIG_HOME"] = (FRoot / "config").string();
  const auto Target = Registry();
  TRegKey Handle{};
  ASSERT_EQ(Target->RegOpenKeyExA(Key, KeyAllAccess, Handle), ErrorSuccess);
  EXPECT_EQ(Target->RegCloseKey(Handle), ErrorSuccess);
  EXPECT_FALSE(fs::exists(FRoot / "config")); // opening and closing makes nothing

  ASSERT_EQ(Save(*Target, {{"Left", {RegDword, Dword(1)}}}), ErrorSuccess);
  const fs::path Made = FRoot / "config" / "quiletta";
  // Both new folders are open to their owner alone, and so is the file.
  EXPECT_EQ(fs::status(FRoot / "config").permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(Made).permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(Made / "settings.reg").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  // The settings file is the only entry, so the save left no temporary file beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(Made), fs::directory_iterator()), 1);
}

TEST_F(SettingsFileTest, TheStartRemovesTheTemporaryFilesOfKilledSavesOnly) {
  fs::create_directories(Folder());
  // Age is counted back from now. A negative one puts the time of writing into the future, so
  // -Hour makes a file written after the start that follows.
  const auto Make = [](const fs::path& Path, fs::file_time_type::duration Age) {
    std::ofstream(Path) << "left";
    fs::last_write_time(Path, fs::file_time_type::clock::now() - Age);
  };
  const auto Hour = std::chrono::hours(1);
  // These fit the pattern of a temporary file, the settings file's name with six letters or digits
  // after it, and are older than the start.
  for (const char* Name : {"settings.reg.ab12CD", "settings.reg.XXXXXX", "settings.reg.000000"})
    Make(Folder() / Name, Hour);
  // A save that runs now writes its file after this start; the rest are no temporaries of ours.
  Make(Folder() / "settings.reg.Runs00", -Hour);
  // Each misses the pattern in one way: a suffix of ten, five or seven characters, a hyphen in it,
  // another file name in front, or no suffix at all.
  for (const char* Name : {"settings.reg.unreadable", "settings.reg.abcde", "settings.reg.abcdefg",
                           "settings.reg.ab-def", "other.reg.abcdef", "settings.reg"})
    Make(Folder() / Name, Hour);
  // This folder and the symlink below have names that fit, so their kind has to keep them from
  // being removed.
  fs::create_directory(Folder() / "settings.reg.Folder");
  Make(FRoot / "settings.reg.abcdef", Hour); // not in the settings folder
  fs::create_symlink("settings.reg", Folder() / "settings.reg.Linked");

  // The result is dropped at once: constructing the service does the cleaning, without any key
  // being opened.
  Registry();
  std::vector<std::string> Left = FolderEntries();
  std::sort(Left.begin(), Left.end());
  EXPECT_EQ(Left, (std::vector<std::string>{
                      "other.reg.abcdef", "settings.reg", "settings.reg.Folder",
                      "settings.reg.Linked", "settings.reg.Runs00", "settings.reg.ab-def",
                      "settings.reg.abcde", "settings.reg.abcdefg", "settings.reg.unreadable"}));
  EXPECT_TRUE(fs::exists(FRoot / "settings.reg.abcdef"));
}

// Takes away the rights that let root write anywhere, for the test's own files.
class TWithoutRootsRights {
 public:
  // On Linux, leaving file-system user 0 also takes away the capabilities that override file
  // permissions, and going back to 0 restores them. The rest of the process's identity stays. For
  // any other user nothing changes, since the permissions bind that user already.
  TWithoutRootsRights() : FWasRoot(::geteuid() == 0) {
    if (FWasRoot) {
      ::setfsgid(65534);
      ::setfsuid(65534);
    }
  }
  ~TWithoutRootsRights() {
    if (FWasRoot) {
      ::setfsuid(0);
      ::setfsgid(0);
    }
  }

 private:
  bool FWasRoot;
};

TEST_F(SettingsFileTest, AnUnwritableFolderFailsTheFirstSetAndLeavesTheFileWhole) {
  const std::string Old = std::string(Head) + "\"Left\"=dword:00000001\n";
  Store(Old);
  // Run as root, the test reads as one of the others, so file and folder grant them reading; run
  // as a user, the owner's bits apply. Neither may write to the folder, so no new file can be made
  // in it.
  fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  fs::permissions(Folder(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
  {
    // The block ends before the permissions are changed back below, because the borrowed identity
    // does not own the folder and could not do that.
    const TWithoutRootsRights Unprivileged;
    const auto Target = Registry();
    TRegKey Handle{};
    ASSERT_EQ(Target->RegOpenKeyExA(Key, KeyAllAccess, Handle), ErrorSuccess);
    const std::vector<std::uint8_t> Two = Dword(2);
    TStandardError Error;
    // The set itself reports the failure, not a later close, and the close further down succeeds.
    EXPECT_EQ(Target->RegSetValueExA(Handle, "Left", RegDword, Two.data(), 4), ErrorAccessDenied);
    EXPECT_EQ(Error.Said(), "quiletta: the settings could not be saved in " + File().string() +
                                ": Permission denied\n");
    EXPECT_EQ(Target->Value(Key, "Left"), (TStoredValue{RegDword, Dword(1)})); // nothing set
    EXPECT_EQ(Target->RegCloseKey(Handle), ErrorSuccess);
  }
  // Without the right to write here, the fixture could not remove the folder's contents.
  fs::permissions(Folder(), fs::perms::owner_all);
  EXPECT_EQ(Stored(), Old);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"settings.reg"});
}

// A failure that no right lets root past.
TEST_F(SettingsFileTest, AFileWhereTheFolderShouldBeFailsTheSaveAndSaysWhy) {
  // A plain file takes the folder's path, so any path below it fails with ENOTDIR, which arrives
  // as ErrorPathNotFound.
  std::ofstream(Folder()) << "not a folder";
  const auto Target = Registry();
  TStandardError Error;
  EXPECT_EQ(Save(*Target, {{"Left", {RegDword, Dword(2)}}}), ErrorPathNotFound);
  EXPECT_EQ(Error.Said(), "quiletta: the settings could not be saved in " + File().string() +
                              ": Not a directory\n");
  // The file in the way was neither removed nor replaced.
  EXPECT_TRUE(fs::is_regular_file(Folder()));
}

TEST_F(SettingsFileTest, AFailedWriteLeavesTheOldFileWholeAndIsNotRead) {
  const std::string Old = std::string(Head) + "\"Left\"=dword:00000001\n";
  Store(Old);
  const auto Target = Registry();
  TStandardError Error;
  const std::int32_t Result = SaveOnAFullDisk(*Target, {{"Left", {RegDword, Dword(2)}}});
  // Taken before the checks, so that the standard error is back in place when they report.
  const std::string Said = Error.Said();

  EXPECT_EQ(Result, ErrorDiskFull);
  EXPECT_EQ(Said, "quiletta: the settings could not be saved in " + File().string() +
                      ": File too large\n");
  EXPECT_EQ(Stored(), Old);
  // The partly written new file is gone as well.
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"settings.reg"});
  // The next open reads what the file holds, not what failed to reach it.
  TRegKey Handle{};
  ASSERT_EQ(Target->RegOpenKeyExA(Key, KeyAllAccess, Handle), ErrorSuccess);
  EXPECT_EQ(Target->Value(Key, "Left"), (TStoredValue{RegDword, Dword(1)}));
  Target->RegCloseKey(Handle);
}

TEST_F(SettingsFileTest, AFailedSaveReadsTheFileAgainAtTheNextOpen) {
  Store(std::string(Head) + "\"Left\"=dword:00000001\n");
  const auto Target = Registry();
  // Only keeps the expected message out of the test's output; its destructor restores the standard
  // error.
  const TStandardError Error;
  ASSERT_EQ(SaveOnAFullDisk(*Target, {{"Left", {RegDword, Dword(2)}}}), ErrorDiskFull);
  // Meanwhile another copy of the program saved its settings.
  Store(std::string(Head) + "\"Left\"=dword:00000003\n");
  TRegKey Handle{};
  ASSERT_EQ(Target->RegOpenKeyExA(Key, KeyAllAccess, Handle), ErrorSuccess);
  // 3 can come only from the file: 1 would be the value loaded at first, and 2 the one whose save
  // failed.
  EXPECT_EQ(Target->Value(Key, "Left"), (TStoredValue{RegDword, Dword(3)}));
  Target->RegCloseKey(Handle);
}

TEST_F(SettingsFileTest, AFileItMayNotReadKeepsTheKeyShut) {
  Store(std::string(Head) + "\"Left\"=dword:00000001\n");
  fs::permissions(File(), fs::perms::none);
  // Declared before the service and so destroyed after it, yet before the fixture removes the
  // folder with the original rights.
  const TWithoutRootsRights Unprivileged;
  const auto Target = Registry();
  TRegKey Handle{};
  EXPECT_EQ(Target->RegOpenKeyExA(Key, KeyAllAccess, Handle), ErrorAccessDenied);
  // A refused open must not leave a handle counted as open.
  EXPECT_EQ(Target->OpenHandles(), 0u);
}

// Make puts something unreadable at the path it is given, and Why is the reason expected in the
// message.
struct TUnreadable {
  const char* Case;
  std::function<void(const fs::path& File)> Make;
  const char* Why;
};

void PrintTo(const TUnreadable& Unreadable, std::ostream* Out) {
  *Out << Unreadable.Case;
}

class SettingsFileUnreadable : public SettingsFileTest,
                               public ::testing::WithParamInterface<TUnreadable> {};

TEST_P(SettingsFileUnreadable, IsAKeyWithoutValuesAndIsKeptAsideByTheSave) {
  fs::create_directories(Folder());
  GetParam().Make(File());
  // Looks at the entry itself and does not follow a symlink, so the later comparison shows that
  // the link was set aside, not its target.
  const auto Kind = fs::symlink_status(File()).type();
  const auto Size = Kind == fs::file_type::regular ? fs::file_size(File()) : 0;
  // An older one kept aside gives way.
  std::ofstream(Folder() / "settings.reg.unreadable") << "older";
  ::alarm(10); // a read that blocks ends the test here
  // Opening a fifo for reading normally waits for a writer, and there is none here, hence the
  // alarm. It stays set through both saves. Reading alone gives an empty key and moves nothing.
  EXPECT_EQ(Load(), std::vector<TNamedValue>{});

  TStandardError Error;
  const auto Target = Registry();
  // The first save moves the unreadable entry aside and writes a proper file. The second finds
  // that file in order, so the message appears once.
  EXPECT_EQ(Save(*Target, {{"Left", {RegDword, Dword(1)}}}), ErrorSuccess);
  EXPECT_EQ(Save(*Target, {{"Left", {RegDword, Dword(2)}}}), ErrorSuccess);
  ::alarm(0);
  EXPECT_EQ(Error.Said(),
            "quiletta: " + File().string() + " could not be read (" + GetParam().Why +
                "): kept as " + File().string() + ".unreadable\n"); // once
  EXPECT_EQ(Stored(), std::string(Head) + "\"Left\"=dword:00000002\n");
  const fs::path Kept = Folder() / "settings.reg.unreadable";
  EXPECT_EQ(fs::symlink_status(Kept).type(), Kind);
  // The size shows that the older file of that name was replaced by the one set aside, whole and
  // not cut short.
  if (Kind == fs::file_type::regular) {
    EXPECT_EQ(fs::file_size(Kept), Size);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFileUnreadable,
    ::testing::Values(
        TUnreadable{"Folder", [](const fs::path& File) { fs::create_directory(File); },
                    "not a regular file"},
        TUnreadable{"Fifo", [](const fs::path& File) { ::mkfifo(File.c_str(), 0600); },
                    "not a regular file"},
        TUnreadable{"SymlinkToAFifo",
                    [](const fs::path& File) {
                      ::mkfifo((File.string() + ".fifo").c_str(), 0600);
                      // A relative target is resolved from the link's own folder, so the bare file
                      // name is enough.
                      fs::create_symlink(File.filename().string() + ".fifo", File);
                    },
                    "not a regular file"},
        TUnreadable{"LargerThanAMebibyte",
                    [](const fs::path& File) {
                      // The content is well formed, the long line being a comment. Its 1,048,576 x
                      // alone make up 1 MiB, so the header and the value push the file over the
                      // limit.
                      std::ofstream(File, std::ios::binary)
                          << Head << "\"Left\"=dword:00000001\n;" << std::string(1 << 20, 'x');
                    },
                    "larger than 1 MiB"},
        TUnreadable{"Utf16WithoutItsMark",
                    [](const fs::path& File) {
                      // Cuts the two bytes of the mark, leaving text with a zero in every ASCII
                      // character's pair and nothing to tell its byte order.
                      std::ofstream(File, std::ios::binary) << Utf16(WindowsExport, true).substr(2);
                    },
                    "in no known encoding"},
        TUnreadable{"Utf16OfAnOddLength",
                    [](const fs::path& File) {
                      // The mark is there, but the extra byte leaves half a unit at the end, and
                      // the whole file is refused, not just its last character.
                      std::ofstream(File, std::ios::binary) << Utf16(WindowsExport, false) << 'x';
                    },
                    "in no known encoding"}));

TEST_F(SettingsFileTest, ASymlinkToAFileIsRead) {
  fs::create_directories(Folder());
  std::ofstream(Folder() / "elsewhere.reg", std::ios::binary)
      << Head << "\"Left\"=dword:00000001\n";
  // What the link leads to decides: a regular file is read through it, while the link to a fifo
  // above is refused.
  fs::create_symlink("elsewhere.reg", File());
  EXPECT_EQ(Load(), (std::vector<TNamedValue>{{"Left", {RegDword, Dword(1)}}}));
}

} // namespace

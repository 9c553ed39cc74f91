// The settings in the registry: what a start reads from what is stored, and what a close
// writes back.

#include "ProgramFixture.h"
#include "platform/WindowsValues.h"
#include "toolkit/Convert.h"
#include "toolkit/Exception.h"

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

using namespace WinValues;

// Each test fills a simulated registry key with typed bytes, starts the program, and compares the
// window's place, the display and the form's fields with what was stored; the save tests then
// close the window and look at the key and the journal. Load and save both go through Left, Top,
// Time and ClosePromt in that order and stop at the first value that fails, so what came before it
// stays applied or written and what follows keeps its old state. Stored values and forced failures
// must therefore be in place before Start, and changes to the form between Start and Close.
constexpr const char* Key = "Software\\Quiletta";

// A value as stored: a 32-bit integer, a string with its zero, or any type and bytes.
struct TStored {
  // The registry type code is kept apart from the bytes, so a case can pair a type with data that
  // does not fit it, such as a RegDword of eight bytes.
  std::uint32_t Type;
  std::vector<std::uint8_t> Data;
  // The integer's bytes are copied in the machine's own order, so on a little-endian machine 10
  // becomes 0A 00 00 00. A negative number keeps its two's complement bits.
  static TStored Dword(std::int32_t Value) {
    std::vector<std::uint8_t> Data(4);
    std::memcpy(Data.data(), &Value, 4);
    return {RegDword, Data};
  }
  // The closing zero is part of the data: "02:30" gives six bytes and an empty text gives one.
  // Cases that need a string without its zero, or with one in the middle, fill TStored directly.
  static TStored String(std::string_view Text, std::uint32_t Type = RegSz) {
    std::vector<std::uint8_t> Data(Text.begin(), Text.end());
    Data.push_back(0);
    return {Type, Data};
  }
};

class SettingsTest : public ProgramTest {
 protected:
  TSimSettingsStore& Store() { return Sim.RegistrySim(); }
  TEmulatedRegistry& Registry() { return Sim.Registry(); }
  // Puts the value straight into the simulated store, past the program's own registry calls, so it
  // leaves no "registry:" line in the journal. Tests that count those lines see the program's
  // writes alone.
  void Store(const char* Name, const TStored& Value) {
    Store().SetValue(Name, Value.Type, Value.Data);
  }
  // Time ends at its first zero, since it passes through a string view made from a plain C string.
  // The value names must match the program's letter for letter, or a value would count as missing.
  void StoreAll(std::int32_t Left, std::int32_t Top, const char* Time, std::int32_t Prompt) {
    Store("Left", TStored::Dword(Left));
    Store("Top", TStored::Dword(Top));
    Store("Time", TStored::String(Time));
    Store("ClosePromt", TStored::Dword(Prompt));
  }
  // The request goes through the window system rather than straight to the form. Wait(0) then
  // gives the program its turn without moving the clock on, so the save is over before a test
  // looks at the store.
  void Close() {
    Windows().RequestClose(FTimer->Handle());
    Wait(0);
  }
  std::optional<TStoredValue> Saved(const char* Name) { return Store().Value(Name); }
  // Returns the raw bytes, closing zero included, so an expected text has to carry that zero too.
  // A value that is not there reads as "missing", which has no zero at its end and so cannot be
  // mistaken for a stored string.
  std::string SavedString(const char* Name) {
    const auto Value = Saved(Name);
    return Value ? std::string(Value->Data.begin(), Value->Data.end()) : "missing";
  }
  // Where the window stands when no place is loaded. Left and Top are applied one by one, so a
  // case may mix them: a stored Left of 10 with no Top gives {10, 288}.
  static constexpr TPoint Centred{378, 288};
  // The window's place in pixels. FTimer->Position() is something else: the form's placement mode,
  // which the save tests use to tell a failed save from a complete one.
  TPoint Position() const { return {FTimer->Left(), FTimer->Top()}; }
};

// What one start reads from stored values, and which of them keep their defaults.
struct TLoadCase {
  // This also becomes the last part of the test's name, so it must be unique among the cases and
  // hold only letters, digits or underscores.
  const char* Name;
  // A value left out of the list is missing from the key, which ends the load at that point just
  // as a value of the wrong type does.
  std::vector<std::pair<const char*, TStored>> Stored;
  TPoint Position;
  // This can differ from Hours and Minutes: the labels change only once both numbers have
  // converted. With "05" stored, FHours is 5 while the display still says 00:01.
  const char* Shown; // hours and minutes on the display
  std::int32_t Hours, Minutes;
  // The text is taken over before it is converted, so it holds "05:3a" even though the minutes in
  // it fail.
  const char* TimeText; // FTimeText after the start
  bool ClosePrompt;
};

// GoogleTest finds this by its argument's type and uses it in failure messages; without it a case
// would be printed as raw bytes.
void PrintTo(const TLoadCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class LoadTest : public SettingsTest, public ::testing::WithParamInterface<TLoadCase> {};

TEST_P(LoadTest, ReadsAsFarAsItCan) {
  const TLoadCase& Case = GetParam();
  // The key is created even for a case that stores nothing, so that NothingStored tests an empty
  // key and not a missing one.
  Store().Create();
  for (const auto& [Name, Value] : Case.Stored)
    Store(Name, Value);
  Start();
  EXPECT_EQ(Position(), Case.Position);
  EXPECT_EQ(HoursAndMinutes(), Case.Shown);
  EXPECT_EQ(FTimer->FHours, Case.Hours);
  EXPECT_EQ(FTimer->FMinutes, Case.Minutes);
  // The stored time has no seconds, so they are zero in every case, including those where the load
  // stops early.
  EXPECT_EQ(FTimer->FSeconds, 0);
  EXPECT_EQ(FTimer->FTimeText, Case.TimeText);
  EXPECT_EQ(FTimer->FClosePrompt, Case.ClosePrompt);
  EXPECT_FALSE(FTimer->Timer1->Enabled()); // whatever was stored, the program starts stopped
  // The key must be closed on every way out of the load, also when a value in the middle ends it.
  EXPECT_EQ(Registry().OpenHandles(), 0u);
  // A value that cannot be read or converted ends the load silently; the user is not told.
  EXPECT_TRUE(Windows().MessageBoxes().empty());
}

const auto Dword = TStored::Dword;
// A lambda is needed here because a pointer to TStored::String would lose the default for its
// second parameter, and each call would have to name the type.
const auto String = [](std::string_view Text) { return TStored::String(Text); };

// The first cases break one value at a time, to show what is kept before it and what is lost after
// it. The later ones test the reading itself. Hours are the first two characters of the time and
// minutes the fourth and fifth, whatever stands between: "12x45" gives 12 and 45, and " 7:$A"
// gives 7 and 10. The bytes 03:4, zero, 9 end at the zero, so the minutes are 4. An integer counts
// only with type RegDword and four bytes, and any non-zero prompt counts as true.
INSTANTIATE_TEST_SUITE_P(
    Stored, LoadTest,
    ::testing::Values(
        TLoadCase{.Name = "Everything",
                  .Stored = {{"Left", Dword(10)},
                             {"Top", Dword(20)},
                             {"Time", String("02:30")},
                             {"ClosePromt", Dword(0)}},
                  .Position = {10, 20},
                  .Shown = "02:30",
                  .Hours = 2,
                  .Minutes = 30,
                  .TimeText = "02:30",
                  .ClosePrompt = false},
        TLoadCase{.Name = "NothingStored",
                  .Stored = {},
                  .Position = {378, 288},
                  .Shown = "00:01",
                  .Hours = 0,
                  .Minutes = 1,
                  .TimeText = "",
                  .ClosePrompt = true},
        TLoadCase{.Name = "LeftNotAnInteger",
                  .Stored = {{"Left", String("10")},
                             {"Top", Dword(20)},
                             {"Time", String("02:30")},
                             {"ClosePromt", Dword(0)}},
                  .Position = {378, 288},
                  .Shown = "00:01",
                  .Hours = 0,
                  .Minutes = 1,
                  .TimeText = "",
                  .ClosePrompt = true},
        TLoadCase{
            .Name = "TopMissing",
            .Stored = {{"Left", Dword(10)}, {"Time", String("02:30")}, {"ClosePromt", Dword(0)}},
            .Position = {10, 288},
            .Shown = "00:01",
            .Hours = 0,
            .Minutes = 1,
            .TimeText = "",
            .ClosePrompt = true},
        TLoadCase{.Name = "TimeNotAString",
                  .Stored = {{"Left", Dword(10)},
                             {"Top", Dword(20)},
                             {"Time", Dword(230)},
                             {"ClosePromt", Dword(0)}},
                  .Position = {10, 20},
                  .Shown = "00:01",
                  .Hours = 0,
                  .Minutes = 1,
                  .TimeText = "",
                  .ClosePrompt = true},
        // An empty time stops at the hours: the close prompt is not read.
        TLoadCase{.Name = "TimeEmpty",
                  .Stored = {{"Left", Dword(10)},
                             {"Top", Dword(20)},
                             {"Time", String("")},
                             {"ClosePromt", Dword(0)}},
                  .Position = {10, 20},
                  .Shown = "00:01",
                  .Hours = 0,
                  .Minutes = 1,
                  .TimeText = "",
                  .ClosePrompt = true},
        TLoadCase{.Name = "TimeMissing",
                  .Stored = {{"Left", Dword(10)}, {"Top", Dword(20)}, {"ClosePromt", Dword(0)}},
                  .Position = {10, 20},
                  .Shown = "00:01",
                  .Hours = 0,
                  .Minutes = 1,
                  .TimeText = "",
                  .ClosePrompt = true},
        // The hours convert, the minutes do not: the labels keep their first texts.
        TLoadCase{.Name = "OnlyHours",
                  .Stored = {{"Left", Dword(10)},
                             {"Top", Dword(20)},
                             {"Time", String("05")},
                             {"ClosePromt", Dword(0)}},
                  .Position = {10, 20},
                  .Shown = "00:01",
                  .Hours = 5,
                  .Minutes = 1,
                  .TimeText = "05",
                  .ClosePrompt = true},
        TLoadCase{.Name = "MinutesNotANumber",
                  .Stored = {{"Left", Dword(10)},
                             {"Top", Dword(20)},
                             {"Time", String("05:3a")},
                             {"ClosePromt", Dword(0)}},
                  .Position = {10, 20},
                  .Shown = "00:01",
                  .Hours = 5,
                  .Minutes = 1,
                  .TimeText = "05:3a",
                  .ClosePrompt = true},
        TLoadCase{.Name = "PromptNotAnInteger",
                  .Stored = {{"Left", Dword(10)},
                             {"Top", Dword(20)},
                             {"Time", String("02:30")},
                             {"ClosePromt", String("0")}},
                  .Position = {10, 20},
                  .Shown = "02:30",
                  .Hours = 2,
                  .Minutes = 30,
                  .TimeText = "02:30",
                  .ClosePrompt = true},
        TLoadCase{.Name = "AnySeparator",
                  .Stored = {{"Left", Dword(1)},
                             {"Top", Dword(2)},
                             {"Time", String("12x45")},
                             {"ClosePromt", Dword(1)}},
                  .Position = {1, 2},
                  .Shown = "12:45",
                  .Hours = 12,
                  .Minutes = 45,
                  .TimeText = "12x45",
                  .ClosePrompt = true},
        // Out of range and signed, shown as they are; off the screen, applied as it is.
        TLoadCase{.Name = "OutOfRange",
                  .Stored = {{"Left", Dword(-5000)},
                             {"Top", Dword(99999)},
                             {"Time", String("-5:99")},
                             {"ClosePromt", Dword(7)}},
                  .Position = {-5000, 32767}, // the nearest place that a window can hold
                  .Shown = "-05:99",
                  .Hours = -5,
                  .Minutes = 99,
                  .TimeText = "-5:99",
                  .ClosePrompt = true},
        // The ends of the 32-bit range: the window goes as far as a window's place reaches.
        TLoadCase{.Name = "ExtremePosition",
                  .Stored = {{"Left", Dword(2147483639)},
                             {"Top", Dword(-2147483647 - 1)},
                             {"Time", String("00:01")},
                             {"ClosePromt", Dword(1)}},
                  .Position = {32767, -32768},
                  .Shown = "00:01",
                  .Hours = 0,
                  .Minutes = 1,
                  .TimeText = "00:01",
                  .ClosePrompt = true},
        TLoadCase{.Name = "BlanksAndHexadecimal",
                  .Stored = {{"Left", Dword(0)},
                             {"Top", Dword(0)},
                             {"Time", String(" 7:$A")},
                             {"ClosePromt", Dword(0)}},
                  .Position = {0, 0},
                  .Shown = "07:10",
                  .Hours = 7,
                  .Minutes = 10,
                  .TimeText = " 7:$A",
                  .ClosePrompt = false},
        TLoadCase{.Name = "ExpandableStringWithoutItsZero",
                  .Stored = {{"Left", Dword(0)},
                             {"Top", Dword(0)},
                             {"Time", TStored{RegExpandSz, {'0', '3', ':', '1', '5'}}},
                             {"ClosePromt", Dword(0)}},
                  .Position = {0, 0},
                  .Shown = "03:15",
                  .Hours = 3,
                  .Minutes = 15,
                  .TimeText = "03:15",
                  .ClosePrompt = false},
        TLoadCase{.Name = "ATimeUpToItsFirstZero",
                  .Stored = {{"Left", Dword(0)},
                             {"Top", Dword(0)},
                             {"Time", TStored{RegSz, {'0', '3', ':', '4', 0, '9', 0}}},
                             {"ClosePromt", Dword(0)}},
                  .Position = {0, 0},
                  .Shown = "03:04",
                  .Hours = 3,
                  .Minutes = 4,
                  .TimeText = "03:4",
                  .ClosePrompt = false},
        TLoadCase{.Name = "IntegerOfTheWrongSize",
                  .Stored = {{"Left", TStored{RegDword, {1, 0, 0, 0, 0, 0, 0, 0}}}},
                  .Position = {378, 288},
                  .Shown = "00:01",
                  .Hours = 0,
                  .Minutes = 1,
                  .TimeText = "",
                  .ClosePrompt = true},
        TLoadCase{.Name = "BigEndianInteger",
                  .Stored = {{"Left", TStored{RegDwordBigEndian, {0, 0, 0, 1}}}},
                  .Position = {378, 288},
                  .Shown = "00:01",
                  .Hours = 0,
                  .Minutes = 1,
                  .TimeText = "",
                  .ClosePrompt = true}),
    [](const ::testing::TestParamInfo<TLoadCase>& Info) { return Info.param.Name; });

TEST_F(SettingsTest, WithoutTheKeyNothingIsReadOrWritten) {
  Start();
  EXPECT_EQ(Position(), Centred);
  EXPECT_EQ(Shown(), "00:01:00");
  EXPECT_TRUE(FTimer->FClosePrompt);
  Close();
  // The save must not create the key: a missing key stays missing after a start and a close.
  EXPECT_FALSE(Store().Exists());
  EXPECT_EQ(FTimer->Position(), TPosition::DesktopCenter); // the failed save's only mark
}

// The load stops at the missing Left, so the form still has its defaults when it closes. FTimeText
// is then empty although the display says 00:01, and the empty text is what gets stored.
TEST_F(SettingsTest, AnEmptyKeyGetsAllFourValuesAtTheClose) {
  Store().Create();
  Start();
  Close();
  EXPECT_EQ(SavedInteger("Left"), 378);
  EXPECT_EQ(SavedInteger("Top"), 288);
  EXPECT_EQ(SavedString("Time"), std::string(1, '\0')); // the empty text, with its zero
  EXPECT_EQ(Saved("Time")->Type, RegSz);
  EXPECT_EQ(SavedInteger("ClosePromt"), 1);
  EXPECT_EQ(Store().Values().size(), 4u);
  // The order matters as well as the content: a write that fails leaves the values before it
  // changed and those after it untouched.
  const std::vector<std::string> Writes = {
      "registry: Software\\Quiletta\\Left := REG_DWORD 378",
      "registry: Software\\Quiletta\\Top := REG_DWORD 288",
      R"(registry: Software\Quiletta\Time := REG_SZ "")",
      "registry: Software\\Quiletta\\ClosePromt := REG_DWORD 1",
  };
  EXPECT_EQ(JournalOf({"registry:"}), Writes);
  EXPECT_EQ(Registry().OpenHandles(), 0u);
  // After a complete save the placement mode is still Designed; a save that fails leaves
  // DesktopCenter.
  EXPECT_EQ(FTimer->Position(), TPosition::Designed);
}

TEST_F(SettingsTest, TheCloseStoresWhereTheWindowIsAndTheLastSetTime) {
  StoreAll(100, 50, "01:30", 7); // any non-zero prompt asks, and is written back as 1
  Start();
  FTimer->SetBounds(-40, 700, FTimer->Width(), FTimer->Height());
  // The saved time comes from this text alone, so it is set to differ from both the loaded "01:30"
  // and the changed hours.
  FTimer->FTimeText = "04:25";
  FTimer->FHours = 3; // the time left is not what is stored
  Close();
  EXPECT_EQ(SavedInteger("Left"), -40);
  EXPECT_EQ(SavedInteger("Top"), 700);
  // The length is given because a string built from a plain literal would end before the zero.
  // Five characters and the zero make 6.
  EXPECT_EQ(SavedString("Time"), std::string("04:25\0", 6));
  EXPECT_EQ(SavedInteger("ClosePromt"), 1);
}

// The window's coordinates stop at the ends of the signed 16-bit range, and the save reads them
// back from the window. The stored 100000 is thus replaced by 32767, and -100000 by -32768.
TEST_F(SettingsTest, APlaceBeyondWhatAWindowHoldsIsSavedAsTheNearestOne) {
  StoreAll(100000, -100000, "00:01", 1);
  Start();
  Close();
  EXPECT_EQ(SavedInteger("Left"), 32767);
  EXPECT_EQ(SavedInteger("Top"), -32768);
}

// Only the first five characters set the time, but FTimeText keeps the whole text and the save
// writes it out again. The 21 characters and their zero make the 22 bytes.
TEST_F(SettingsTest, ALoadedTimeIsWrittenBackAsItWas) {
  StoreAll(0, 0, "01:30 and a long tail", 0);
  Start();
  EXPECT_EQ(HoursAndMinutes(), "01:30");
  Close();
  EXPECT_EQ(SavedString("Time"), std::string("01:30 and a long tail\0", 22));
  EXPECT_EQ(SavedInteger("ClosePromt"), 0);
}

TEST_F(SettingsTest, AKeyThatMayOnlyBeReadIsNeitherReadNorWritten) {
  StoreAll(10, 20, "02:30", 0);
  // With the right to query values alone, the program's open fails already at the start, so even
  // the readable values are not loaded. The close fails too and leaves them as they were.
  Registry().SetAllowedAccess(Key, KeyQueryValue);
  Start();
  EXPECT_EQ(Position(), Centred);
  EXPECT_EQ(HoursAndMinutes(), "00:01");
  Close();
  EXPECT_EQ(SavedInteger("Left"), 10);
  EXPECT_EQ(SavedString("Time"), std::string("02:30\0", 6));
}

TEST_F(SettingsTest, AWriteThatFailsEndsTheSaveKeepingWhatWasWrittenBeforeIt) {
  StoreAll(100, 50, "01:30", 0);
  // Only changes to Time fail. The load just reads, so the failure first shows at the close.
  Store().FailChanges("Time", EACCES);
  Start();
  FTimer->SetBounds(10, 20, FTimer->Width(), FTimer->Height());
  FTimer->FTimeText = "04:25";
  // Set to the opposite of the stored 0, so that the 0 found afterwards proves the save never
  // reached ClosePromt.
  FTimer->FClosePrompt = true;
  Close();
  EXPECT_EQ(SavedInteger("Left"), 10);
  EXPECT_EQ(SavedInteger("Top"), 20);
  EXPECT_EQ(SavedString("Time"), std::string("01:30\0", 6));
  EXPECT_EQ(SavedInteger("ClosePromt"), 0);
  // These are the writes of Left and Top; the refused write of Time leaves no line.
  EXPECT_EQ(JournalOf({"registry:"}).size(), 2u);
  EXPECT_EQ(Registry().OpenHandles(), 0u);
  EXPECT_EQ(FTimer->Position(), TPosition::DesktopCenter);
}

TEST_F(SettingsTest, AHugeValueReadsSafely) {
  // 1 << 20 is 1048576 characters. The replacement swaps five for five, so the length stays the
  // same and the text begins "08:457".
  std::string Time(1 << 20, '7');
  Time.replace(0, 5, "08:45");
  StoreAll(0, 0, Time.c_str(), 0);
  Start();
  EXPECT_EQ(HoursAndMinutes(), "08:45");
  // The whole text arrives, not a part cut to some buffer's size, and its closing zero is not
  // counted.
  EXPECT_EQ(FTimer->FTimeText.size(), Time.size());
}

// The load relies on these rules: the exception for a text such as "3a" is what ends it at bad
// minutes.
TEST(StrToIntTest, TakesBlanksASignAndDecimalOrHexadecimalDigits) {
  // A leading zero does not mean octal, and "$", "x" and "0x" all introduce hexadecimal.
  // Hexadecimal digits may fill all 32 bits, so "$FFFFFFFF" is -1, while a decimal number must fit
  // the signed range. The smallest value is written as a subtraction because 2147483648 by itself
  // does not fit an int.
  const std::pair<const char*, std::int32_t> Numbers[] = {
      {"0", 0},
      {"07", 7},
      {" 7", 7},
      {"-5", -5},
      {"+5", 5},
      {"$A", 10},
      {"x1f", 31},
      {"0x10", 16},
      {"-$1", -1},
      {"$FFFFFFFF", -1},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
  };
  for (const auto& [Text, Value] : Numbers)
    EXPECT_EQ(StrToInt(Text), Value) << Text;
  // Blanks may lead but not follow, and a tab is not a blank. A sign or prefix needs digits after
  // it, "a3" lacks the prefix that would make it hexadecimal, and the two long numbers are each
  // one past the largest that is accepted.
  for (const char* Text : {"", " ", "-", "+", "$", "x", "0x", "5 ", "1:", "3a", "a3", "--1",
                           "2147483648", "$100000000", "\t5"})
    EXPECT_THROW(StrToInt(Text), EConvertError) << '"' << Text << '"';
}

} // namespace

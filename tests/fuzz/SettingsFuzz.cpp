// Fills the simulated settings key with whatever an input says (any names, types and bytes,
// values up to a megabyte, the key there or not, writable or not), runs the program's settings
// load and save on it and checks which steps of the load took effect, and what the save wrote.

#include "app/Forms.h"
#include "app/Quiletta.h"
#include "countdown/TwoDigits.h"
#include "mainwindow/MainWindow.h"
#include "platform/WindowsValues.h"
#include "platform/emulation/EmulatedRegistry.h"
#include "platform/sim/SimPlatform.h"
#include "toolkit/Application.h"
#include "toolkit/Convert.h"
#include "toolkit/Exception.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace WinValues;

constexpr const char* Key = "Software\\Quiletta";

// The bytes of an input, read front to back; past the end they read as zero.
class TInput {
 public:
  explicit TInput(std::span<const std::uint8_t> Bytes) : FBytes(Bytes) {}
  bool Done() const { return FAt >= FBytes.size(); }
  std::uint8_t Byte() { return Done() ? 0 : FBytes[FAt++]; }
  std::vector<std::uint8_t> Bytes(std::size_t Count) {
    std::vector<std::uint8_t> Taken;
    while (Taken.size() < Count && !Done())
      Taken.push_back(Byte());
    return Taken;
  }
  // A value's data: a length byte and that many bytes; or, for the length 255, a few bytes and
  // then a fill byte repeated up to a size byte's 4 KiB to 1 MiB, so that short inputs reach
  // long values.
  std::vector<std::uint8_t> Value() {
    const std::uint8_t Length = Byte();
    if (Length < 255)
      return Bytes(Length);
    std::vector<std::uint8_t> Data = Bytes(Byte() % 16);
    const std::size_t Size = (std::size_t{Byte()} + 1) << 12;
    Data.resize(std::max(Size, Data.size()), Byte());
    return Data;
  }

 private:
  std::span<const std::uint8_t> FBytes;
  std::size_t FAt = 0;
};

// The program, made once and reused: each input resets what a start would have set.
struct TProgram {
  TSimPlatform Sim;
  TPlatformInstallation Installed{Sim};
  TApplication App;
  TRect Centred; // where the window stands before the load
  TProgram() {
    StartQuiletta();
    Centred = FTimer->BoundsRect();
  }
};

void Check(bool Holds, const char* What) {
  if (Holds)
    return;
  std::fprintf(stderr, "settings fuzz: unexpected %s\n", What);
  std::abort();
}

// A stored value as the load takes it, or nothing where that step fails.
std::optional<std::int32_t> AsInteger(const std::optional<TStoredValue>& Value) {
  if (!Value || Value->Type != RegDword || Value->Data.size() != 4)
    return std::nullopt;
  std::int32_t Number;
  std::memcpy(&Number, Value->Data.data(), 4);
  return Number;
}

std::string UpToZero(const TStoredValue& Value) {
  const auto End = std::find(Value.Data.begin(), Value.Data.end(), 0);
  return std::string(Value.Data.begin(), End);
}

std::optional<std::string> AsText(const std::optional<TStoredValue>& Value) {
  if (!Value || Value->Data.empty())
    return std::string();
  if (Value->Type != RegSz && Value->Type != RegExpandSz)
    return std::nullopt;
  return UpToZero(*Value);
}

std::optional<std::int32_t> AsNumber(const std::string& Text, std::size_t First) {
  try {
    return StrToInt(First < Text.size() ? Text.substr(First, 2) : std::string());
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

// What the load takes from the key: each step only when every step before it took effect. A
// field left empty keeps its default.
struct TLoaded {
  std::optional<std::int32_t> Left, Top;
  std::optional<std::string> TimeText;
  std::optional<std::int32_t> Hours, Minutes; // the minutes with the labels
  std::optional<bool> ClosePrompt;
};

// The value that the registry finds for `Name` among those kept: of the names that fold alike,
// the last one kept.
std::optional<TStoredValue> Found(const TSimSettingsStore& Store, std::string_view Name) {
  std::optional<TStoredValue> Last;
  for (const auto& [Kept, Value] : Store.Values())
    if (TEmulatedRegistry::Folded(Kept) == TEmulatedRegistry::Folded(Name))
      Last = Value;
  return Last;
}

TLoaded Expected(const TSimSettingsStore& Store, bool Opens) {
  TLoaded Loaded;
  if (!Opens || !(Loaded.Left = AsInteger(Found(Store, "Left"))) ||
      !(Loaded.Top = AsInteger(Found(Store, "Top"))) ||
      !(Loaded.TimeText = AsText(Found(Store, "Time"))) ||
      !(Loaded.Hours = AsNumber(*Loaded.TimeText, 0)) ||
      !(Loaded.Minutes = AsNumber(*Loaded.TimeText, 3)))
    return Loaded;
  if (const auto Prompt = AsInteger(Found(Store, "ClosePromt")))
    Loaded.ClosePrompt = *Prompt != 0;
  return Loaded;
}

// A window's edge set to `Wanted`: as wanted, or where the window system keeps positions within
// 16 bits, the nearest end of that range.
bool HeldAt(std::int32_t Edge, std::int32_t Wanted) {
  return Edge == Wanted || Edge == std::clamp(Wanted, -32768, 32767);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static TProgram* Program = new TProgram; // lives as long as the process
  TEmulatedRegistry& Registry = Program->Sim.Registry();
  TSimSettingsStore& Store = Program->Sim.RegistrySim();
  TInput Input({Data, Size});

  // Nothing of one input stays for the next (what stays would look like a leak to the fuzzer).
  Registry.Clear();
  Store.Clear();
  Program->Sim.Journal().Clear();
  const std::uint8_t Flags = Input.Byte();
  const bool KeyThere = (Flags & 1) == 0;
  const bool Writable = (Flags & 2) == 0;
  if (KeyThere) {
    Store.Create();
    static const std::uint32_t Types[] = {RegDword, RegSz,      RegExpandSz, RegBinary,
                                          RegQword, RegMultiSz, RegNone,     RegDwordBigEndian};
    static const char* const Names[] = {"Left", "Top", "Time", "ClosePromt", "TIME", "left"};
    while (!Input.Done()) {
      const std::uint8_t Which = Input.Byte();
      std::string Name = Which % 8 < 6 ? Names[Which % 8] : "";
      if (Which % 8 >= 6)
        for (const std::uint8_t Letter : Input.Bytes(Input.Byte() % 8))
          Name += static_cast<char>(Letter);
      const std::uint8_t Kind = Input.Byte();
      const std::uint32_t Type = Kind < 200 ? Types[Kind % 8] : Kind;
      Store.SetValue(Name, Type, Input.Value());
    }
    if (!Writable)
      Registry.SetAllowedAccess(Key, KeyQueryValue);
  }

  TFTimer& Form = *FTimer;
  const TRect& Centred = Program->Centred;
  Form.SetBounds(Centred.Left, Centred.Top, Centred.Width(), Centred.Height());
  Form.FClosePrompt = true;
  Form.FHours = 0;
  Form.FMinutes = 1;
  Form.FTimeText.clear();
  Form.lbHour->SetCaption("00");
  Form.lbMin->SetCaption("01");
  const TLoaded Loaded = Expected(Store, KeyThere && Writable);

  Form.LoadSettings();
  Check(Registry.OpenHandles() == 0, "key left open by the load");
  Check(HeldAt(Form.Left(), Loaded.Left.value_or(Centred.Left)), "left edge after the load");
  Check(HeldAt(Form.Top(), Loaded.Top.value_or(Centred.Top)), "top edge after the load");
  Check(Form.FTimeText == Loaded.TimeText.value_or(""), "last set time after the load");
  Check(Form.FHours == Loaded.Hours.value_or(0), "hours after the load");
  Check(Form.FMinutes == Loaded.Minutes.value_or(1), "minutes after the load");
  Check(Form.lbHour->Caption() == (Loaded.Minutes ? TwoDigits(*Loaded.Hours) : "00"),
        "hours label after the load");
  Check(Form.lbMin->Caption() == (Loaded.Minutes ? TwoDigits(*Loaded.Minutes) : "01"),
        "minutes label after the load");
  Check(Form.FClosePrompt == Loaded.ClosePrompt.value_or(true), "close prompt after the load");

  Form.SaveSettings();
  Check(Registry.OpenHandles() == 0, "key left open by the save");
  if (KeyThere && Writable) {
    const auto SavedTime = Found(Store, "Time");
    Check(AsInteger(Found(Store, "Left")) == Form.Left(), "saved left edge");
    Check(AsInteger(Found(Store, "Top")) == Form.Top(), "saved top edge");
    Check(SavedTime && SavedTime->Type == RegSz && !SavedTime->Data.empty() &&
              SavedTime->Data.back() == 0 && UpToZero(*SavedTime) == Form.FTimeText,
          "saved time: not the last set time with its zero");
    Check(AsInteger(Found(Store, "ClosePromt")) == (Form.FClosePrompt ? 1 : 0),
          "saved close prompt: not 1 or 0 as the prompt is on or off");
  } else {
    for (const std::string& Entry : Program->Sim.Journal().Entries())
      Check(!Entry.starts_with("registry:"), "write to a key that cannot be opened for writing");
  }
  return 0;
}

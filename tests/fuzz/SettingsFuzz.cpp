// Fills the simulated settings key with whatever an input says (any names, types and bytes,
// the key there or not, writable or not), runs the program's settings load and save on it and
// checks what must hold whatever was stored.

#include "app/Forms.h"
#include "app/Quiletta.h"
#include "mainwindow/MainWindow.h"
#include "platform/WindowsValues.h"
#include "platform/sim/SimPlatform.h"
#include "toolkit/Application.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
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

 private:
  std::span<const std::uint8_t> FBytes;
  std::size_t FAt = 0;
};

// The program, made once and reused: each input resets what a start would have set.
struct TProgram {
  TSimPlatform Sim;
  TPlatformInstallation Installed{Sim};
  TApplication App;
  TProgram() { StartQuiletta(); }
};

void Fail(const char* What) {
  std::fprintf(stderr, "settings fuzz: %s\n", What);
  std::abort();
}

std::string Stored(const TSimRegValue& Value) {
  const auto End = std::find(Value.Data.begin(), Value.Data.end(), 0);
  return std::string(Value.Data.begin(), End);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static TProgram* Program = new TProgram; // lives as long as the process
  TSimRegistry& Registry = Program->Sim.RegistrySim();
  TInput Input({Data, Size});

  // Nothing of one input stays for the next (what stays would look like a leak to the fuzzer).
  Registry.Clear();
  Program->Sim.Journal().Clear();
  const std::uint8_t Flags = Input.Byte();
  const bool KeyThere = (Flags & 1) == 0;
  const bool Writable = (Flags & 2) == 0;
  if (KeyThere) {
    Registry.CreateKey(Key);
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
      std::size_t Length = Input.Byte();
      if (Length == 255)
        Length = std::size_t{Input.Byte()} << 12; // up to about a megabyte
      Registry.SetValue(Key, Name, Type, Input.Bytes(Length));
    }
    if (!Writable)
      Registry.SetAllowedAccess(Key, KeyQueryValue);
  }

  TFTimer& Form = *FTimer;
  Form.FClosePrompt = true;
  Form.FHours = 0;
  Form.FMinutes = 1;
  Form.FTimeText.clear();
  Form.lbHour->SetCaption("00");
  Form.lbMin->SetCaption("01");
  const auto Time = Registry.Value(Key, "Time");

  Form.LoadSettings();
  if (Registry.OpenHandles() != 0)
    Fail("the load left a key open");
  if (Form.FTimeText.find('\0') != std::string::npos)
    Fail("the loaded time holds a zero");
  if (!Form.FTimeText.empty() && (!Time || Stored(*Time) != Form.FTimeText))
    Fail("the loaded time is not the stored one up to its first zero");

  Form.SaveSettings();
  if (Registry.OpenHandles() != 0)
    Fail("the save left a key open");
  if (KeyThere && Writable) {
    const auto SavedTime = Registry.Value(Key, "Time");
    const auto Prompt = Registry.Value(Key, "ClosePromt");
    if (!SavedTime || SavedTime->Type != RegSz || SavedTime->Data.empty() ||
        SavedTime->Data.back() != 0 || Stored(*SavedTime) != Form.FTimeText)
      Fail("the saved time is not the last set time with its zero");
    if (!Prompt || Prompt->Type != RegDword || Prompt->Data.size() != 4 ||
        (Prompt->Data[0] > 1 || Prompt->Data[1] != 0 || Prompt->Data[2] != 0 ||
         Prompt->Data[3] != 0))
      Fail("the saved close prompt is not 0 or 1");
  } else if (KeyThere && Registry.Value(Key, "Time") != Time) {
    Fail("a key that may only be read was written");
  }
  return 0;
}

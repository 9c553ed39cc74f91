// The settings that persist in the current user's registry under "\Software\Quiletta": the
// window's position, the last set time and whether closing asks first. The key is opened, never
// made: without it nothing persists. Each step stops at its first failure, keeps what it did
// before it and shows nothing.

#include "countdown/TwoDigits.h"
#include "mainwindow/MainWindow.h"
#include "platform/WindowsValues.h"
#include "toolkit/Convert.h"
#include "toolkit/Registry.h"

#include <string_view>

namespace {

constexpr std::string_view SettingsKey = "\\Software\\Quiletta";

// `Count` characters from character `First`, counted from 1; fewer where the text ends.
std::string Copy(const std::string& Text, std::size_t First, std::size_t Count) {
  return First > Text.size() ? std::string() : Text.substr(First - 1, Count);
}

} // namespace

void TFTimer::LoadSettings() {
  TRegistry Registry(WinValues::KeyAllAccess); // its end closes the key in every case
  try {
    Registry.OpenKey(SettingsKey); // when it fails no key is open, and the first read fails
    SetLeft(Registry.ReadInteger("Left"));
    SetTop(Registry.ReadInteger("Top"));
    FTimeText = Registry.ReadString("Time");
    FHours = StrToInt(Copy(FTimeText, 1, 2));
    FMinutes = StrToInt(Copy(FTimeText, 4, 2)); // the separator is not looked at
    lbHour->SetCaption(TwoDigits(FHours));
    lbMin->SetCaption(TwoDigits(FMinutes));
    FClosePrompt = Registry.ReadInteger("ClosePromt") != 0;
  } catch (const std::exception&) {
    // What was not read keeps its default.
  }
}

void TFTimer::SaveSettings() {
  TRegistry Registry(WinValues::KeyAllAccess);
  try {
    Registry.OpenKey(SettingsKey);
    Registry.WriteInteger("Left", Left());
    Registry.WriteInteger("Top", Top());
    Registry.WriteString("Time", FTimeText);
    Registry.WriteInteger("ClosePromt", FClosePrompt ? 1 : 0);
  } catch (const std::exception&) {
    SetPosition(TPosition::DesktopCenter);
  }
}

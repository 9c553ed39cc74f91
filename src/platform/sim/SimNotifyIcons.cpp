#include "platform/sim/SimNotifyIcons.h"

#include "platform/MessageEncoder.h"
#include "platform/WindowsValues.h"

#include <cstring>

namespace {

using namespace WinValues;

std::string TipOf(const TNotifyIconData& Data) {
  return std::string(Data.szTip, strnlen(Data.szTip, sizeof Data.szTip));
}

} // namespace

std::optional<TSimTrayIcon> TSimNotifyIcons::Icon(TWindowHandle Window, std::uint32_t Id) const {
  const auto Found = FIcons.find({Window, Id});
  if (Found == FIcons.end())
    return std::nullopt;
  return Found->second;
}

bool TSimNotifyIcons::ShellNotifyIconA(std::uint32_t Message, const TNotifyIconData& Data) {
  const TKey Key{Data.hWnd, Data.uID};
  const bool Known = FIcons.contains(Key);
  // The first form of the record, as the program builds it; a shell takes no other size.
  bool Done =
      FShellRunning && Data.cbSize == sizeof(TNotifyIconData) && !FRefused.contains(Message);
  switch (Message) {
  case NimAdd:
    Done = Done && !Known;
    if (Done)
      FIcons[Key] = {Data.hIcon, TipOf(Data), Data.uCallbackMessage, {}};
    break;
  case NimModify:
    Done = Done && Known;
    if (Done) {
      TSimTrayIcon& Icon = FIcons[Key];
      if ((Data.uFlags & NifIcon) != 0)
        Icon.Icon = Data.hIcon;
      if ((Data.uFlags & NifTip) != 0)
        Icon.Tip = TipOf(Data);
      if ((Data.uFlags & NifMessage) != 0)
        Icon.CallbackMessage = Data.uCallbackMessage;
    }
    break;
  case NimDelete:
    Done = Done && Known;
    if (Done)
      FIcons.erase(Key);
    break;
  default:
    Done = false;
  }
  const char* Names[] = {"add", "modify", "delete"};
  FJournal.Add(std::string("tray: ") + (Message <= NimDelete ? Names[Message] : "unknown") +
               " id " + std::to_string(Data.uID) + " flags " + std::to_string(Data.uFlags) +
               " message " + std::to_string(Data.uCallbackMessage) + " icon " +
               FWindows.IconName(Data.hIcon) + " tip \"" + TipOf(Data) + "\"" +
               (Done ? "" : " refused"));
  return Done;
}

void TSimNotifyIcons::SetMenuText(const TNotifyIconData& Data, std::string_view Text) {
  const auto Found = FIcons.find({Data.hWnd, Data.uID});
  if (Found != FIcons.end())
    Found->second.MenuText = Text;
}

bool TSimNotifyIcons::IsShownInTray(const TNotifyIconData& Data) const {
  return FIcons.contains({Data.hWnd, Data.uID});
}

void TSimNotifyIcons::StopShell() {
  FShellRunning = false;
  FIcons.clear();
}

void TSimNotifyIcons::StartShell() {
  FShellRunning = true;
  FWindows.Broadcast("TaskbarCreated");
}

void TSimNotifyIcons::Click(TWindowHandle Window, TTrayClick Click, std::uint32_t Id) {
  const auto Found = FIcons.find({Window, Id});
  if (Found == FIcons.end())
    return;
  std::vector<std::uint32_t> Messages;
  switch (Click) {
  case TTrayClick::Left:
    Messages = {WmLButtonDown, WmLButtonUp};
    break;
  case TTrayClick::Right:
    Messages = {WmRButtonDown, WmRButtonUp};
    break;
  case TTrayClick::LeftDouble: // the second press comes as a double-click
    Messages = {WmLButtonDown, WmLButtonUp, WmLButtonDblClk, WmLButtonUp};
    break;
  case TTrayClick::RightDouble:
    Messages = {WmRButtonDown, WmRButtonUp, WmRButtonDblClk, WmRButtonUp};
    break;
  case TTrayClick::Middle:
    Messages = {WmMButtonDown, WmMButtonUp};
    break;
  case TTrayClick::PointerOver:
    Messages = {WmMouseMove};
    break;
  }
  for (const std::uint32_t Mouse : Messages)
    FWindows.PostWindowMessage(Window,
                               TrayCallbackMessage(Found->second.CallbackMessage, Id, Mouse));
}

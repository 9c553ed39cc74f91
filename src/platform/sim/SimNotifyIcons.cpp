/*
 * Keeps the tray's icons in a map by window and number, and plays both the shell that changes them
 * and the person who clicks them. Requests pass one gate (shell running, record size, refusals,
 * whether the icon is known) and are journalled whether done or refused. Clicks go through a
 * pointer state that turns presses into mouse messages, which Post wraps in the icon's callback
 * message and leaves in the window's queue.
 */
#include "platform/sim/SimNotifyIcons.h"

#include "platform/WindowsValues.h"
#include "platform/emulation/MessageEncoder.h"

#include <cstring>

namespace {

using namespace WinValues;

// The length is bounded because a tip that fills szTip has no closing zero.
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
    // An add stores picture, tip and callback message whatever uFlags holds; the flags select
    // fields in a modify only.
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
  // The names are indexed by the message itself, so their order must follow the values of NimAdd,
  // NimModify and NimDelete; the bound keeps larger values out of the array.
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
  // FRefused is left alone, so refusals set by a test still hold after the shell starts again.
  FShellRunning = false;
  FIcons.clear();
}

void TSimNotifyIcons::StartShell() {
  // Set before the broadcast, so that an icon added in answer to it is not refused.
  FShellRunning = true;
  FWindows.Broadcast("TaskbarCreated");
}

void TSimNotifyIcons::Post(TWindowHandle Window, std::uint32_t Id, std::uint32_t Mouse) {
  const auto Found = FIcons.find({Window, Id});
  if (Found != FIcons.end())
    FWindows.PostWindowMessage(Window,
                               TrayCallbackMessage(Found->second.CallbackMessage, Id, Mouse));
}

void TSimNotifyIcons::Press(TWindowHandle Window, TMouseButton Button, TButtonAction Action,
                            std::uint32_t Time, TPoint Where, std::uint32_t Id) {
  // Post would find a missing icon too, but its argument is worked out first, and a press on no
  // icon must not enter the state of FPresses.
  if (FIcons.contains({Window, Id}))
    Post(Window, Id, FPresses.Button(Button, Action, Time, Where));
}

void TSimNotifyIcons::WholeClick(TWindowHandle Window, TMouseButton Button, std::uint32_t Time,
                                 TPoint Where, std::uint32_t Id) {
  if (FIcons.contains({Window, Id}))
    for (const std::uint32_t Mouse : FWholeClicks.Click(Button, Time, Where))
      Post(Window, Id, Mouse);
}

void TSimNotifyIcons::Click(TWindowHandle Window, TTrayClick Click, std::uint32_t Id) {
  if (Click == TTrayClick::PointerOver) {
    Post(Window, Id, WmMouseMove);
    return;
  }
  const TMouseButton Button = Click == TTrayClick::Left || Click == TTrayClick::LeftDouble
                                  ? TMouseButton::Left
                              : Click == TTrayClick::Middle ? TMouseButton::Middle
                                                            : TMouseButton::Right;
  const bool Twice = Click == TTrayClick::LeftDouble || Click == TTrayClick::RightDouble;
  const auto Now = static_cast<std::uint32_t>(FWindows.Now());
  // Without this, a press left from an earlier click could pair with the first one here and make a
  // double click.
  FPresses.Forget();
  // A double click is down, up, down, up, all with the same time and place, so no time or distance
  // parts the two presses. The loop variable hides the method Press, hence this->.
  for (int Press = 0; Press < (Twice ? 2 : 1); ++Press)
    for (const TButtonAction Action : {TButtonAction::Down, TButtonAction::Up})
      this->Press(Window, Button, Action, Now, {}, Id);
}

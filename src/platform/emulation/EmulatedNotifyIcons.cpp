/*
 * Answers the shell's add, modify and delete requests for a single notification icon through a
 * tray host, and turns the host's pointer events into callback messages posted to the icon's
 * window. Add, modify and delete change the held icon only after the host has accepted the change.
 * FHeld tells whether there is an icon at all; FWindow and FId have a meaning only while it is
 * set.
 */
#include "platform/emulation/EmulatedNotifyIcons.h"

#include "platform/WindowsValues.h"
#include "platform/emulation/MessageEncoder.h"

#include <cstring>

namespace {

using namespace WinValues;

// A tip that fills szTip has no terminating null, so the length is bounded by the field's size.
std::string TipOf(const TNotifyIconData& Data) {
  return std::string(Data.szTip, strnlen(Data.szTip, sizeof Data.szTip));
}

// Shifting gives the same bytes on every machine: the pixel 0x80112233 becomes 80 11 22 33.
TTrayPicture PictureOf(const TIconImage& Image) {
  TTrayPicture Picture{Image.Width, {}};
  Picture.Argb.reserve(Image.Argb.size() * 4);
  for (const std::uint32_t Pixel : Image.Argb) // network byte order
    for (const int Shift : {24, 16, 8, 0})
      Picture.Argb.push_back(static_cast<std::uint8_t>(Pixel >> Shift));
  return Picture;
}

} // namespace

TEmulatedNotifyIcons::TEmulatedNotifyIcons(TWindowSystem& Windows, TTrayIconHost& Host,
                                           const TIconResources& Icons, TNotifyIconCalls* Calls)
    : FWindows(Windows), FHost(Host), FIcons(Icons), FCalls(Calls) {
  // TTrayIconEvents is a private base, so only the class itself can hand itself to the host.
  FHost.SetEvents(*this);
}

bool TEmulatedNotifyIcons::Holds(const TNotifyIconData& Data) const {
  return FHeld && FWindow == Data.hWnd && FId == Data.uID;
}

std::optional<TShellIcon> TEmulatedNotifyIcons::Icon(TWindowHandle Receiver,
                                                     std::uint32_t Id) const {
  return FHeld && FWindow == Receiver && FId == Id ? FHeld : std::nullopt;
}

bool TEmulatedNotifyIcons::IsShownInTray(const TNotifyIconData& Data) const {
  return Holds(Data) && FHost.IsShownInTray();
}

TTrayLook TEmulatedNotifyIcons::LookOf(const TShellIcon& Icon) const {
  TTrayLook Look{{}, DecodeIco(FIcons.IcoOf(Icon.Icon)), Icon.Tip, Icon.MenuText};
  // Every size the icon has, drawn for it: a tray takes the nearest to its own.
  for (const TIconImage& Image : IconSizes(Look.Entries))
    Look.Pictures.push_back(PictureOf(Image));
  return Look;
}

bool TEmulatedNotifyIcons::ShellNotifyIconA(std::uint32_t Message, const TNotifyIconData& Data) {
  // Noted before the request is judged: a window whose add fails still hears when a tray starts,
  // and can try again.
  FAskers.insert(Data.hWnd);
  const bool Done = Request(Message, Data);
  if (FCalls != nullptr)
    FCalls->ShellNotifyIconA(Message, Data, FIcons.NameOf(Data.hIcon), Done);
  return Done;
}

bool TEmulatedNotifyIcons::Request(std::uint32_t Message, const TNotifyIconData& Data) {
  // The first form of the record, as the program builds it; the shell takes no other size.
  if (Data.cbSize != sizeof(TNotifyIconData))
    return false;
  switch (Message) {
  case NimAdd:
    return Add(Data);
  case NimModify:
    // Holds comes first because Modify reads FHeld without testing it.
    return Holds(Data) && Modify(Data);
  case NimDelete:
    return Holds(Data) && Delete();
  default:
    return false;
  }
}

bool TEmulatedNotifyIcons::Add(const TNotifyIconData& Data) {
  if (FHeld)
    return false; // this one, or another: one icon at a time
  // A field counts only when its flag is set: with NifTip alone, the icon is None and the callback
  // message 0, so Post sends nothing.
  const TShellIcon Icon{(Data.uFlags & NifIcon) != 0 ? Data.hIcon : TIconHandle::None,
                        (Data.uFlags & NifTip) != 0 ? TipOf(Data) : std::string(),
                        (Data.uFlags & NifMessage) != 0 ? Data.uCallbackMessage : 0,
                        {}};
  if (!FHost.Show(LookOf(Icon)))
    return false;
  FWindow = Data.hWnd;
  FId = Data.uID;
  FHeld = Icon;
  return true;
}

bool TEmulatedNotifyIcons::Modify(const TNotifyIconData& Data) {
  // Works on a copy, so that fields without a flag, and the menu text, carry over and a refusal
  // leaves FHeld untouched.
  TShellIcon Icon = *FHeld;
  if ((Data.uFlags & NifIcon) != 0)
    Icon.Icon = Data.hIcon;
  if ((Data.uFlags & NifTip) != 0)
    Icon.Tip = TipOf(Data);
  if ((Data.uFlags & NifMessage) != 0)
    Icon.CallbackMessage = Data.uCallbackMessage;
  if (!FHost.Change(LookOf(Icon)))
    return false; // the shell keeps what it had
  FHeld = Icon;
  return true;
}

bool TEmulatedNotifyIcons::Delete() {
  // After a refusal the icon stays held, so a later delete still finds it.
  if (!FHost.Remove())
    return false;
  FHeld.reset();
  return true;
}

void TEmulatedNotifyIcons::SetMenuText(const TNotifyIconData& Data, std::string_view Text) {
  if (!Holds(Data))
    return;
  // Stored whatever the host answers, so the next Modify passes it on again.
  FHeld->MenuText = Text;
  FHost.Change(LookOf(*FHeld)); // no request of the shell's: nothing to answer
}

// FWindow and FId keep their values after a delete; the test of FHeld is what stops late events
// from reaching that window.
void TEmulatedNotifyIcons::Post(std::uint32_t Mouse) {
  // Only with a callback message: the shell sends none without.
  if (FHeld && FHeld->CallbackMessage != 0)
    FWindows.PostWindowMessage(FWindow, TrayCallbackMessage(FHeld->CallbackMessage, FId, Mouse));
}

// Two activations at one point, at 1000 and 1300 ms, post WmLButtonDown, WmLButtonUp,
// WmLButtonDblClk and WmLButtonUp.
void TEmulatedNotifyIcons::Activated(std::uint32_t At, TPoint Where) {
  for (const std::uint32_t Mouse : FWholeClicks.Click(TMouseButton::Left, At, Where))
    Post(Mouse);
}

void TEmulatedNotifyIcons::ContextRequested(std::uint32_t At, TPoint Where) {
  for (const std::uint32_t Mouse : FWholeClicks.Click(TMouseButton::Right, At, Where))
    Post(Mouse);
}

void TEmulatedNotifyIcons::SecondaryActivated(std::uint32_t At, TPoint Where) {
  for (const std::uint32_t Mouse : FWholeClicks.Click(TMouseButton::Middle, At, Where))
    Post(Mouse);
}

// Goes round FWholeClicks, so a remembered first press is neither used nor replaced.
void TEmulatedNotifyIcons::MenuEntryChosen() {
  // A choice in a menu, never half of a double-click.
  Post(WmRButtonDown);
  Post(WmRButtonUp);
}

void TEmulatedNotifyIcons::Button(TMouseButton Button, TButtonAction Action, std::uint32_t At,
                                  TPoint Where) {
  Post(FPresses.Button(Button, Action, At, Where));
}

void TEmulatedNotifyIcons::PointerOver(TPoint) {
  Post(WmMouseMove);
}

// Nothing is shown again here: each window has to send a new NimAdd, which Add accepts only once
// FHeld is empty.
void TEmulatedNotifyIcons::TrayStarted() {
  // As Windows' shell tells every top-level window when it starts, so that each adds its icons
  // again.
  const std::uint32_t Message = FWindows.RegisterWindowMessageA("TaskbarCreated");
  if (Message != 0)
    for (const TWindowHandle Asker : FAskers)
      FWindows.PostWindowMessage(Asker, TWindowMessage{Message, 0, 0});
}

void TEmulatedNotifyIcons::TrayEnded() {
  // From here modify and delete fail until a window adds its icon again.
  FHeld.reset();
}

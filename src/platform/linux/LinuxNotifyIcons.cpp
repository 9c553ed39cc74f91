/*
 * Keeps the record of a single notification icon in FShown and shows it through a bus item, an
 * XEmbed icon or, for a time, neither in a tray. Requests change the record first, and a look
 * built from it is then handed to the carriers. Clicks travel the other way: a carrier calls back,
 * the click becomes Windows mouse messages, and Post sends them to the record's window. FShown
 * therefore has to be set before a look is built or a carrier opened.
 */
#include "platform/linux/LinuxNotifyIcons.h"

#include "platform/WindowsValues.h"
#include "platform/emulation/IconImage.h"
#include "platform/emulation/MessageEncoder.h"
#include "platform/linux/MonotonicClock.h"
#include "platform/linux/XEmbedTrayIcon.h"

#include <cstring>

namespace {

using namespace WinValues;

// The length is bounded by the array, so a tip that fills szTip with no terminating zero is taken
// whole.
std::string TipOf(const TNotifyIconData& Data) {
  return std::string(Data.szTip, strnlen(Data.szTip, sizeof Data.szTip));
}

// The sizes trays ask for most; a tray scales them to its own.
constexpr std::int32_t PictureSizes[] = {16, 32};

// Shifting gives the same bytes on any machine: the pixel 0x80FF0000 becomes 80 FF 00 00, alpha
// first.
TTrayPicture PictureOf(const TIconImage& Image) {
  TTrayPicture Picture{Image.Width, {}};
  Picture.Argb.reserve(Image.Argb.size() * 4);
  for (const std::uint32_t Pixel : Image.Argb) // network byte order
    for (const int Shift : {24, 16, 8, 0})
      Picture.Argb.push_back(static_cast<std::uint8_t>(Pixel >> Shift));
  return Picture;
}

} // namespace

// Members go in reverse order of declaration, so both carriers are destroyed while FShown still
// exists.
TLinuxNotifyIcons::~TLinuxNotifyIcons() = default;

// True also means that FShown is set, which lets callers use it without another test.
bool TLinuxNotifyIcons::IsShown(const TNotifyIconData& Data) const {
  return FShown && FShown->Window == Data.hWnd && FShown->Id == Data.uID;
}

bool TLinuxNotifyIcons::IsShownInTray(const TNotifyIconData& Data) const {
  return IsShown(Data) &&
         ((FItem && FItem->IsShownInTray()) || (FEmbedded && FEmbedded->IsShownInTray()));
}

// Needs FShown set. With no decoded entries the pictures stay empty, and IconAtSize is not called.
TTrayItemLook TLinuxNotifyIcons::Look() const {
  TTrayItemLook Look{{}, DecodeIco(FIcons.IcoOf(FShown->Icon)), FShown->Tip, FShown->MenuText};
  if (!Look.Entries.empty())
    for (const std::int32_t Size : PictureSizes)
      Look.Pictures.push_back(PictureOf(IconAtSize(Look.Entries, Size)));
  return Look;
}

bool TLinuxNotifyIcons::Add(const TNotifyIconData& Data) {
  if (FShown)
    return false;
  // A field whose flag is missing gets an empty value; a callback message of 0 keeps Post silent.
  FShown = TShownIcon{Data.hWnd,
                      Data.uID,
                      (Data.uFlags & NifMessage) != 0 ? Data.uCallbackMessage : 0,
                      (Data.uFlags & NifIcon) != 0 ? Data.hIcon : TIconHandle::None,
                      (Data.uFlags & NifTip) != 0 ? TipOf(Data) : std::string(),
                      {}};
  // The item comes before the choice, which asks it for its watcher's state.
  FItem = OpenStatusNotifierItem(*this, FWaits, Look());
  ChooseCarrier();
  // With no carrier the record is dropped again, so a later add can succeed.
  if (!FItem && !FEmbedded)
    FShown.reset();
  return FShown.has_value();
}

void TLinuxNotifyIcons::ChooseCarrier() {
  // A missing item counts as having no watcher, which leads to the XEmbed icon.
  const TWatcherState State = FItem ? FItem->WatcherState() : TWatcherState::NoWatcher;
  const bool Embed = FX != nullptr && (State == TWatcherState::NoWatcher ||
                                       (State == TWatcherState::Registering && FEmbedded));
  // An icon already there is kept, and one that could not be opened is tried again at the next
  // call.
  if (Embed && !FEmbedded)
    FEmbedded = OpenXEmbedTrayIcon(*this, *FX, Look());
  else if (!Embed)
    FEmbedded.reset();
}

bool TLinuxNotifyIcons::ShellNotifyIconA(std::uint32_t Message, const TNotifyIconData& Data) {
  // The first form of the record, as the program builds it.
  if (Data.cbSize != sizeof(TNotifyIconData))
    return false;
  switch (Message) {
  case NimAdd:
    return Add(Data);
  case NimModify:
    if (!IsShown(Data))
      return false;
    // Unflagged fields keep their earlier values, unlike in Add, which empties them.
    if ((Data.uFlags & NifMessage) != 0)
      FShown->CallbackMessage = Data.uCallbackMessage;
    if ((Data.uFlags & NifIcon) != 0)
      FShown->Icon = Data.hIcon;
    if ((Data.uFlags & NifTip) != 0)
      FShown->Tip = TipOf(Data);
    Show();
    return true;
  case NimDelete:
    if (!IsShown(Data))
      return false;
    // The carriers go before the record that their looks and clicks rely on.
    FEmbedded.reset();
    FItem.reset();
    FShown.reset();
    return true;
  default:
    return false;
  }
}

void TLinuxNotifyIcons::SetMenuText(const TNotifyIconData& Data, std::string_view Text) {
  if (!IsShown(Data))
    return;
  // The text outlasts NimModify but not NimDelete, since an add starts with an empty one.
  FShown->MenuText = Text;
  Show();
}

void TLinuxNotifyIcons::Show() {
  const TTrayItemLook Shown = Look();
  if (FItem)
    FItem->Show(Shown);
  if (FEmbedded)
    FEmbedded->Show(Shown);
}

void TLinuxNotifyIcons::Post(std::uint32_t Pointer) {
  // Only with a callback message, as Windows' shell sends none without.
  if (!FShown || FShown->CallbackMessage == 0)
    return;
  FWindows.PostWindowMessage(FShown->Window,
                             TrayCallbackMessage(FShown->CallbackMessage, FShown->Id, Pointer));
}

void TLinuxNotifyIcons::Clicked(TMouseButton Button, TPoint Where) {
  // The clock is cut to 32 bits, which wrap after about 49.7 days.
  for (const std::uint32_t Mouse :
       FItemClicks.Click(Button, static_cast<std::uint32_t>(MonotonicMs()), Where))
    Post(Mouse);
}

void TLinuxNotifyIcons::MenuEntryChosen() {
  // A choice in a menu, never half of a double-click.
  Post(WmRButtonDown);
  Post(WmRButtonUp);
}

void TLinuxNotifyIcons::PointerButton(TMouseButton Button, TButtonAction Action, std::uint32_t At,
                                      TPoint Where) {
  Post(FIconPresses.Button(Button, Action, At, Where));
}

void TLinuxNotifyIcons::TrayChanged() {
  // A change told after the icon was deleted must not open a new carrier.
  if (FShown)
    ChooseCarrier();
}

#include "platform/linux/LinuxNotifyIcons.h"

#include "platform/IconImage.h"
#include "platform/MessageEncoder.h"
#include "platform/WindowsValues.h"
#include "platform/linux/StatusNotifierItem.h"

#include <cstring>

namespace {

using namespace WinValues;

std::string TipOf(const TNotifyIconData& Data) {
  return std::string(Data.szTip, strnlen(Data.szTip, sizeof Data.szTip));
}

// The sizes trays ask for most; a tray scales them to its own.
constexpr std::int32_t PictureSizes[] = {16, 32};

TTrayPicture PictureOf(const TIconImage& Image) {
  TTrayPicture Picture{Image.Width, {}};
  Picture.Argb.reserve(Image.Argb.size() * 4);
  for (const std::uint32_t Pixel : Image.Argb) // network byte order
    for (const int Shift : {24, 16, 8, 0})
      Picture.Argb.push_back(static_cast<std::uint8_t>(Pixel >> Shift));
  return Picture;
}

} // namespace

TLinuxNotifyIcons::~TLinuxNotifyIcons() = default;

bool TLinuxNotifyIcons::IsShown(const TNotifyIconData& Data) const {
  return FShown && FShown->Window == Data.hWnd && FShown->Id == Data.uID;
}

TTrayItemLook TLinuxNotifyIcons::Look() const {
  TTrayItemLook Look{{}, FShown->Tip, FShown->MenuText};
  const std::vector<TIconImage> Images = DecodeIco(FIcons.IcoOf(FShown->Icon));
  if (!Images.empty())
    for (const std::int32_t Size : PictureSizes)
      Look.Pictures.push_back(PictureOf(IconAtSize(Images, Size)));
  return Look;
}

bool TLinuxNotifyIcons::Add(const TNotifyIconData& Data) {
  if (FShown)
    return false;
  FShown = TShownIcon{Data.hWnd,
                      Data.uID,
                      (Data.uFlags & NifMessage) != 0 ? Data.uCallbackMessage : 0,
                      (Data.uFlags & NifIcon) != 0 ? Data.hIcon : TIconHandle::None,
                      (Data.uFlags & NifTip) != 0 ? TipOf(Data) : std::string(),
                      {}};
  // The place for another carrier (an XEmbed tray icon) where this one cannot be had.
  FItem = OpenStatusNotifierItem(*this, FWaits, Look());
  if (!FItem)
    FShown.reset();
  return FItem != nullptr;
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
    if ((Data.uFlags & NifMessage) != 0)
      FShown->CallbackMessage = Data.uCallbackMessage;
    if ((Data.uFlags & NifIcon) != 0)
      FShown->Icon = Data.hIcon;
    if ((Data.uFlags & NifTip) != 0)
      FShown->Tip = TipOf(Data);
    FItem->Show(Look());
    return true;
  case NimDelete:
    if (!IsShown(Data))
      return false;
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
  FShown->MenuText = Text;
  FItem->Show(Look());
}

void TLinuxNotifyIcons::Post(std::uint32_t Down, std::uint32_t Up) {
  // Only with a callback message, as Windows' shell sends none without.
  if (!FShown || FShown->CallbackMessage == 0)
    return;
  for (const std::uint32_t Pointer : {Down, Up})
    FWindows.PostWindowMessage(FShown->Window,
                               TrayCallbackMessage(FShown->CallbackMessage, FShown->Id, Pointer));
}

void TLinuxNotifyIcons::Activated() {
  Post(WmLButtonDown, WmLButtonUp);
}

void TLinuxNotifyIcons::SecondaryActivated() {
  Post(WmRButtonDown, WmRButtonUp);
}

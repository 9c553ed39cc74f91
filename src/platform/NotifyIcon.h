#pragma once
// The notification area's icons, through the shell's single-byte-character request with the
// first form of its record, laid out as Windows lays it out (88 bytes with 32-bit handles,
// 104 with 64-bit ones), so that the Windows side passes it on unchanged.

#include "platform/WindowSystem.h"

#include <cstdint>
#include <string_view>

struct TNotifyIconData {
  std::uint32_t cbSize = 0;
  TWindowHandle hWnd = TWindowHandle::None; // receives uCallbackMessage
  std::uint32_t uID = 0;
  std::uint32_t uFlags = 0;
  std::uint32_t uCallbackMessage = 0;
  TIconHandle hIcon = TIconHandle::None;
  char szTip[64] = {}; // zero-terminated
};

static_assert(sizeof(void*) != 4 || sizeof(TNotifyIconData) == 88);
static_assert(sizeof(void*) != 8 || sizeof(TNotifyIconData) == 104);

class TNotifyIcons {
 public:
  virtual ~TNotifyIcons() = default;
  // Shell_NotifyIconA: `Message` is NIM_ADD, NIM_MODIFY or NIM_DELETE; true when the shell
  // did it.
  virtual bool ShellNotifyIconA(std::uint32_t Message, const TNotifyIconData& Data) = 0;
  // The text of the one entry of the icon's own menu (the icon of the record's window and
  // number), for notification areas that show such a menu on a right click instead of reporting
  // the click; choosing the entry reports a right click. Windows' notification area has none.
  virtual void SetMenuText(const TNotifyIconData& Data, std::string_view Text) = 0;
  // Whether a notification area shows the icon now, as far as the system can tell: where there
  // is none (or it refused the icon), a window hidden to the icon could not be brought back.
  virtual bool IsShownInTray(const TNotifyIconData& Data) const = 0;
};

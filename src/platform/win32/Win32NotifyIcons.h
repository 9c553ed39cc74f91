#pragma once
// The notification area over shell32's Shell_NotifyIconA, with the record passed on as it is.
// Implements: every request. Leaves out: the icon's own menu, which Windows' notification area
// does not have (the program's right click does its job).

#include "platform/NotifyIcon.h"

class TWin32NotifyIcons : public TNotifyIcons {
 public:
  bool ShellNotifyIconA(std::uint32_t Message, const TNotifyIconData& Data) override;
  void SetMenuText(const TNotifyIconData&, std::string_view) override {}
};

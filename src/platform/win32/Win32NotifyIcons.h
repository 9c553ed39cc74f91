#pragma once
// The notification area over shell32's Shell_NotifyIconA, with the record passed on as it is.
// Implements: every request. Leaves out: nothing.

#include "platform/NotifyIcon.h"

class TWin32NotifyIcons : public TNotifyIcons {
 public:
  bool ShellNotifyIconA(std::uint32_t Message, const TNotifyIconData& Data) override;
};

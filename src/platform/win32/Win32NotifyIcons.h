#pragma once
// The notification area over shell32's Shell_NotifyIconA, with the record passed on as it is.
// Implements: every request; whether the shell took the icon, from the answers to its adds.
// Leaves out: the icon's own menu, which Windows' notification area does not have (the
// program's right click does its job); telling that a shell ended, which only the next
// "TaskbarCreated" broadcast says.

#include "platform/NotifyIcon.h"

#include <set>
#include <utility>

class TWin32NotifyIcons : public TNotifyIcons {
 public:
  bool ShellNotifyIconA(std::uint32_t Message, const TNotifyIconData& Data) override;
  void SetMenuText(const TNotifyIconData&, std::string_view) override {}
  bool IsShownInTray(const TNotifyIconData& Data) const override;

 private:
  std::set<std::pair<TWindowHandle, std::uint32_t>> FAdded; // the icons the shell took
};

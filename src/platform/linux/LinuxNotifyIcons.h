#pragma once
// The notification icon on a Linux desktop: the program's tray record turned into a tray item
// (a StatusNotifierItem on the session bus), whose clicks come back as the callback message
// Windows' shell posts.
// Implements: NIM_ADD, NIM_MODIFY (icon, tip, callback message) and NIM_DELETE of one icon; the
// icon's pictures at 16 and 32 pixels from its ICO bytes; the left click as the left button's
// press and release, the right click and the menu's entry as the right button's; the menu text.
// Leaves out: more than one icon at a time, the double-clicks and pointer moves, balloon tips;
// the XEmbed tray where no watcher is (the item then waits on the bus for one to appear).

#include "platform/NotifyIcon.h"
#include "platform/linux/IconResources.h"
#include "platform/linux/TrayItem.h"
#include "platform/linux/WaitSource.h"

#include <memory>
#include <optional>
#include <string>

class TLinuxNotifyIcons : public TNotifyIcons, private TTrayItemClient {
 public:
  // All three outlive the notification icons.
  TLinuxNotifyIcons(TWindowSystem& Windows, TWaitSources& Waits, const TIconResources& Icons)
      : FWindows(Windows), FWaits(Waits), FIcons(Icons) {}
  ~TLinuxNotifyIcons() override;

  // An add is done when the item is on the session bus, a tray shows it or not yet (as a shell
  // that is not running yet on Windows); without a session bus it is not.
  bool ShellNotifyIconA(std::uint32_t Message, const TNotifyIconData& Data) override;
  void SetMenuText(const TNotifyIconData& Data, std::string_view Text) override;

 private:
  struct TShownIcon {
    TWindowHandle Window;
    std::uint32_t Id;
    std::uint32_t CallbackMessage;
    TIconHandle Icon;
    std::string Tip;
    std::string MenuText;
  };

  bool Add(const TNotifyIconData& Data);
  bool IsShown(const TNotifyIconData& Data) const;
  TTrayItemLook Look() const;
  void Post(std::uint32_t Down, std::uint32_t Up);

  void Activated() override;
  void SecondaryActivated() override;

  TWindowSystem& FWindows;
  TWaitSources& FWaits;
  const TIconResources& FIcons;
  std::optional<TShownIcon> FShown;
  std::unique_ptr<TTrayItem> FItem; // owned; there while FShown is
};

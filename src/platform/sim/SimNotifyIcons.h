#pragma once
// The simulated notification area.
// Implements: adding, changing and deleting icons (by window and number), with their current
// picture, tip, callback message and menu text; every request recorded in order (the menu text
// is not a request of the shell's and is kept only); clicks on an icon, sent
// as Windows' shell sends them (the callback message with the mouse message in lParam), the
// presses through its double-click rule (DoubleClicks.h), given one by one with their times and
// places or as the whole clicks that a StatusNotifierItem's host reports; a shell
// that refuses an add, a modify or a delete when told to; a shell that ends, taking every icon
// with it, and starts again, broadcasting "TaskbarCreated".
// Leaves out: balloon tips and the later forms of the record, and the positions of icons on the
// screen.

#include "platform/NotifyIcon.h"
#include "platform/emulation/CallJournal.h"
#include "platform/emulation/DoubleClicks.h"
#include "platform/sim/SimWindowSystem.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct TSimTrayIcon {
  TIconHandle Icon;
  std::string Tip;
  std::uint32_t CallbackMessage;
  std::string MenuText; // empty until set
};

enum class TTrayClick { Left, Right, LeftDouble, RightDouble, Middle, PointerOver };

class TSimNotifyIcons : public TNotifyIcons {
 public:
  TSimNotifyIcons(TCallJournal& Journal, TSimWindowSystem& Windows)
      : FJournal(Journal), FWindows(Windows) {}

  // From now on the shell refuses every request `Message` (NIM_ADD, NIM_MODIFY or NIM_DELETE);
  // a refused request changes nothing.
  void Refuse(std::uint32_t Message) { FRefused.insert(Message); }
  // The shell ends (the taskbar crashed, or is not there yet): the icons go, and every request
  // is refused until it starts again. Starting, it tells every top-level window with the
  // registered message "TaskbarCreated".
  void StopShell();
  void StartShell();

  // The icon of window `Window` with number `Id`, while there is one.
  std::optional<TSimTrayIcon> Icon(TWindowHandle Window, std::uint32_t Id = 0) const;
  std::size_t Count() const { return FIcons.size(); }
  // As a person does it with the mouse on the icon, well after any press before; the messages
  // are posted, not handled yet.
  void Click(TWindowHandle Window, TTrayClick Click, std::uint32_t Id = 0);
  // A button pressed or released on the icon at `Time` (ms) and `Where` on the screen, each
  // passed on, as Windows' shell and the XEmbed tray icon get them.
  void Press(TWindowHandle Window, TMouseButton Button, TButtonAction Action, std::uint32_t Time,
             TPoint Where, std::uint32_t Id = 0);
  // A click, press and release together, as a StatusNotifierItem's host reports it.
  void WholeClick(TWindowHandle Window, TMouseButton Button, std::uint32_t Time, TPoint Where,
                  std::uint32_t Id = 0);

  bool ShellNotifyIconA(std::uint32_t Message, const TNotifyIconData& Data) override;
  // Kept with the icon while there is one; ignored without.
  void SetMenuText(const TNotifyIconData& Data, std::string_view Text) override;
  bool IsShownInTray(const TNotifyIconData& Data) const override;

 private:
  using TKey = std::pair<TWindowHandle, std::uint32_t>;

  void Post(TWindowHandle Window, std::uint32_t Id, std::uint32_t Mouse);

  TCallJournal& FJournal;
  TSimWindowSystem& FWindows;
  std::map<TKey, TSimTrayIcon> FIcons;
  std::set<std::uint32_t> FRefused; // requests the shell turns down
  bool FShellRunning = true;
  TTrayPointer FPresses, FWholeClicks; // one for each way of reporting, as the carriers have
};

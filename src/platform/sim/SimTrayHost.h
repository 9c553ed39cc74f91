#pragma once
// The simulated desktop's tray, holding the one icon of the emulated notification icons.
// Implements: showing, changing and removing the icon with its look; a tray that refuses any of
// those when told to, and that ends, taking the icon with it and refusing every icon until it
// starts again, and says so both times; a person's clicks on the icon, each press and release
// passed on with its time and place, or the whole clicks that some trays report instead.
// Leaves out: the icon's place on the screen and its menu, which no test opens.

#include "platform/emulation/TrayIconHost.h"

#include <optional>
#include <set>

enum class TTrayRequest { Show, Change, Remove };
enum class TTrayClick { Left, Right, LeftDouble, RightDouble, Middle, PointerOver };

class TSimTrayHost : public TTrayIconHost {
 public:
  // From now on the tray refuses every `Request`; a refused request changes nothing.
  void Refuse(TTrayRequest Request) { FRefused.insert(Request); }
  // The tray ends (crashed, or not there yet): the icon goes, and none is taken until it starts
  // again.
  void StopShell();
  void StartShell();

  // The look of the icon while the tray shows one.
  const std::optional<TTrayLook>& Shown() const { return FShown; }
  std::size_t Count() const { return FShown ? 1 : 0; }
  // As a person does it with the mouse on the icon, seconds after any click before.
  void Click(TTrayClick Click);
  // A button pressed or released on the icon at `Time` (ms) and `Where` on the screen.
  void Press(TMouseButton Button, TButtonAction Action, std::uint32_t Time, TPoint Where);
  // A click, press and release together, as some trays report it.
  void WholeClick(TMouseButton Button, std::uint32_t Time, TPoint Where);

  void SetEvents(TTrayIconEvents& Events) override { FEvents = &Events; }
  bool Show(const TTrayLook& Look) override;
  bool Change(const TTrayLook& Look) override;
  bool Remove() override;
  bool IsShownInTray() const override { return FShown.has_value(); }

 private:
  bool Takes(TTrayRequest Request) const { return FRunning && !FRefused.contains(Request); }

  TTrayIconEvents* FEvents = nullptr;
  std::optional<TTrayLook> FShown;
  std::set<TTrayRequest> FRefused;
  bool FRunning = true;
  std::uint32_t FClock = 0; // the person's clicks' times, in ms
};

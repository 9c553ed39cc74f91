#pragma once
// One icon in a desktop's tray, as a backend shows it for the emulated notification icons
// (EmulatedNotifyIcons.h), in the tray's own terms: what the icon looks like, and what a person
// and the tray do with it.
// A backend must: show the icon with a look, change its look, remove it, and say whether a tray
// shows it now; report a person's clicks on it, as its host reports them (whole clicks, or each
// press and release with its time and place, or the one entry of its menu chosen); and say when
// a tray starts that lacks the icon and when one ends taking the icon with it. It needs no
// double-click rule of its own: a second click soon after the first is reported as a click.

#include "platform/Geometry.h"
#include "platform/Pointer.h"
#include "platform/emulation/IconImage.h"

#include <cstdint>
#include <string>
#include <vector>

struct TTrayPicture {
  std::int32_t Size = 0;          // square
  std::vector<std::uint8_t> Argb; // A, R, G, B of each pixel, rows from the top
  bool operator==(const TTrayPicture&) const = default;
};

struct TTrayLook {
  std::vector<TTrayPicture> Pictures; // the icon at its sizes, the smallest first
  std::vector<TIconImage> Entries;    // the icon's own pictures, for a host that scales them
  std::string Tip;
  std::string MenuText; // the one entry of the icon's own menu; empty for none yet
};

// What happens to the icon. Times are in ms of the host's own clock, which may wrap.
class TTrayIconEvents {
 public:
  virtual ~TTrayIconEvents() = default;
  // Whole clicks at `Where` on the screen, where the host reports only those: the primary one,
  // the secondary one (a request for the icon's menu) and the middle one.
  virtual void Activated(std::uint32_t At, TPoint Where) = 0;
  virtual void ContextRequested(std::uint32_t At, TPoint Where) = 0;
  virtual void SecondaryActivated(std::uint32_t At, TPoint Where) = 0;
  // The one entry of the icon's own menu chosen.
  virtual void MenuEntryChosen() = 0;
  // A button pressed or released, or the pointer moved, on the icon, where the host passes each
  // on.
  virtual void Button(TMouseButton Button, TButtonAction Action, std::uint32_t At,
                      TPoint Where) = 0;
  virtual void PointerOver(TPoint Where) = 0;
  // A tray started that lacks the icon (none showed it before, or one that ended came back).
  virtual void TrayStarted() = 0;
  // The tray ended and the icon went with it: no longer shown, as though removed.
  virtual void TrayEnded() = 0;
};

class TTrayIconHost {
 public:
  virtual ~TTrayIconHost() = default; // the icon, if shown, goes
  // Where the icon's events go; set once, before the first Show, and outliving the host's use.
  virtual void SetEvents(TTrayIconEvents& Events) = 0;
  // Shows the icon with `Look`: true when it is put in a tray or waits for one to come, false
  // when it cannot be shown at all (or the host refuses it).
  virtual bool Show(const TTrayLook& Look) = 0;
  // The shown icon's look from now on; false when the host refused to change it.
  virtual bool Change(const TTrayLook& Look) = 0;
  // Takes the shown icon away; false when the host refused to.
  virtual bool Remove() = 0;
  // Whether a tray shows the icon now.
  virtual bool IsShownInTray() const = 0;
};

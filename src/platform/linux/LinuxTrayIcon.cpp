/*
 * Keeps one tray icon alive through either of two carriers and passes their clicks on to the
 * program's events. Show stores the look and opens the item; ChooseCarrier then opens or drops the
 * XEmbed icon by the watcher's state, and runs again at each TrayChanged. FLook doubles as the
 * mark that the icon is shown.
 */
#include "platform/linux/LinuxTrayIcon.h"

#include "platform/linux/MonotonicClock.h"
#include "platform/linux/XEmbedTrayIcon.h"

TLinuxTrayIcon::~TLinuxTrayIcon() = default;

bool TLinuxTrayIcon::IsShownInTray() const {
  return (FItem && FItem->IsShownInTray()) || (FEmbedded && FEmbedded->IsShownInTray());
}

bool TLinuxTrayIcon::Show(const TTrayLook& Look) {
  if (FLook)
    return false;
  // Stored first, since ChooseCarrier reads it to open the XEmbed icon.
  FLook = Look;
  FItem = OpenStatusNotifierItem(*this, FWaits, Look);
  ChooseCarrier();
  if (!FItem && !FEmbedded)
    FLook.reset();
  return FLook.has_value();
}

void TLinuxTrayIcon::ChooseCarrier() {
  const TWatcherState State = FItem ? FItem->WatcherState() : TWatcherState::NoWatcher;
  // When a watcher leaves, the XEmbed icon opens; it stays while a new watcher is registering and
  // goes once that one has taken the item.
  const bool Embed = FX != nullptr && (State == TWatcherState::NoWatcher ||
                                       (State == TWatcherState::Registering && FEmbedded));
  if (Embed && !FEmbedded)
    FEmbedded = OpenXEmbedTrayIcon(*this, *FX, *FLook);
  else if (!Embed)
    FEmbedded.reset();
}

bool TLinuxTrayIcon::Change(const TTrayLook& Look) {
  if (!FLook)
    return false;
  // Kept as well as shown, so that a carrier opened later starts with the newest look.
  FLook = Look;
  if (FItem)
    FItem->Show(Look);
  if (FEmbedded)
    FEmbedded->Show(Look);
  return true;
}

bool TLinuxTrayIcon::Remove() {
  if (!FLook)
    return false;
  FEmbedded.reset();
  FItem.reset();
  FLook.reset();
  return true;
}

void TLinuxTrayIcon::Clicked(TMouseButton Button, TPoint Where) {
  const auto Now = static_cast<std::uint32_t>(MonotonicMs());
  switch (Button) {
  case TMouseButton::Left:
    FEvents->Activated(Now, Where);
    break;
  case TMouseButton::Right:
    FEvents->ContextRequested(Now, Where);
    break;
  case TMouseButton::Middle:
    FEvents->SecondaryActivated(Now, Where);
    break;
  }
}

void TLinuxTrayIcon::MenuEntryChosen() {
  FEvents->MenuEntryChosen();
}

void TLinuxTrayIcon::PointerButton(TMouseButton Button, TButtonAction Action, std::uint32_t At,
                                   TPoint Where) {
  FEvents->Button(Button, Action, At, Where);
}

void TLinuxTrayIcon::TrayChanged() {
  // Without a look there is nothing to show, and ChooseCarrier would read an empty optional.
  if (FLook)
    ChooseCarrier();
}

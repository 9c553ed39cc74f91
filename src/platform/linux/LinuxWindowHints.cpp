/*
 * Writes the properties by which a window describes itself to the window manager, and sends it
 * requests. SetIdentity writes the lasting ones and calls SetName and SetPlacement, which also
 * serve for later changes. The state has two paths: SetStateForMap writes the property itself
 * before a map, while RequestAbove and RequestActive send client messages to the root window for a
 * window already mapped.
 */
#include "platform/linux/LinuxWindowHints.h"

#include "platform/emulation/IconImage.h"

#include <unistd.h>

#include <string>
#include <vector>

namespace {

// The Motif hints: flags, functions, decorations, input mode, status, as five longs.
constexpr long MwmHintsFunctions = 1;
constexpr long MwmHintsDecorations = 2;
constexpr long MwmFuncMove = 4;
constexpr long MwmFuncClose = 32;
constexpr long MwmDecorBorder = 2;
constexpr long MwmDecorTitle = 8;
constexpr long MwmDecorMenu = 16;

constexpr long StateAdd = 1; // _NET_WM_STATE's action
constexpr long FromApplication = 1;

// The new list replaces the old one whole; an empty one leaves the property present with no atoms.
void SetAtoms(Display* Connection, Window Id, Atom Property, const std::vector<Atom>& Values) {
  // Format 32 properties travel as longs, whatever the size of a long.
  std::vector<long> Longs(Values.begin(), Values.end());
  XChangeProperty(Connection, Id, Property, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(Longs.data()),
                  static_cast<int>(Longs.size()));
}

void SendToRoot(Display* Connection, Window Root, Window Id, Atom Type,
                const std::vector<long>& Data) {
  XEvent Event{};
  Event.xclient.type = ClientMessage;
  Event.xclient.window = Id;
  Event.xclient.message_type = Type;
  Event.xclient.format = 32;
  // A client message of format 32 has room for five longs; those not given stay zero from the
  // event's initialisation.
  for (std::size_t I = 0; I < Data.size() && I < 5; ++I)
    Event.xclient.data.l[I] = Data[I];
  // The window manager holds the redirect selection on the root window, so this mask is what
  // brings the message to it.
  XSendEvent(Connection, Root, XFalse, SubstructureNotifyMask | SubstructureRedirectMask, &Event);
}

} // namespace

namespace WindowHints {

void SetIdentity(Display* Connection, const TLinuxAtoms& Atoms, Window Id,
                 const TWindowTraits& Traits, Window Owner) {
  XClassHint Class{const_cast<char*>("quiletta"), const_cast<char*>("Quiletta")};
  XWMHints Hints{};
  Hints.flags = InputHint | StateHint;
  Hints.input = XTrue;
  Hints.initial_state = NormalState;
  // Also WM_CLIENT_MACHINE, which _NET_WM_PID goes with.
  XSetWMProperties(Connection, Id, nullptr, nullptr, nullptr, 0, nullptr, &Hints, &Class);
  // Xlib reads a whole long for each item of format 32, so the narrower process number is widened
  // before its address is passed.
  const long Pid = static_cast<long>(getpid());
  XChangeProperty(Connection, Id, Atoms.NetWmPid, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&Pid), 1);
  Atom Protocols[] = {Atoms.WmDeleteWindow};
  XSetWMProtocols(Connection, Id, Protocols, 1);

  long Motif[5] = {};
  switch (Traits.Frame) {
  case TWindowFrame::None:
    // The flag says that the decorations field counts, and that field stays 0: no border, title or
    // menu.
    Motif[0] = MwmHintsDecorations;
    break;
  case TWindowFrame::Dialog:
    Motif[0] = MwmHintsFunctions | MwmHintsDecorations;
    // Functions not listed here, such as resizing and minimising, are thereby not offered. The
    // three fields come to 1 | 2 = 3, 4 | 32 = 36 and 2 | 8 | 16 = 26.
    Motif[1] = MwmFuncMove | MwmFuncClose;
    Motif[2] = MwmDecorBorder | MwmDecorTitle | MwmDecorMenu;
    break;
  case TWindowFrame::Sizeable:
    // No flags are set, so the property is not written and the window manager uses its own
    // defaults.
    break;
  }
  if (Motif[0] != 0)
    XChangeProperty(Connection, Id, Atoms.MotifWmHints, Atoms.MotifWmHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(Motif), 5);

  if (Owner != XNone)
    XSetTransientForHint(Connection, Id, Owner);
  // A dialog frame without an owner is typed as a normal window.
  SetAtoms(Connection, Id, Atoms.NetWmWindowType,
           {Traits.Frame == TWindowFrame::Dialog && Owner != XNone ? Atoms.NetWmWindowTypeDialog
                                                                   : Atoms.NetWmWindowTypeNormal});
  SetName(Connection, Atoms, Id, Traits.Caption);
  SetPlacement(Connection, Id, Traits.Frame, Traits.Content);
}

void SetIcon(Display* Connection, const TLinuxAtoms& Atoms, Window Id,
             std::span<const std::uint8_t> Ico) {
  // Format 32 means C longs, 64 bits wide on a 64-bit system, each holding one ARGB value.
  std::vector<long> Longs;
  for (const TIconImage& Picture : IconSizes(DecodeIco(Ico))) { // one of each size
    // Each picture is its width, its height and then its pixels, one after another in a single
    // array: a 16 by 16 picture takes 2 + 256 = 258 longs.
    Longs.push_back(Picture.Width);
    Longs.push_back(Picture.Height);
    for (const std::uint32_t Pixel : Picture.Argb)
      Longs.push_back(static_cast<long>(Pixel));
  }
  // With no picture decoded, an icon set before stays in place.
  if (Longs.empty())
    return;
  XChangeProperty(Connection, Id, Atoms.NetWmIcon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(Longs.data()),
                  static_cast<int>(Longs.size()));
}

void SetName(Display* Connection, const TLinuxAtoms& Atoms, Window Id, std::string_view Name) {
  // A copy, because the view need not end in a zero byte and Xlib takes a list of writable C
  // strings.
  std::string Text(Name);
  char* List[] = {Text.data()};
  XTextProperty Property{};
  // A result above zero counts characters that could not be converted, and the property is still
  // usable; only a negative one means that there is nothing to set or free.
  if (Xutf8TextListToTextProperty(Connection, List, 1, XStdICCTextStyle, &Property) >= 0) {
    XSetWMName(Connection, Id, &Property);
    XSetWMIconName(Connection, Id, &Property);
    XFree(Property.value);
  }
  // Written whatever became of the conversion above, with the name's UTF-8 bytes unchanged and
  // their length given.
  XChangeProperty(Connection, Id, Atoms.NetWmName, Atoms.Utf8String, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(Text.data()),
                  static_cast<int>(Text.size()));
}

void SetPlacement(Display* Connection, Window Id, TWindowFrame Frame, const TRect& Bounds) {
  XSizeHints Hints{};
  Hints.flags = USPosition | USSize | PPosition | PSize | PWinGravity;
  Hints.x = Bounds.Left;
  Hints.y = Bounds.Top;
  // X allows no window of zero width or height, so an empty rectangle asks for 1 by 1.
  Hints.width = std::max(1, Bounds.Width());
  Hints.height = std::max(1, Bounds.Height());
  // The window stays where it is put; a frame goes round it.
  Hints.win_gravity = StaticGravity;
  if (Frame != TWindowFrame::Sizeable) {
    Hints.flags |= PMinSize | PMaxSize;
    // Equal limits fix the size: at 300 by 200 both minimum and maximum are 300 by 200. A new size
    // therefore needs this hint written again, or the window manager may hold the window to the
    // old one.
    Hints.min_width = Hints.max_width = Hints.width;
    Hints.min_height = Hints.max_height = Hints.height;
  }
  XSetWMNormalHints(Connection, Id, &Hints);
}

void SetStateForMap(Display* Connection, const TLinuxAtoms& Atoms, Window Id,
                    const TWindowTraits& Traits) {
  std::vector<Atom> State;
  if (Traits.Stacking == TWindowStacking::StaysOnTop)
    State.push_back(Atoms.NetWmStateAbove);
  if (Traits.Taskbar == TTaskbarButton::None)
    State.push_back(Atoms.NetWmStateSkipTaskbar);
  if (Traits.Role == TWindowRole::Tool)
    State.push_back(Atoms.NetWmStateSkipPager);
  // Written even when empty, so that states left from an earlier map do not return.
  SetAtoms(Connection, Id, Atoms.NetWmState, State);
}

void RequestAbove(Display* Connection, const TLinuxAtoms& Atoms, Window Root, Window Id) {
  // The third long would name a second state to change in the same message; 0 means none.
  SendToRoot(Connection, Root, Id, Atoms.NetWmState,
             {StateAdd, static_cast<long>(Atoms.NetWmStateAbove), 0, FromApplication});
}

void RequestActive(Display* Connection, const TLinuxAtoms& Atoms, Window Root, Window Id) {
  // The request carries no time of a user's action, and the last 0 names no currently active
  // window of the program.
  SendToRoot(Connection, Root, Id, Atoms.NetActiveWindow, {FromApplication, CurrentTime, 0});
}

} // namespace WindowHints

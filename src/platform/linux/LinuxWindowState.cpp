/*
 * Reads window properties that a window manager sets, and sends it one request. ReadLongs copies
 * format 32 values into a vector, so its callers judge an answer by its length and own no Xlib
 * memory. RequestFrameExtents only sends: the answer arrives later as a property, which
 * ReadFrameExtents then reads. A window that has gone reads as having no property, provided the
 * installed X error handler returns.
 */
#include "platform/linux/LinuxWindowState.h"

#include <vector>

namespace {

// The format 32 values of property `Name` of window `Id`, as longs; empty when it has none.
std::vector<long> ReadLongs(Display* Connection, Window Id, Atom Name, Atom Type, long MostLongs) {
  Atom Got = XNone;
  int Format = 0;
  unsigned long Count = 0, After = 0;
  unsigned char* Data = nullptr;
  std::vector<long> Values;
  // The server returns no items when the property has another type than Type, so a mismatch also
  // ends as an empty vector.
  if (XGetWindowProperty(Connection, Id, Name, 0, MostLongs, XFalse, Type, &Got, &Format, &Count,
                         &After, &Data) != XSuccess)
    return Values;
  if (Data != nullptr && Format == 32) {
    // Xlib hands out format 32 items as C longs, 8 bytes each on 64-bit Linux, so a 32-bit pointer
    // would misread them.
    const auto* Longs = reinterpret_cast<const long*>(Data);
    Values.assign(Longs, Longs + Count);
  }
  if (Data != nullptr)
    XFree(Data);
  return Values;
}

} // namespace

namespace WindowState {

std::optional<long> ReadWmState(Display* Connection, const TLinuxAtoms& Atoms, Window Id) {
  const std::vector<long> State = ReadLongs(Connection, Id, Atoms.WmState, Atoms.WmState, 2);
  if (State.empty())
    return std::nullopt;
  return State[0];
}

std::optional<TFrameBorders> ReadFrameExtents(Display* Connection, const TLinuxAtoms& Atoms,
                                              Window Id) {
  const std::vector<long> Borders =
      ReadLongs(Connection, Id, Atoms.NetFrameExtents, XA_CARDINAL, 4);
  // A property of three values gives none; the order is left, right, top, bottom.
  if (Borders.size() != 4)
    return std::nullopt;
  return TFrameBorders{static_cast<std::int32_t>(Borders[0]), static_cast<std::int32_t>(Borders[1]),
                       static_cast<std::int32_t>(Borders[2]),
                       static_cast<std::int32_t>(Borders[3])};
}

bool Supports(Display* Connection, const TLinuxAtoms& Atoms, Window Root, Atom Feature) {
  for (const long Listed : ReadLongs(Connection, Root, Atoms.NetSupported, XA_ATOM, 1024))
    if (static_cast<Atom>(Listed) == Feature)
      return true;
  return false;
}

std::optional<std::string> WindowManagerName(Display* Connection, const TLinuxAtoms& Atoms,
                                             Window Root) {
  const auto CheckWindow = [&](Window Of) {
    const std::vector<long> Named =
        ReadLongs(Connection, Of, Atoms.NetSupportingWmCheck, XA_WINDOW, 1);
    return Named.size() == 1 ? static_cast<Window>(Named[0]) : XNone;
  };
  const Window Manager = CheckWindow(Root);
  // A live check window names itself; an id left on the root by an ended manager fails this second
  // read.
  if (Manager == XNone || CheckWindow(Manager) != Manager)
    return std::nullopt;
  Atom Got = XNone;
  int Format = 0;
  unsigned long Count = 0, After = 0;
  unsigned char* Data = nullptr;
  // The length counts 4-byte units: 64 allows 256 bytes of name.
  if (XGetWindowProperty(Connection, Manager, Atoms.NetWmName, 0, 64, XFalse, Atoms.Utf8String,
                         &Got, &Format, &Count, &After, &Data) != XSuccess ||
      Data == nullptr)
    return std::nullopt;
  std::optional<std::string> Name;
  if (Format == 8)
    Name.emplace(reinterpret_cast<const char*>(Data), Count);
  XFree(Data);
  return Name;
}

void RequestFrameExtents(Display* Connection, const TLinuxAtoms& Atoms, Window Root, Window Id) {
  XEvent Event{};
  Event.xclient.type = ClientMessage;
  Event.xclient.window = Id;
  Event.xclient.message_type = Atoms.NetRequestFrameExtents;
  Event.xclient.format = 32;
  // The manager listens on the root with these masks, so the event goes there while its window
  // field names Id.
  XSendEvent(Connection, Root, XFalse, SubstructureNotifyMask | SubstructureRedirectMask, &Event);
}

} // namespace WindowState

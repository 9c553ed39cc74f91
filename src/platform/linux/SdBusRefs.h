#pragma once
// Owning handles of sd-bus's reference-counted objects, for the files that talk D-Bus (the tray
// icon, the power service): each drops its reference when it goes.
// Implements: the connection (flushed and closed first), the slot and the message. Leaves out:
// the other object kinds, which no file uses.

#include <systemd/sd-bus.h>

#include <memory>

struct TSdBusUnref {
  void operator()(sd_bus* Bus) const { sd_bus_flush_close_unref(Bus); }
};
struct TSdBusSlotUnref {
  void operator()(sd_bus_slot* Slot) const { sd_bus_slot_unref(Slot); }
};
struct TSdBusMessageUnref {
  void operator()(sd_bus_message* Message) const { sd_bus_message_unref(Message); }
};

using TSdBus = std::unique_ptr<sd_bus, TSdBusUnref>;
using TSdBusSlot = std::unique_ptr<sd_bus_slot, TSdBusSlotUnref>; // unref'd: its match or call ends
using TSdBusMessage = std::unique_ptr<sd_bus_message, TSdBusMessageUnref>;

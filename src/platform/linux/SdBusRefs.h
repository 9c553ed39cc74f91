#pragma once
// Owning references to sd-bus objects, for the files that talk D-Bus: a connection, a message, a
// slot (a pending call or a match; dropping it cancels that) and an error. Only the sd-bus files
// of the backend include this header.
// Leaves out: sharing (each reference has one owner; take another with sd_bus_..._ref where a
// second owner is needed).

#include <systemd/sd-bus.h>

#include <memory>

namespace SdBus {

// Closing drops what is still queued rather than waiting to send it: a connection is dropped
// only after its calls have had their replies, and a close must never hang on a stuck peer.
struct TBusClose {
  void operator()(sd_bus* Bus) const { sd_bus_close_unref(Bus); }
};
// A connection that sends what it still holds before it closes: the tray icon's last signals.
struct TBusFlushClose {
  void operator()(sd_bus* Bus) const { sd_bus_flush_close_unref(Bus); }
};
struct TMessageUnref {
  void operator()(sd_bus_message* Message) const { sd_bus_message_unref(Message); }
};
struct TSlotUnref {
  void operator()(sd_bus_slot* Slot) const { sd_bus_slot_unref(Slot); }
};

using TBus = std::unique_ptr<sd_bus, TBusClose>;
using TFlushedBus = std::unique_ptr<sd_bus, TBusFlushClose>;
using TMessage = std::unique_ptr<sd_bus_message, TMessageUnref>;
using TSlot = std::unique_ptr<sd_bus_slot, TSlotUnref>;

// An error that a call may fill; freed when it goes.
class TError {
 public:
  TError() = default;
  TError(const TError&) = delete;
  TError& operator=(const TError&) = delete;
  ~TError() { sd_bus_error_free(&FError); }

  sd_bus_error* Get() { return &FError; }
  bool Is(const char* Name) const { return sd_bus_error_has_name(&FError, Name) != 0; }

 private:
  sd_bus_error FError{}; // all null, as SD_BUS_ERROR_NULL (a C compound literal) makes it
};

} // namespace SdBus

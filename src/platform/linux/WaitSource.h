#pragma once
// What the Linux message wait watches besides the X connection: a descriptor and a deadline of
// another connection (the tray icon's session bus, the power service's system bus), so that its
// messages are handled as soon as they come, also while no timer is running.

#include <cstdint>
#include <optional>

class TWaitSource {
 public:
  virtual ~TWaitSource() = default;
  // The descriptor to watch, or -1 for none just now.
  virtual int Descriptor() const = 0;
  // The poll() events to watch it for (POLLIN, POLLOUT...).
  virtual short Events() const = 0;
  // When it wants to be processed even if its descriptor stays quiet, in milliseconds of
  // CLOCK_MONOTONIC (see MonotonicClock.h); none when it does not.
  virtual std::optional<std::uint64_t> Deadline() const = 0;
  // Called after a wait in which its descriptor became ready or its deadline passed; handles all
  // that can be handled without blocking.
  virtual void Process() = 0;
};

// The message wait's list of sources. A source is not owned; it is removed before it ends.
class TWaitSources {
 public:
  virtual ~TWaitSources() = default;
  virtual void AddWaitSource(TWaitSource& Source) = 0;
  virtual void RemoveWaitSource(TWaitSource& Source) = 0;
};

#pragma once
// Opening web addresses with the desktop's own opener, xdg-open, started as a child process.
// Implements: opening and the close. The opener gets the address as its one argument and runs
// without a shell, its input from /dev/null, with none of our descriptors but the standard output
// and error, and the default signal state; the call returns as soon as it is started. Openers
// that have ended are reaped at the next opening and at the close, so none stays behind as a
// zombie.
// Leaves out: telling anyone that the opener is missing or failed (a link then opens nothing);
// waiting for an opener that is still running.

#include "platform/emulation/LinkBackend.h"

#include <sys/types.h>

#include <vector>

class TLinuxLinks : public TLinkBackend {
 public:
  TLinuxLinks() = default;
  TLinuxLinks(const TLinuxLinks&) = delete;
  TLinuxLinks& operator=(const TLinuxLinks&) = delete;
  ~TLinuxLinks() override;

  void Open(const std::string& Address) override;
  void Close() override;

 private:
  // Collects the openers that have ended, without waiting for the others.
  void ReapEnded();

  std::vector<pid_t> FOpeners; // started and not yet reaped
};

#pragma once
// Opening web addresses with the desktop's own opener, xdg-open, started as a child process.
// Implements: both calls. The text goes through the same address rule as on Windows, and a text
// that the rule refuses starts nothing. The opener runs without a shell, its input from
// /dev/null, with none of our descriptors but the standard output and error, and the default
// signal state; the call returns as soon as it is started. Openers that have ended are reaped at
// the next call and at the close, so none stays behind as a zombie.
// Leaves out: telling anyone that the opener is missing or failed (a link then opens nothing, as
// on Windows without the link library); waiting for an opener that is still running.

#include "platform/LinkOpener.h"

#include <sys/types.h>

#include <vector>

class TLinuxLinks : public TLinkOpener {
 public:
  TLinuxLinks() = default;
  TLinuxLinks(const TLinuxLinks&) = delete;
  TLinuxLinks& operator=(const TLinuxLinks&) = delete;
  ~TLinuxLinks() override;

  void HyperLink(const char16_t* Address) override;
  void CloseHyperLink() override;

 private:
  // Collects the openers that have ended, without waiting for the others.
  void ReapEnded();

  std::vector<pid_t> FOpeners; // started and not yet reaped
};

// The wait of the Linux display: one poll() over the X connection, the wait sources and the
// termination signals, until the earliest deadline, on the monotonic clock.
// Implements: flushing, taking what Xlib already read before waiting, the deadline as the
// earlier of the window system's next timer and the sources' own, the wait retried on EINTR with
// the time left, every event drained once the connection is readable; SIGTERM, SIGHUP and SIGINT
// through a signalfd (each unless it was ignored when the program started), which end the session
// and the program with it (the system sends the signal once, and kills what is left soon after).
// Leaves out: other signals (their default actions stay), and a wait that ends on its own with
// nothing to wait for: with no timer, no source and no connection left, it waits for ever.

#include "platform/linux/LinuxDisplay.h"
#include "platform/linux/MonotonicClock.h"

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <limits>

void TLinuxDisplay::WatchSignals() {
  sigset_t Watched;
  sigemptyset(&Watched);
  for (const int Signal : {SIGTERM, SIGHUP, SIGINT}) {
    struct sigaction Current {};
    // A signal ignored at the start (nohup, a shell's background job) stays ignored.
    if (sigaction(Signal, nullptr, &Current) == 0 && Current.sa_handler != SIG_IGN)
      sigaddset(&Watched, Signal);
  }
  // Blocked, they wait in the descriptor; the link opener's children start with none blocked.
  if (sigprocmask(SIG_BLOCK, &Watched, nullptr) == 0)
    FSignals = signalfd(-1, &Watched, SFD_NONBLOCK | SFD_CLOEXEC);
}

void TLinuxDisplay::DrainEvents() {
  while (XPending(FDisplay) > 0) {
    XEvent Event;
    XNextEvent(FDisplay, &Event);
    HandleEvent(Event);
  }
}

std::uint64_t TLinuxDisplay::NowMs() const {
  return MonotonicMs();
}

void TLinuxDisplay::Poll() {
  DrainEvents();
}

void TLinuxDisplay::Wait() {
  // XPending flushes what we asked and reads what came; events already read would otherwise
  // wait in Xlib's buffer while poll() sees a quiet descriptor.
  if (XPending(FDisplay) > 0) {
    DrainEvents();
    return;
  }
  std::optional<std::uint64_t> Deadline = FEvents->NextDue();
  std::vector<pollfd> Watched{{ConnectionNumber(FDisplay), POLLIN, 0}};
  if (FSignals >= 0)
    Watched.push_back({FSignals, POLLIN, 0});
  const std::size_t FirstSource = Watched.size();
  const std::vector<TWaitSource*> Sources = FSources;
  for (TWaitSource* Source : Sources) {
    Watched.push_back({Source->Descriptor(), Source->Events(), 0}); // -1 is left alone
    if (const std::optional<std::uint64_t> Due = Source->Deadline())
      Deadline = std::min(Deadline.value_or(*Due), *Due);
  }
  int Ready = 0;
  for (;;) {
    int Timeout = -1;
    if (Deadline) {
      const std::uint64_t Now = MonotonicMs();
      Timeout = *Deadline <= Now ? 0
                                 : static_cast<int>(std::min<std::uint64_t>(
                                       *Deadline - Now, std::numeric_limits<int>::max()));
    }
    Ready = poll(Watched.data(), Watched.size(), Timeout);
    if (Ready >= 0 || errno != EINTR)
      break;
  }
  if (Ready < 0)
    return; // nothing to wait on any more
  // A closed or broken connection is read too: Xlib's I/O error handler then ends the program,
  // where a wait that saw only POLLHUP would spin.
  if ((Watched[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
    DrainEvents();
  if (FSignals >= 0 && (Watched[1].revents & POLLIN) != 0) {
    signalfd_siginfo Info;
    while (read(FSignals, &Info, sizeof Info) == static_cast<ssize_t>(sizeof Info)) {
    }
    FEvents->SessionEnding(TSessionEnd::Forced);
  }
  const std::uint64_t Now = MonotonicMs();
  for (std::size_t I = 0; I < Sources.size(); ++I) {
    TWaitSource* Source = Sources[I];
    if (std::find(FSources.begin(), FSources.end(), Source) == FSources.end())
      continue; // removed meanwhile
    const std::optional<std::uint64_t> Due = Source->Deadline();
    if (Watched[FirstSource + I].revents != 0 || (Due && *Due <= Now))
      Source->Process();
  }
}

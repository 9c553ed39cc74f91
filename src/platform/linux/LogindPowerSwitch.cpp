#include "platform/linux/LogindPowerSwitch.h"

#include "platform/linux/BusFailure.h"
#include "platform/linux/MonotonicClock.h"
#include "platform/linux/SdBusRefs.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace {

using TClock = std::chrono::steady_clock; // CLOCK_MONOTONIC
using std::chrono::microseconds;

// How long a request may take, connecting included: the program ends after the power-off
// request, and the countdown must not stall on a bus that does not answer.
constexpr auto CallTime = std::chrono::seconds(3);
constexpr std::uint64_t CallMs = std::chrono::milliseconds(CallTime).count();

constexpr const char* Logind = "org.freedesktop.login1";
constexpr const char* ManagerPath = "/org/freedesktop/login1";
constexpr const char* Manager = "org.freedesktop.login1.Manager";

// The answers of a logind that lacks PowerOffWithFlags (before version 246).
constexpr std::array Unknown = {"org.freedesktop.DBus.Error.UnknownMethod",
                                "org.freedesktop.DBus.Error.UnknownInterface",
                                "org.freedesktop.DBus.Error.InvalidArgs"};

} // namespace

struct TLogindPowerSwitch::TConnection {
  SdBus::TBus Bus;
  SdBus::TSlot LockCall;       // the pending Inhibit, dropped before the bus; none when none
  std::uint64_t LockUntil = 0; // when it is given up, in MonotonicMs()

  static int OnLockAnswer(sd_bus_message* Reply, void* Switch, sd_bus_error*);
};

namespace {

struct TPendingReply {
  SdBus::TMessage Reply; // none until it comes
};

int KeepReply(sd_bus_message* Reply, void* Pending, sd_bus_error*) {
  static_cast<TPendingReply*>(Pending)->Reply.reset(sd_bus_message_ref(Reply));
  return 0;
}

// Sends the call and waits for its reply (an error reply included) until the deadline. None, with
// the errno value in `Errno`, when the connection fails or the deadline passes first. sd_bus_call
// would wait on its own default timeout while the connection is still being set up, so the
// waiting is done here.
SdBus::TMessage CallBefore(sd_bus* Bus, sd_bus_message* Call, TClock::time_point Deadline,
                           int& Errno) {
  TPendingReply Pending;
  SdBus::TSlot Slot; // dropped before Pending: no reply can reach it afterwards
  const auto Left = [&] {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<microseconds>(Deadline - TClock::now()).count());
  };
  Errno = -ETIMEDOUT;
  if (TClock::now() >= Deadline)
    return {};
  sd_bus_slot* Sent = nullptr;
  Errno = sd_bus_call_async(Bus, &Sent, Call, KeepReply, &Pending, Left());
  if (Errno < 0)
    return {};
  Slot.reset(Sent);
  while (!Pending.Reply) {
    Errno = sd_bus_process(Bus, nullptr);
    if (Errno < 0)
      return {};
    if (Errno > 0)
      continue;
    Errno = -ETIMEDOUT;
    if (TClock::now() >= Deadline)
      return {};
    Errno = sd_bus_wait(Bus, Left());
    if (Errno < 0 && Errno != -EINTR)
      return {};
  }
  Errno = 0;
  return std::move(Pending.Reply);
}

// A call of the manager's method with the arguments that Append adds.
template <typename TAppend>
SdBus::TMessage CallManager(sd_bus* Bus, const char* Method, TClock::time_point Deadline,
                            int& Errno, TAppend Append) {
  sd_bus_message* Made = nullptr;
  Errno = sd_bus_message_new_method_call(Bus, &Made, Logind, ManagerPath, Manager, Method);
  if (Errno < 0)
    return {};
  SdBus::TMessage Call(Made);
  Errno = Append(Call.get());
  if (Errno < 0)
    return {};
  return CallBefore(Bus, Call.get(), Deadline, Errno);
}

bool IsUnknownMethod(sd_bus_message* Reply) {
  const sd_bus_error* Error = sd_bus_message_get_error(Reply);
  for (const char* Name : Unknown)
    if (sd_bus_error_has_name(Error, Name))
      return true;
  return false;
}

// Says on the standard error why logind's Method did not do it, if it did not.
bool ReportedFailure(const char* Method, const SdBus::TMessage& Reply, int Errno) {
  if (Reply)
    return ReportIfFailed(Method, Logind, Reply.get());
  ReportBusFailure(Method, Logind, nullptr, Errno);
  return true;
}

} // namespace

TLogindPowerSwitch::TLogindPowerSwitch(TWaitSources& Waits) : FWaits(Waits) {
  FWaits.AddWaitSource(*this);
}

TLogindPowerSwitch::~TLogindPowerSwitch() {
  FWaits.RemoveWaitSource(*this);
  ReleaseLock();
}

TLogindPowerSwitch::TConnection* TLogindPowerSwitch::Connection() {
  if (FConnection && sd_bus_is_open(FConnection->Bus.get()) > 0)
    return FConnection.get();
  CloseConnection(-ECONNRESET);
  // DBUS_SYSTEM_BUS_ADDRESS, when set, names the bus; the socket is opened close-on-exec.
  sd_bus* Opened = nullptr;
  if (const int Failed = sd_bus_open_system(&Opened); Failed < 0) {
    ReportBusFailure("sd_bus_open_system", "the system bus", nullptr, Failed);
    return nullptr;
  }
  FConnection = std::make_unique<TConnection>(TConnection{SdBus::TBus(Opened), {}, 0});
  return FConnection.get();
}

void TLogindPowerSwitch::CloseConnection(int Why) {
  if (LockAsked()) {
    ReportBusFailure("Inhibit", Logind, nullptr, Why);
    FKeepAwake = false;
  }
  FConnection.reset();
}

void TLogindPowerSwitch::DropIdleConnection() {
  if (!LockAsked())
    FConnection.reset();
}

bool TLogindPowerSwitch::LockAsked() const {
  return FConnection && FConnection->LockCall;
}

bool TLogindPowerSwitch::PowerOff() {
  // The one call that waits: the program ends after it, and nothing is left to show meanwhile.
  const auto Deadline = TClock::now() + CallTime;
  bool Done = false;
  if (TConnection* Bus = Connection()) {
    const char* Method = "PowerOffWithFlags";
    int Errno = 0;
    SdBus::TMessage Reply =
        CallManager(Bus->Bus.get(), Method, Deadline, Errno, [](sd_bus_message* Call) {
          return sd_bus_message_append(Call, "t", std::uint64_t{0});
        });
    if (Reply && IsUnknownMethod(Reply.get())) {
      Method = "PowerOff";
      Reply = CallManager(Bus->Bus.get(), Method, Deadline, Errno, [](sd_bus_message* Call) {
        return sd_bus_message_append(Call, "b", 0); // not interactive
      });
    }
    Done = !ReportedFailure(Method, Reply, Errno);
  }
  DropIdleConnection();
  return Done;
}

bool TLogindPowerSwitch::KeepAwake() {
  FKeepAwake = true;
  // A lock still asked for, even one let go meanwhile, is kept when it comes.
  if (FLock >= 0 || LockAsked())
    return true;
  if (!AskForLock()) {
    FKeepAwake = false;
    DropIdleConnection();
  }
  return FKeepAwake;
}

void TLogindPowerSwitch::LetSleep() {
  FKeepAwake = false; // a lock still asked for is dropped when it comes
  ReleaseLock();
}

bool TLogindPowerSwitch::AskForLock() {
  TConnection* Bus = Connection();
  if (Bus == nullptr)
    return false;
  sd_bus_slot* Sent = nullptr;
  // Only queued here: the connection's setup and the answer are handled in the message wait.
  const int Failed = sd_bus_call_method_async(
      Bus->Bus.get(), &Sent, Logind, ManagerPath, Manager, "Inhibit", TConnection::OnLockAnswer,
      this, "ssss", "sleep:idle", "Quiletta", "Counting down to the power-off", "block");
  if (Failed < 0) {
    ReportBusFailure("Inhibit", Logind, nullptr, Failed);
    return false;
  }
  Bus->LockCall.reset(Sent);
  Bus->LockUntil = MonotonicMs() + CallMs;
  return true;
}

int TLogindPowerSwitch::TConnection::OnLockAnswer(sd_bus_message* Reply, void* Switch,
                                                  sd_bus_error*) {
  auto& Power = *static_cast<TLogindPowerSwitch*>(Switch);
  Power.FConnection->LockCall.reset(); // sd-bus holds the slot until this returns
  Power.TakeLock(Reply);
  return 0;
}

void TLogindPowerSwitch::TakeLock(sd_bus_message* Reply) {
  if (ReportIfFailed("Inhibit", Logind, Reply)) {
    FKeepAwake = false;
    return;
  }
  // Not wanted any more: the reply's descriptor is closed with the reply, and logind drops the
  // lock then.
  if (!FKeepAwake)
    return;
  int Received = -1; // the message's own, closed with it
  int Failed = sd_bus_message_read(Reply, "h", &Received);
  if (Failed >= 0 && (FLock = fcntl(Received, F_DUPFD_CLOEXEC, 3)) < 0)
    Failed = -errno;
  if (Failed < 0) {
    ReportBusFailure("Inhibit", Logind, nullptr, Failed);
    FKeepAwake = false;
  }
}

void TLogindPowerSwitch::ReleaseLock() {
  if (FLock < 0)
    return;
  close(FLock); // logind drops the lock when the last copy of its descriptor goes
  FLock = -1;
}

int TLogindPowerSwitch::Descriptor() const {
  return FConnection ? sd_bus_get_fd(FConnection->Bus.get()) : -1;
}

short TLogindPowerSwitch::Events() const {
  const int Wanted = FConnection ? sd_bus_get_events(FConnection->Bus.get()) : 0;
  return static_cast<short>(Wanted < 0 ? 0 : Wanted);
}

std::optional<std::uint64_t> TLogindPowerSwitch::Deadline() const {
  if (!FConnection)
    return std::nullopt;
  std::optional<std::uint64_t> Due;
  std::uint64_t Usec = UINT64_MAX;
  if (sd_bus_get_timeout(FConnection->Bus.get(), &Usec) >= 0 && Usec != UINT64_MAX)
    Due = (Usec + 999) / 1000; // not earlier than sd-bus wants: a wait cut short spins
  // Ours: while the connection is being set up, sd-bus's timeout is its own 25 s for that.
  if (LockAsked())
    Due = std::min(Due.value_or(FConnection->LockUntil), FConnection->LockUntil);
  return Due;
}

void TLogindPowerSwitch::Process() {
  if (!FConnection)
    return;
  int Result = 0;
  while ((Result = sd_bus_process(FConnection->Bus.get(), nullptr)) > 0) {
  }
  if (LockAsked() && MonotonicMs() >= FConnection->LockUntil)
    CloseConnection(-ETIMEDOUT);
  else if (Result < 0)
    CloseConnection(Result); // a broken connection's descriptor would stay readable for ever
  DropIdleConnection();
}

#include "platform/linux/LinuxPowerService.h"

#include "platform/WindowsValues.h"
#include "platform/linux/SdBusRefs.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>

#include <array>

struct TLinuxPowerService::TConnection {
  SdBus::TBus Bus;
};

namespace {

using TClock = std::chrono::steady_clock; // CLOCK_MONOTONIC
using std::chrono::microseconds;

// How long a request may take, connecting included: the program ends after the power-off
// request, and the countdown must not stall on a bus that does not answer.
constexpr auto CallTime = std::chrono::seconds(3);

constexpr const char* Logind = "org.freedesktop.login1";
constexpr const char* ManagerPath = "/org/freedesktop/login1";
constexpr const char* Manager = "org.freedesktop.login1.Manager";

// The answers of a logind that lacks PowerOffWithFlags (before version 246).
constexpr std::array Unknown = {"org.freedesktop.DBus.Error.UnknownMethod",
                                "org.freedesktop.DBus.Error.UnknownInterface",
                                "org.freedesktop.DBus.Error.InvalidArgs"};

struct TPendingReply {
  SdBus::TMessage Reply; // none until it comes
};

int KeepReply(sd_bus_message* Reply, void* Pending, sd_bus_error*) {
  static_cast<TPendingReply*>(Pending)->Reply.reset(sd_bus_message_ref(Reply));
  return 0;
}

// Sends the call and waits for its reply (an error reply included) until the deadline. None when
// the connection fails or the deadline passes first. sd_bus_call would wait on its own default
// timeout while the connection is still being set up, so the waiting is done here.
SdBus::TMessage CallBefore(sd_bus* Bus, sd_bus_message* Call, TClock::time_point Deadline) {
  TPendingReply Pending;
  SdBus::TSlot Slot; // dropped before Pending: no reply can reach it afterwards
  const auto Left = [&] {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<microseconds>(Deadline - TClock::now()).count());
  };
  if (TClock::now() >= Deadline)
    return {};
  sd_bus_slot* Sent = nullptr;
  if (sd_bus_call_async(Bus, &Sent, Call, KeepReply, &Pending, Left()) < 0)
    return {};
  Slot.reset(Sent);
  while (!Pending.Reply) {
    const int Processed = sd_bus_process(Bus, nullptr);
    if (Processed < 0)
      return {};
    if (Processed > 0)
      continue;
    if (TClock::now() >= Deadline)
      return {};
    const int Waited = sd_bus_wait(Bus, Left());
    if (Waited < 0 && Waited != -EINTR)
      return {};
  }
  return std::move(Pending.Reply);
}

// A call of the manager's method with the arguments that Append adds.
template <typename TAppend>
SdBus::TMessage CallManager(sd_bus* Bus, const char* Method, TClock::time_point Deadline,
                            TAppend Append) {
  sd_bus_message* Made = nullptr;
  if (sd_bus_message_new_method_call(Bus, &Made, Logind, ManagerPath, Manager, Method) < 0)
    return {};
  SdBus::TMessage Call(Made);
  if (Append(Call.get()) < 0)
    return {};
  return CallBefore(Bus, Call.get(), Deadline);
}

bool IsUnknownMethod(sd_bus_message* Reply) {
  const sd_bus_error* Error = sd_bus_message_get_error(Reply);
  for (const char* Name : Unknown)
    if (sd_bus_error_has_name(Error, Name))
      return true;
  return false;
}

bool Accepted(const SdBus::TMessage& Reply) {
  return Reply && !sd_bus_message_is_method_error(Reply.get(), nullptr);
}

} // namespace

TLinuxPowerService::TLinuxPowerService() = default;

TLinuxPowerService::~TLinuxPowerService() {
  ReleaseLock();
}

TLinuxPowerService::TConnection* TLinuxPowerService::Connection() {
  if (FConnection && sd_bus_is_open(FConnection->Bus.get()) > 0)
    return FConnection.get();
  FConnection.reset();
  // DBUS_SYSTEM_BUS_ADDRESS, when set, names the bus; the socket is opened close-on-exec.
  sd_bus* Opened = nullptr;
  if (sd_bus_open_system(&Opened) < 0)
    return nullptr;
  FConnection = std::make_unique<TConnection>(TConnection{SdBus::TBus(Opened)});
  return FConnection.get();
}

void TLinuxPowerService::DropIdleConnection() {
  if (FLock < 0)
    FConnection.reset();
}

TProcessHandle TLinuxPowerService::GetCurrentProcess() {
  return static_cast<TProcessHandle>(~std::uintptr_t{0}); // Windows' value for its own process
}

bool TLinuxPowerService::OpenProcessToken(TProcessHandle, std::uint32_t, TTokenHandle& Token) {
  Token = static_cast<TTokenHandle>(1);
  return true;
}

bool TLinuxPowerService::LookupPrivilegeValueA(std::string_view, std::string_view, TLuid&) {
  return true;
}

bool TLinuxPowerService::AdjustTokenPrivileges(TTokenHandle, bool, const TTokenPrivileges&,
                                               std::uint32_t, std::uint32_t* ReturnLength) {
  if (ReturnLength != nullptr)
    *ReturnLength = 0;
  return true;
}

bool TLinuxPowerService::ExitWindowsEx(std::uint32_t, std::uint32_t) {
  const auto Deadline = TClock::now() + CallTime;
  bool Done = false;
  if (TConnection* Bus = Connection()) {
    SdBus::TMessage Reply =
        CallManager(Bus->Bus.get(), "PowerOffWithFlags", Deadline, [](sd_bus_message* Call) {
          return sd_bus_message_append(Call, "t", std::uint64_t{0});
        });
    if (Reply && IsUnknownMethod(Reply.get()))
      Reply = CallManager(Bus->Bus.get(), "PowerOff", Deadline, [](sd_bus_message* Call) {
        return sd_bus_message_append(Call, "b", 0); // not interactive
      });
    Done = Accepted(Reply);
  }
  DropIdleConnection();
  return Done;
}

std::uint32_t TLinuxPowerService::SetThreadExecutionState(std::uint32_t Flags) {
  using WinValues::EsContinuous;
  using WinValues::EsSystemRequired;
  const std::uint32_t Previous = EsContinuous | FExecutionState;
  if ((Flags & EsContinuous) == 0)
    return Previous;
  const bool Wanted = (Flags & EsSystemRequired) != 0;
  if (!Wanted)
    ReleaseLock();
  const bool Granted = !Wanted || FLock >= 0 || TakeLock();
  DropIdleConnection();
  if (!Granted)
    return 0;
  FExecutionState = Flags & ~EsContinuous;
  return Previous;
}

bool TLinuxPowerService::TakeLock() {
  TConnection* Bus = Connection();
  if (Bus == nullptr)
    return false;
  SdBus::TMessage Reply =
      CallManager(Bus->Bus.get(), "Inhibit", TClock::now() + CallTime, [](sd_bus_message* Call) {
        return sd_bus_message_append(Call, "ssss", "sleep:idle", "Quiletta",
                                     "Counting down to the power-off", "block");
      });
  if (!Accepted(Reply))
    return false;
  int Received = -1; // the message's own, closed with it
  if (sd_bus_message_read(Reply.get(), "h", &Received) < 0)
    return false;
  FLock = fcntl(Received, F_DUPFD_CLOEXEC, 3);
  return FLock >= 0;
}

void TLinuxPowerService::ReleaseLock() {
  if (FLock < 0)
    return;
  close(FLock); // logind drops the lock when the last copy of its descriptor goes
  FLock = -1;
}

// The Linux power service (the emulated calls over logind's switch) against a stand-in logind on a
// private system bus. Run through tests/dbus/with-logind-mock.sh, which starts the buses and the
// stand-in; the program refuses to run on any other bus.

#include "platform/WindowsValues.h"
#include "platform/emulation/EmulatedPower.h"
#include "platform/linux/LogindPowerSwitch.h"
#include "platform/linux/MonotonicClock.h"
#include "platform/linux/SdBusRefs.h"
#include "platform/linux/WaitSource.h"

#include "SilentBus.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace WinValues;
using TInhibitor = std::array<std::string, 4>; // what, who, why, mode

constexpr std::uint32_t PowerOffFlags = EwxShutdown | EwxForce | EwxPowerOff;
constexpr std::uint32_t KeptAwake = EsContinuous | EsSystemRequired;
constexpr const char* LogindName = "org.freedesktop.login1";

std::string Raise(const char* Error) {
  return std::string("raise dbus.exceptions.DBusException('refused', name='") + Error + "')";
}

// The stand-in logind, reached over a connection of the test's own: its controls and its log.
class TLogindMock {
 public:
  TLogindMock() {
    sd_bus* Opened = nullptr;
    if (sd_bus_open_system(&Opened) < 0)
      throw std::runtime_error("no private system bus");
    FBus.reset(Opened);
  }

  // Back to the template as it starts, with or without PowerOffWithFlags; the log starts anew.
  void Reset(bool WithFlags = true) {
    Call("org.freedesktop.DBus.Mock", "Reset", "");
    if (WithFlags)
      AddMethod("PowerOffWithFlags", "t", "");
    std::ifstream Log(LogPath(), std::ios::ate);
    FLogStart = Log.tellg();
  }

  // Adds or replaces a method of the manager; Code runs in the stand-in.
  void AddMethod(const char* Name, const char* Signature, const std::string& Code) {
    Call("org.freedesktop.DBus.Mock", "AddMethod", "sssss", "org.freedesktop.login1.Manager", Name,
         Signature, "", Code.c_str());
  }

  // The calls since the reset, each as the method and its arguments as the log prints them.
  std::vector<std::string> Log() const {
    std::ifstream File(LogPath());
    File.seekg(FLogStart);
    std::vector<std::string> Found;
    for (std::string Line; std::getline(File, Line);) {
      std::string Call = Line.substr(Line.find(' ') + 1); // after the timestamp
      if (Call.find(" raised: ") == std::string::npos)
        Found.push_back(std::move(Call));
    }
    return Found;
  }

  // The arguments of each call of Method since the reset.
  std::vector<std::string> Calls(const std::string& Method) const {
    std::vector<std::string> Found;
    for (const std::string& Call : Log())
      if (Call == Method)
        Found.emplace_back();
      else if (Call.starts_with(Method + ' '))
        Found.push_back(Call.substr(Method.size() + 1));
    return Found;
  }

  // The locks held now (the stand-in drops a lock a moment after its descriptor closes).
  std::vector<TInhibitor> Inhibitors() {
    SdBus::TMessage Reply = Call("org.freedesktop.login1.Manager", "ListInhibitors", "");
    std::vector<TInhibitor> Held;
    sd_bus_message_enter_container(Reply.get(), 'a', "(ssssuu)");
    const char* Text[4] = {};
    std::uint32_t User = 0;
    std::uint32_t Process = 0;
    while (sd_bus_message_read(Reply.get(), "(ssssuu)", &Text[0], &Text[1], &Text[2], &Text[3],
                               &User, &Process) > 0)
      Held.push_back({Text[0], Text[1], Text[2], Text[3]});
    return Held;
  }

 private:
  static const char* LogPath() { return std::getenv("QUILETTA_LOGIND_LOG"); }

  template <typename... TArguments>
  SdBus::TMessage Call(const char* Interface, const char* Method, const char* Signature,
                       TArguments... Arguments) {
    SdBus::TError Error;
    sd_bus_message* Reply = nullptr;
    if (sd_bus_call_method(FBus.get(), "org.freedesktop.login1", "/org/freedesktop/login1",
                           Interface, Method, Error.Get(), &Reply, Signature, Arguments...) < 0)
      throw std::runtime_error(std::string(Method) + " failed: " + Error.Get()->message);
    return SdBus::TMessage(Reply);
  }

  SdBus::TBus FBus;
  std::streamoff FLogStart = 0;
};

// DBUS_SYSTEM_BUS_ADDRESS changed for a scope, to another place in the private directory.
class TSystemBusAt {
 public:
  explicit TSystemBusAt(const std::string& Address) : FOld(std::getenv("DBUS_SYSTEM_BUS_ADDRESS")) {
    setenv("DBUS_SYSTEM_BUS_ADDRESS", Address.c_str(), 1);
  }
  ~TSystemBusAt() { setenv("DBUS_SYSTEM_BUS_ADDRESS", FOld.c_str(), 1); }

 private:
  std::string FOld;
};

std::string PrivateDir() {
  return std::getenv("QUILETTA_PRIVATE_BUS_DIR");
}

std::set<int> OpenDescriptors() {
  std::set<int> Open;
  DIR* Folder = opendir("/proc/self/fd");
  while (dirent* Entry = readdir(Folder))
    if (Entry->d_name[0] != '.')
      Open.insert(std::atoi(Entry->d_name));
  Open.erase(dirfd(Folder));
  closedir(Folder);
  return Open;
}

// The standard error, into a file while it lives.
class TStandardError {
 public:
  TStandardError() : FFile(std::tmpfile()), FSaved(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    dup2(fileno(FFile), STDERR_FILENO);
  }
  ~TStandardError() {
    std::fflush(stderr);
    dup2(FSaved, STDERR_FILENO);
    close(FSaved);
    std::fclose(FFile);
  }

  // What was written since, a line each, sorted: failures of calls in flight come in any order.
  std::vector<std::string> Lines() const {
    std::fflush(stderr);
    std::rewind(FFile);
    std::vector<std::string> Found;
    std::array<char, 512> Line{};
    while (std::fgets(Line.data(), Line.size(), FFile) != nullptr)
      Found.emplace_back(Line.data());
    std::sort(Found.begin(), Found.end());
    return Found;
  }

 private:
  std::FILE* FFile;
  int FSaved;
};

std::string FailureLine(const char* Call, const char* Why, const char* Peer = LogindName) {
  return std::string("quiletta: ") + Call + " of " + Peer + " failed: " + Why + "\n";
}

// The power service as the Linux platform assembles it.
class TLinuxPower : private TLogindPowerSwitch, public TEmulatedPower {
 public:
  explicit TLinuxPower(TWaitSources& Waits)
      : TLogindPowerSwitch(Waits), TEmulatedPower(static_cast<TPowerSwitch&>(*this)) {}
};

// The steps by which the program enables the shutdown privilege before it asks for the power-off.
bool EnableShutdown(TPowerService& Power) {
  TTokenHandle Token = TTokenHandle::None;
  TTokenPrivileges Privileges;
  Privileges.PrivilegeCount = 1;
  Privileges.Attributes = SePrivilegeEnabled;
  return Power.OpenProcessToken(Power.GetCurrentProcess(), TokenAdjustPrivileges | TokenQuery,
                                Token) &&
         Power.LookupPrivilegeValueA("", "SeShutdownPrivilege", Privileges.Luid) &&
         Power.AdjustTokenPrivileges(Token, false, Privileges, 0, nullptr);
}

class TTestWaits : public TWaitSources {
 public:
  void AddWaitSource(TWaitSource& Source) override { Sources.push_back(&Source); }
  void RemoveWaitSource(TWaitSource& Source) override { std::erase(Sources, &Source); }
  std::vector<TWaitSource*> Sources;
};

class Logind : public testing::Test {
 protected:
  void SetUp() override { Mock.Reset(); }

  // Waits as the program's message wait does (the sources' descriptors and deadlines only)
  // until `Done` holds, for at most five seconds.
  bool PumpUntil(const std::function<bool()>& Done) {
    const std::uint64_t GiveUp = MonotonicMs() + 5000;
    while (!Done()) {
      const std::uint64_t Now = MonotonicMs();
      if (Now > GiveUp)
        return false;
      std::uint64_t Until = Now + 50; // looks at `Done` again meanwhile
      std::vector<pollfd> Watched;
      for (const TWaitSource* Source : Waits.Sources) {
        Watched.push_back({Source->Descriptor(), Source->Events(), 0});
        Until = std::min(Until, Source->Deadline().value_or(Until));
      }
      poll(Watched.data(), Watched.size(), static_cast<int>(Until > Now ? Until - Now : 0));
      const std::vector<TWaitSource*> Sources = Waits.Sources;
      for (std::size_t I = 0; I < Sources.size(); ++I) {
        const std::optional<std::uint64_t> Due = Sources[I]->Deadline();
        if (Watched[I].revents != 0 || (Due && *Due <= MonotonicMs()))
          Sources[I]->Process();
      }
    }
    return true;
  }

  // Until the power service has its answers and has closed its connection.
  bool Answered() {
    return PumpUntil([&] { return Waits.Sources.at(0)->Descriptor() < 0; });
  }

  // The locks held, once they are Count, or as they are after a few seconds.
  std::vector<TInhibitor> InhibitorsOnce(std::size_t Count) {
    std::vector<TInhibitor> Held;
    PumpUntil([&] { return (Held = Mock.Inhibitors()).size() == Count; });
    return Held;
  }

  TLogindMock Mock;
  TTestWaits Waits;
};

const TInhibitor OurLock = {"sleep:idle", "Quiletta", "Counting down to the power-off", "block"};

TEST_F(Logind, ThePowerOffPathSendsOnePowerOffWithFlagsAndNothingElse) {
  const TStandardError Errors;
  TLinuxPower Power(Waits);
  TTokenHandle Token = TTokenHandle::None;
  EXPECT_TRUE(
      Power.OpenProcessToken(Power.GetCurrentProcess(), TokenAdjustPrivileges | TokenQuery, Token));
  EXPECT_NE(Token, TTokenHandle::None);
  TTokenPrivileges Privileges;
  EXPECT_TRUE(Power.LookupPrivilegeValueA("", "SeShutdownPrivilege", Privileges.Luid));
  Privileges.PrivilegeCount = 1;
  Privileges.Attributes = SePrivilegeEnabled;
  std::uint32_t ReturnLength = 77;
  EXPECT_TRUE(Power.AdjustTokenPrivileges(Token, false, Privileges, 0, &ReturnLength));
  EXPECT_EQ(ReturnLength, 0u);
  EXPECT_TRUE(Mock.Log().empty()) << "the privilege steps reached logind";

  EXPECT_TRUE(Power.ExitWindowsEx(PowerOffFlags, 0));
  EXPECT_EQ(Mock.Calls("PowerOffWithFlags"), std::vector<std::string>{"0"});
  EXPECT_TRUE(Mock.Calls("PowerOff").empty());
  EXPECT_TRUE(Errors.Lines().empty());
}

TEST_F(Logind, AnOlderLogindIsAskedWithPowerOffAndARefusalIsFinal) {
  struct TCase {
    const char* Name;
    const char* WithFlagsRaises = nullptr; // none: the method is missing
    const char* PowerOffRaises = nullptr;  // none: PowerOff accepts
    bool Accepted;
    std::vector<std::string> PowerOffCalls = {};
    std::vector<std::string> Errors = {};
  };
  const char* Denied = "org.freedesktop.DBus.Error.AccessDenied";
  const char* Interactive = "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired";
  const TCase Cases[] = {
      {.Name = "PowerOffWithFlags missing", .Accepted = true, .PowerOffCalls = {"False"}},
      {.Name = "unknown method",
       .WithFlagsRaises = "org.freedesktop.DBus.Error.UnknownMethod",
       .Accepted = true,
       .PowerOffCalls = {"False"}},
      {.Name = "unknown interface",
       .WithFlagsRaises = "org.freedesktop.DBus.Error.UnknownInterface",
       .Accepted = true,
       .PowerOffCalls = {"False"}},
      {.Name = "invalid arguments",
       .WithFlagsRaises = "org.freedesktop.DBus.Error.InvalidArgs",
       .Accepted = true,
       .PowerOffCalls = {"False"}},
      {.Name = "access denied",
       .WithFlagsRaises = Denied,
       .Accepted = false,
       .Errors = {FailureLine("PowerOffWithFlags", Denied)}},
      {.Name = "interactive authorization required",
       .WithFlagsRaises = Interactive,
       .Accepted = false,
       .Errors = {FailureLine("PowerOffWithFlags", Interactive)}},
      {.Name = "PowerOff refused too",
       .PowerOffRaises = Denied,
       .Accepted = false,
       .PowerOffCalls = {"False"},
       .Errors = {FailureLine("PowerOff", Denied)}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Mock.Reset(false);
    if (Case.WithFlagsRaises != nullptr)
      Mock.AddMethod("PowerOffWithFlags", "t", Raise(Case.WithFlagsRaises));
    if (Case.PowerOffRaises != nullptr)
      Mock.AddMethod("PowerOff", "b", Raise(Case.PowerOffRaises));
    const TStandardError Errors;
    TLinuxPower Power(Waits);
    ASSERT_TRUE(EnableShutdown(Power));
    EXPECT_EQ(Power.ExitWindowsEx(PowerOffFlags, 0), Case.Accepted);
    EXPECT_EQ(Mock.Calls("PowerOff"), Case.PowerOffCalls);
    EXPECT_EQ(Errors.Lines(), Case.Errors);
  }
}

TEST_F(Logind, WithoutLogindTheLockIsRefusedWithoutWaitingAndEachFailureSaysWhy) {
  const TSilentBus Silent;
  const char* NoLogind = "org.freedesktop.DBus.Error.ServiceUnknown";
  const char* TimedOut = "Connection timed out";
  const char* NoSocket = "No such file or directory";
  const struct {
    const char* Name;
    std::string Address;
    std::uint32_t Started; // what the start of the countdown returns
    std::vector<std::string> Errors;
    bool Stuck = false; // logind takes the calls and answers none in time
  } Buses[] = {
      {"no socket",
       "unix:path=" + PrivateDir() + "/missing.socket",
       0,
       {FailureLine("sd_bus_open_system", NoSocket, "the system bus"),
        FailureLine("sd_bus_open_system", NoSocket, "the system bus")}},
      {"a bus without logind",
       std::getenv("DBUS_SESSION_BUS_ADDRESS"),
       EsContinuous,
       {FailureLine("Inhibit", NoLogind), FailureLine("PowerOffWithFlags", NoLogind)}},
      {"a socket that never answers",
       Silent.Address(),
       EsContinuous,
       {FailureLine("Inhibit", TimedOut), FailureLine("PowerOffWithFlags", TimedOut)}},
      {"a logind that does not answer",
       std::getenv("DBUS_SYSTEM_BUS_ADDRESS"),
       EsContinuous,
       {FailureLine("Inhibit", TimedOut), FailureLine("PowerOffWithFlags", TimedOut)},
       true},
  };
  for (const auto& Bus : Buses) {
    SCOPED_TRACE(Bus.Name);
    if (Bus.Stuck) // the stand-in handles one call at a time: the power-off waits behind it
      Mock.AddMethod("Inhibit", "ssss",
                     "import time; time.sleep(3.5); " + Raise("org.freedesktop.DBus.Error.Failed"));
    const TSystemBusAt Elsewhere(Bus.Address);
    const TStandardError Errors;
    TLinuxPower Power(Waits);
    ASSERT_TRUE(EnableShutdown(Power));
    auto Start = std::chrono::steady_clock::now();
    EXPECT_EQ(Power.SetThreadExecutionState(KeptAwake), Bus.Started);
    // The click that starts the countdown must not wait for the bus's 3 s.
    EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::milliseconds(500));
    Start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Power.ExitWindowsEx(PowerOffFlags, 0));
    // The power-off gives up after a few seconds, well before sd-bus's own 25.
    EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(10));
    EXPECT_TRUE(Answered());
    EXPECT_EQ(Power.SetThreadExecutionState(EsContinuous), EsContinuous) << "a lock is recorded";
    EXPECT_EQ(Errors.Lines(), Bus.Errors);
    if (!Bus.Stuck) {
      EXPECT_TRUE(Mock.Log().empty());
    }
  }
}

TEST_F(Logind, TheCountdownHoldsOneLockUntilItStops) {
  const TStandardError Errors;
  TLinuxPower Power(Waits);
  EXPECT_EQ(Power.SetThreadExecutionState(KeptAwake), EsContinuous);
  ASSERT_TRUE(Answered()); // the stand-in lists the lock before its answer is read
  EXPECT_EQ(InhibitorsOnce(1), std::vector<TInhibitor>{OurLock});
  EXPECT_EQ(Mock.Calls("Inhibit").size(), 1u);

  EXPECT_EQ(Power.SetThreadExecutionState(KeptAwake), KeptAwake);
  EXPECT_EQ(Mock.Calls("Inhibit").size(), 1u) << "a second lock was asked for";

  EXPECT_EQ(Power.SetThreadExecutionState(EsContinuous), KeptAwake);
  EXPECT_TRUE(InhibitorsOnce(0).empty()) << "the lock outlived the stop";
  EXPECT_EQ(Power.SetThreadExecutionState(EsContinuous), EsContinuous);

  // Started again: a new lock.
  EXPECT_EQ(Power.SetThreadExecutionState(KeptAwake), EsContinuous);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(InhibitorsOnce(1), std::vector<TInhibitor>{OurLock});
  EXPECT_EQ(Mock.Calls("Inhibit").size(), 2u);
  EXPECT_EQ(Power.SetThreadExecutionState(EsContinuous), KeptAwake);
  EXPECT_TRUE(InhibitorsOnce(0).empty());
  EXPECT_TRUE(Errors.Lines().empty());
}

TEST_F(Logind, WhatTheLastStateWantsIsHeldOnceTheAnswerComes) {
  // Each sequence is asked before any answer is read: one Inhibit, and a lock only if the last
  // state wants one.
  const struct {
    const char* Name;
    std::vector<bool> Started;
  } Sequences[] = {
      {"start, stop", {true, false}},
      {"start, stop, start", {true, false, true}},
      {"start, stop, start, stop", {true, false, true, false}},
  };
  for (const auto& Sequence : Sequences) {
    SCOPED_TRACE(Sequence.Name);
    Mock.Reset();
    const std::set<int> Before = OpenDescriptors();
    TLinuxPower Power(Waits);
    for (const bool Started : Sequence.Started)
      Power.SetThreadExecutionState(Started ? KeptAwake : EsContinuous);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Mock.Calls("Inhibit").size(), 1u);
    const bool Wanted = Sequence.Started.back();
    EXPECT_EQ(InhibitorsOnce(Wanted ? 1 : 0).size(), Wanted ? 1u : 0u);
    EXPECT_EQ(OpenDescriptors().size(), Before.size() + (Wanted ? 1 : 0)) << "the lock's copy";
    EXPECT_EQ(Power.SetThreadExecutionState(EsContinuous), Wanted ? KeptAwake : EsContinuous);
    EXPECT_TRUE(InhibitorsOnce(0).empty());
  }
}

TEST_F(Logind, TheLockGoesWithTheService) {
  {
    TLinuxPower Power(Waits);
    Power.SetThreadExecutionState(KeptAwake);
    ASSERT_EQ(InhibitorsOnce(1).size(), 1u);
  }
  EXPECT_TRUE(Waits.Sources.empty());
  EXPECT_TRUE(InhibitorsOnce(0).empty());
}

TEST_F(Logind, ARefusedLockIsSaidOnceAndAskedForAgain) {
  const char* Denied = "org.freedesktop.DBus.Error.AccessDenied";
  Mock.AddMethod("Inhibit", "ssss", Raise(Denied));
  const TStandardError Errors;
  TLinuxPower Power(Waits);
  EXPECT_EQ(Power.SetThreadExecutionState(KeptAwake), EsContinuous);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Power.SetThreadExecutionState(EsContinuous), EsContinuous);
  EXPECT_EQ(Errors.Lines(), std::vector{FailureLine("Inhibit", Denied)});

  Mock.Reset();
  EXPECT_EQ(Power.SetThreadExecutionState(KeptAwake), EsContinuous);
  EXPECT_EQ(InhibitorsOnce(1), std::vector<TInhibitor>{OurLock});
  EXPECT_EQ(Errors.Lines().size(), 1u);
}

TEST_F(Logind, NoDescriptorOfTheBusOrTheLockReachesAChild) {
  const std::set<int> Before = OpenDescriptors();
  const auto ExpectAddedClosedOnExec = [&](const char* What) {
    int Added = 0;
    for (const int Descriptor : OpenDescriptors()) {
      if (Before.contains(Descriptor))
        continue;
      ++Added;
      EXPECT_NE(fcntl(Descriptor, F_GETFD) & FD_CLOEXEC, 0) << What << ": " << Descriptor;
    }
    EXPECT_EQ(Added, 1) << What;
  };
  TLinuxPower Power(Waits);
  ASSERT_EQ(Power.SetThreadExecutionState(KeptAwake), EsContinuous);
  ExpectAddedClosedOnExec("the connection");
  ASSERT_TRUE(Answered());
  ASSERT_EQ(InhibitorsOnce(1).size(), 1u);
  ExpectAddedClosedOnExec("the lock, the connection closed");
}

} // namespace

int main(int Count, char** Arguments) {
  // Nothing here may reach the machine's own buses or its logind.
  const char* Dir = std::getenv("QUILETTA_PRIVATE_BUS_DIR");
  const char* System = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
  const char* Session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const auto Private = [&](const char* Address, const char* Kind) {
    return Dir != nullptr && Address != nullptr &&
           std::string_view(Address).starts_with(std::string("unix:path=") + Dir + "/" + Kind +
                                                 ".socket");
  };
  if (!Private(System, "system") || !Private(Session, "session") ||
      std::getenv("QUILETTA_LOGIND_LOG") == nullptr) {
    std::cerr << "LogindTest runs only on private buses: use tests/dbus/with-logind-mock.sh\n";
    return 2;
  }
  testing::InitGoogleTest(&Count, Arguments);
  return RUN_ALL_TESTS();
}

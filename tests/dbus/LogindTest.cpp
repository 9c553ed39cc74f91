// The Linux power service against a stand-in logind on a private system bus. Run through
// tests/dbus/with-logind-mock.sh, which starts the buses and the stand-in; the program refuses
// to run on any other bus.

#include "platform/WindowsValues.h"
#include "platform/linux/LinuxPowerService.h"
#include "platform/linux/SdBusRefs.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace WinValues;
using TInhibitor = std::array<std::string, 4>; // what, who, why, mode

constexpr std::uint32_t PowerOffFlags = EwxShutdown | EwxForce | EwxPowerOff;
constexpr std::uint32_t KeptAwake = EsContinuous | EsSystemRequired;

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

  // The locks held, once they are Count (the stand-in drops a lock a moment after its
  // descriptor closes), or as they are after a few seconds.
  std::vector<TInhibitor> InhibitorsOnce(std::size_t Count) {
    const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::vector<TInhibitor> Held = Inhibitors();
    while (Held.size() != Count && std::chrono::steady_clock::now() < GiveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      Held = Inhibitors();
    }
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

// A socket that takes connections into its backlog and never answers them.
class TSilentBus {
 public:
  TSilentBus() : FPath(PrivateDir() + "/silent.socket") {
    FSocket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    std::strncpy(Address.sun_path, FPath.c_str(), sizeof Address.sun_path - 1);
    if (bind(FSocket, reinterpret_cast<sockaddr*>(&Address), sizeof Address) != 0 ||
        listen(FSocket, 8) != 0)
      throw std::runtime_error("no silent socket");
  }
  ~TSilentBus() {
    close(FSocket);
    unlink(FPath.c_str());
  }
  std::string Address() const { return "unix:path=" + FPath; }

 private:
  std::string FPath;
  int FSocket = -1;
};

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

class Logind : public testing::Test {
 protected:
  void SetUp() override { Mock.Reset(); }

  TLogindMock Mock;
};

const TInhibitor OurLock = {"sleep:idle", "Quiletta", "Counting down to the power-off", "block"};

TEST_F(Logind, ThePowerOffPathSendsOnePowerOffWithFlagsAndNothingElse) {
  TLinuxPowerService Power;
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
}

TEST_F(Logind, AnOlderLogindIsAskedWithPowerOffAndARefusalIsFinal) {
  struct TCase {
    const char* Name;
    const char* WithFlagsRaises; // nullptr: the method is missing
    const char* PowerOffRaises;  // nullptr: PowerOff accepts
    bool Accepted;
    std::vector<std::string> PowerOffCalls;
  };
  const TCase Cases[] = {
      {"PowerOffWithFlags missing", nullptr, nullptr, true, {"False"}},
      {"unknown method", "org.freedesktop.DBus.Error.UnknownMethod", nullptr, true, {"False"}},
      {"unknown interface",
       "org.freedesktop.DBus.Error.UnknownInterface",
       nullptr,
       true,
       {"False"}},
      {"invalid arguments", "org.freedesktop.DBus.Error.InvalidArgs", nullptr, true, {"False"}},
      {"access denied", "org.freedesktop.DBus.Error.AccessDenied", nullptr, false, {}},
      {"interactive authorization required",
       "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired",
       nullptr,
       false,
       {}},
      {"PowerOff refused too",
       nullptr,
       "org.freedesktop.DBus.Error.AccessDenied",
       false,
       {"False"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Mock.Reset(false);
    if (Case.WithFlagsRaises != nullptr)
      Mock.AddMethod("PowerOffWithFlags", "t", Raise(Case.WithFlagsRaises));
    if (Case.PowerOffRaises != nullptr)
      Mock.AddMethod("PowerOff", "b", Raise(Case.PowerOffRaises));
    TLinuxPowerService Power;
    EXPECT_EQ(Power.ExitWindowsEx(PowerOffFlags, 0), Case.Accepted);
    EXPECT_EQ(Mock.Calls("PowerOff"), Case.PowerOffCalls);
  }
}

TEST_F(Logind, WithoutLogindNothingIsGrantedAndNothingWaitsLong) {
  const TSilentBus Silent;
  const std::pair<const char*, std::string> Buses[] = {
      {"no socket", "unix:path=" + PrivateDir() + "/missing.socket"},
      {"a bus without logind", std::getenv("DBUS_SESSION_BUS_ADDRESS")},
      {"a socket that never answers", Silent.Address()},
  };
  for (const auto& [Name, Address] : Buses) {
    SCOPED_TRACE(Name);
    const TSystemBusAt Elsewhere(Address);
    TLinuxPowerService Power;
    const auto Start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Power.ExitWindowsEx(PowerOffFlags, 0));
    EXPECT_EQ(Power.SetThreadExecutionState(KeptAwake), 0u);
    EXPECT_EQ(Power.SetThreadExecutionState(EsContinuous), EsContinuous);
    // Each request gives up after a few seconds, well before sd-bus's own 25.
    EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(15));
  }
  EXPECT_TRUE(Mock.Log().empty());
}

TEST_F(Logind, TheCountdownHoldsOneLockUntilItStops) {
  TLinuxPowerService Power;
  EXPECT_EQ(Power.SetThreadExecutionState(KeptAwake), EsContinuous);
  EXPECT_EQ(Mock.InhibitorsOnce(1), std::vector<TInhibitor>{OurLock});
  EXPECT_EQ(Mock.Calls("Inhibit").size(), 1u);

  EXPECT_EQ(Power.SetThreadExecutionState(KeptAwake), KeptAwake);
  EXPECT_EQ(Mock.Calls("Inhibit").size(), 1u) << "a second lock was asked for";

  EXPECT_EQ(Power.SetThreadExecutionState(EsContinuous), KeptAwake);
  EXPECT_TRUE(Mock.InhibitorsOnce(0).empty()) << "the lock outlived the stop";
  EXPECT_EQ(Power.SetThreadExecutionState(EsContinuous), EsContinuous);

  // Started again: a new lock.
  EXPECT_EQ(Power.SetThreadExecutionState(KeptAwake), EsContinuous);
  EXPECT_EQ(Mock.InhibitorsOnce(1), std::vector<TInhibitor>{OurLock});
  EXPECT_EQ(Mock.Calls("Inhibit").size(), 2u);
  EXPECT_EQ(Power.SetThreadExecutionState(EsContinuous), KeptAwake);
  EXPECT_TRUE(Mock.InhibitorsOnce(0).empty());
}

TEST_F(Logind, TheLockGoesWithTheService) {
  {
    TLinuxPowerService Power;
    Power.SetThreadExecutionState(KeptAwake);
    ASSERT_EQ(Mock.InhibitorsOnce(1).size(), 1u);
  }
  EXPECT_TRUE(Mock.InhibitorsOnce(0).empty());
}

TEST_F(Logind, ARefusedLockChangesNothingAndIsAskedForAgain) {
  Mock.AddMethod("Inhibit", "ssss", Raise("org.freedesktop.DBus.Error.AccessDenied"));
  TLinuxPowerService Power;
  EXPECT_EQ(Power.SetThreadExecutionState(KeptAwake), 0u);
  EXPECT_EQ(Power.SetThreadExecutionState(EsContinuous), EsContinuous);

  Mock.Reset();
  EXPECT_EQ(Power.SetThreadExecutionState(KeptAwake), EsContinuous);
  EXPECT_EQ(Mock.InhibitorsOnce(1), std::vector<TInhibitor>{OurLock});
}

TEST_F(Logind, NoDescriptorOfTheBusOrTheLockReachesAChild) {
  const std::set<int> Before = OpenDescriptors();
  TLinuxPowerService Power;
  ASSERT_EQ(Power.SetThreadExecutionState(KeptAwake), EsContinuous);
  int Added = 0;
  for (const int Descriptor : OpenDescriptors()) {
    if (Before.contains(Descriptor))
      continue;
    ++Added;
    EXPECT_NE(fcntl(Descriptor, F_GETFD) & FD_CLOEXEC, 0) << "descriptor " << Descriptor;
  }
  EXPECT_GE(Added, 2) << "the connection and the lock";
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

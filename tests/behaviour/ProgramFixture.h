#pragma once
// The program on a simulated machine of its own: the platform installed, the toolkit's
// application made, and helpers that start the program and let virtual time pass.

#include "app/Forms.h"
#include "mainwindow/MainWindow.h"
#include "platform/sim/SimPlatform.h"
#include "toolkit/Application.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The power as the tests see it: the Windows calls that the program made, from the journal, and
// what the simulated switch did.
class TPowerView {
 public:
  explicit TPowerView(TSimPlatform& Sim) : FSim(Sim) {}

  void Fail(TPowerStep Step) { FSim.EmulatedPower().Fail(Step); }
  void SetAccountMayShutDown(bool May) { FSim.PowerSim().SetAccountMayShutDown(May); }

  // The security and shutdown calls with their arguments and outcomes, in order.
  std::vector<std::string> Calls() const;
  int ShutdownsStarted() const { return FSim.PowerSim().ShutdownsStarted(); }
  // Whether the system is kept from sleeping now, and how often the program asked about that.
  bool SystemKeptAwake() const { return FSim.PowerSim().SystemKeptAwake(); }
  int ExecutionStateRequests() const;

 private:
  TSimPlatform& FSim;
};

class ProgramTest : public ::testing::Test {
 protected:
  TSimWindowSystem& Windows() { return Sim.Windows(); }
  TPowerView Power() { return TPowerView(Sim); }

  // Start-up as the entry point does it, up to the loop showing the main window.
  void Start();
  // Lets `Ms` of virtual time pass, handling every message on the way, or less when the
  // application ends first.
  void Wait(std::uint64_t Ms);
  void Ticks(std::uint64_t Count) { Wait(Count * 1000); }
  bool Ended() const { return Application->Terminated(); }

  // Sets the time left and shows it, as setting it with the arrows would.
  void SetTime(std::int32_t Hours, std::int32_t Minutes, std::int32_t Seconds);
  // "HH:MM:SS" as the three fields show it.
  std::string Shown() const;
  // "HH:MM", the hours and minutes alone.
  std::string HoursAndMinutes() const;
  // The same as the simulated screen shows it, where the fields are painted.
  std::string OnScreen();

  // A point of a control on the screen, from the control's top-left corner.
  TPoint ScreenPointOf(const TControl& Control, TPoint Local = {1, 1});
  // What a person does, one step each time the program waits with nothing to do (such as in a
  // dialog's modal loop).
  void WhenWaiting(std::vector<std::function<void()>> Steps);
  // Whether the control's pixels on the window show image `Index` of `List` (the part of it
  // that fits the control).
  bool Shows(const TControl& Control, const TImageList& List, std::int32_t Index);
  // Whether they show the bitmap's top-left part.
  bool Shows(const TControl& Control, const TBitmap& Picture);

  // The REG_DWORD stored as `Name` under the program's key; -999999 when there is none.
  std::int32_t SavedInteger(const char* Name);
  // The journal's entries that begin with one of `Prefixes`, in order.
  std::vector<std::string> JournalOf(std::initializer_list<std::string_view> Prefixes);
  // The link library's calls, in order: "HyperLink(text)" and "CloseHyperLink()".
  std::vector<std::string> LinkCalls();

  TSimPlatform Sim;
  TPlatformInstallation Installed{Sim};
  TApplication App;
};

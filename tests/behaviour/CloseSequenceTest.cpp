// Start-up and the end of the program: how each way of closing runs, and what a log-off skips.

#include "ProgramFixture.h"
#include "app/Quiletta.h"
#include "dialogs/AboutBox.h"
#include "dialogs/CloseDialog.h"

namespace {

using CloseSequenceTest = ProgramTest;

TEST_F(CloseSequenceTest, StartsShowingTheDefaultTimeStopped) {
  Start();
  EXPECT_EQ(Application->Title(), "Quiletta");
  EXPECT_EQ(Application->MainForm(), FTimer);
  const TSimWindow& Window = Windows().Window(FTimer->Handle());
  EXPECT_TRUE(Window.Visible);
  EXPECT_EQ(Window.Options.Caption, "Quiletta");
  EXPECT_EQ(Shown(), "00:01:00");
  EXPECT_EQ(OnScreen(), "00:01:00");
  EXPECT_FALSE(FTimer->Timer1->Enabled());
  EXPECT_FALSE(FTimer->FShutdownPending);
  ASSERT_NE(frmAbout, nullptr);
  ASSERT_NE(DlgClose, nullptr);
  EXPECT_FALSE(frmAbout->Visible());
  EXPECT_FALSE(DlgClose->Visible());
}

TEST_F(CloseSequenceTest, ACloseRequestEndsTheProgramWithoutPoweringOff) {
  Start();
  FTimer->Timer1->SetEnabled(true);
  Ticks(10);
  Windows().RequestClose(FTimer->Handle());
  Wait(0);
  EXPECT_TRUE(Ended());
  EXPECT_FALSE(FTimer->FShutdownPending);
  EXPECT_TRUE(Power().Calls().empty());
}

TEST_F(CloseSequenceTest, AWholeRunCountsDownAndPowersOffAtTheEnd) {
  // The countdown is started a second after the window shows, and nothing else happens.
  Windows().At(1000, [] { FTimer->Timer1->SetEnabled(true); });
  EXPECT_EQ(RunQuiletta(), 0);
  EXPECT_EQ(Windows().Now(), 1000u + 61 * 1000);
  EXPECT_TRUE(FTimer->FShutdownPending);
  const std::vector<std::string> PowerOff = {
      "GetCurrentProcess()",
      "OpenProcessToken(current process, access 40) ok",
      R"(LookupPrivilegeValueA("", "SeShutdownPrivilege") ok)",
      "AdjustTokenPrivileges(token, disable all false, count 1 luid 19 attributes 2, length 0, "
      "return length given) ok",
      "ExitWindowsEx(13, 0) granted",
  };
  EXPECT_EQ(Power().Calls(), PowerOff);
  EXPECT_TRUE(Windows().MessageBoxes().empty());
}

TEST_F(CloseSequenceTest, AtTheExpiryTheIconGoesThenTheSettingsAreSavedThenThePowerOff) {
  Sim.RegistrySim().CreateKey("Software\\Quiletta");
  Start();
  SetTime(0, 0, 1);
  FTimer->Timer1->SetEnabled(true);
  Ticks(2);
  ASSERT_TRUE(Ended());
  std::vector<std::string> Order;
  for (const std::string& Entry : JournalOf({"tray:", "registry:", "power: ExitWindowsEx"})) {
    const std::string Kind = Entry.substr(0, Entry.find(':'));
    if (Order.empty() || Order.back() != Kind)
      Order.push_back(Kind);
  }
  EXPECT_EQ(Order, (std::vector<std::string>{"tray", "registry", "power"}));
  EXPECT_TRUE(Sim.Journal().Entries()[0].starts_with("tray: add"));
  EXPECT_EQ(Sim.Tray().Count(), 0u);
}

TEST_F(CloseSequenceTest, TheEndOfTheSessionSkipsTheCloseSequence) {
  Start();
  FTimer->Timer1->SetEnabled(true);
  // Even with a power-off pending, a log-off must not request it: the close sequence is skipped.
  FTimer->FShutdownPending = true;
  Windows().EndSession();
  Wait(0);
  EXPECT_TRUE(Ended());
  EXPECT_TRUE(Power().Calls().empty());
  EXPECT_TRUE(FTimer->Visible());    // the main window was never closed
  EXPECT_EQ(Sim.Tray().Count(), 1u); // nor its tray icon removed
}

TEST_F(CloseSequenceTest, ALogOffThatDoesNotHappenLeavesTheProgramCounting) {
  Sim.RegistrySim().CreateKey("Software\\Quiletta");
  Start();
  FTimer->Timer1->SetEnabled(true);
  // The program says yes each time; then another program says no, or the user cancels.
  for (const auto& [How, After] : {std::pair{TLogOff::RefusedByAnotherProgram, "00:00:58"},
                                   {TLogOff::CancelledByUser, "00:00:56"}}) {
    Windows().EndSession(How);
    Ticks(2);
    EXPECT_FALSE(Ended());
    EXPECT_EQ(Shown(), After);
  }
  EXPECT_TRUE(Power().Calls().empty());
  EXPECT_EQ(Sim.RegistrySim().ValueCount("Software\\Quiletta"), 0u); // nothing saved
  EXPECT_EQ(Sim.Tray().Count(), 1u);
}

} // namespace

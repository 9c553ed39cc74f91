// Start-up and the end of the program: how each way of closing runs, and what a log-off skips.

#include "ProgramFixture.h"
#include "app/Quiletta.h"
#include "dialogs/AboutBox.h"
#include "dialogs/CloseDialog.h"

#include <optional>

namespace {

class CloseSequenceTest : public ProgramTest {
 protected:
  // What the close asked for, in order: "delete" (or "delete refused") for the tray icon, one
  // "save" for the settings written, and "power-off".
  std::vector<std::string> CloseRequests() {
    std::vector<std::string> Requests;
    for (const std::string& Entry :
         JournalOf({"tray: delete", "registry:", "power: ExitWindowsEx"})) {
      const std::string Request = Entry.starts_with("registry:") ? "save"
                                  : Entry.starts_with("power:")  ? "power-off"
                                  : Entry.ends_with(" refused")  ? "delete refused"
                                                                 : "delete";
      if (Requests.empty() || Requests.back() != Request)
        Requests.push_back(Request);
    }
    return Requests;
  }
};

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
  Sim.RegistrySim().Create();
  Start();
  FTimer->Timer1->SetEnabled(true);
  Ticks(10);
  Windows().RequestClose(FTimer->Handle()); // the close box, Alt+F4, the taskbar's Close
  Wait(0);
  EXPECT_TRUE(Ended());
  EXPECT_FALSE(FTimer->FShutdownPending);
  EXPECT_EQ(CloseRequests(), (std::vector<std::string>{"delete", "save"}));
  EXPECT_EQ(Sim.Tray().Count(), 0u);
  EXPECT_TRUE(Power().Calls().empty());
  EXPECT_TRUE(Windows().MessageBoxes().empty()); // no confirmation either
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

// At the expiry the icon goes, then the settings are saved, then the power-off is asked for;
// a shell that refused the icon's add or its delete changes none of it.
struct TExpiryClose {
  const char* Name;
  std::optional<TTrayRequest> Refused = std::nullopt; // the tray request the shell turns down
  std::vector<std::string> Requests;
  std::size_t IconsLeft;
};

void PrintTo(const TExpiryClose& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class ExpiryCloseTest : public CloseSequenceTest,
                        public ::testing::WithParamInterface<TExpiryClose> {};

TEST_P(ExpiryCloseTest, RemovesTheIconSavesThenPowersOff) {
  const TExpiryClose& Case = GetParam();
  if (Case.Refused)
    Sim.Tray().Refuse(*Case.Refused);
  Sim.RegistrySim().Create();
  Start();
  SetTime(0, 0, 1);
  FTimer->Timer1->SetEnabled(true);
  Ticks(2);
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(Sim.Journal().Entries()[0].starts_with("tray: add"));
  EXPECT_EQ(CloseRequests(), Case.Requests);
  EXPECT_EQ(Sim.RegistrySim().Values().size(), 4u);
  EXPECT_EQ(Power().ShutdownsStarted(), 1);
  EXPECT_EQ(Sim.Tray().Count(), Case.IconsLeft);
  EXPECT_TRUE(Windows().MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Shells, ExpiryCloseTest,
    ::testing::Values(TExpiryClose{.Name = "TakingEveryRequest",
                                   .Requests = {"delete", "save", "power-off"},
                                   .IconsLeft = 0},
                      TExpiryClose{.Name = "RefusingTheDelete",
                                   .Refused = TTrayRequest::Remove,
                                   .Requests = {"delete refused", "save", "power-off"},
                                   .IconsLeft = 1},
                      // No icon was added; the delete is asked for all the same.
                      TExpiryClose{.Name = "RefusingTheAdd",
                                   .Refused = TTrayRequest::Show,
                                   .Requests = {"delete refused", "save", "power-off"},
                                   .IconsLeft = 0}),
    [](const ::testing::TestParamInfo<TExpiryClose>& Info) { return Info.param.Name; });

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
  Sim.RegistrySim().Create();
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
  EXPECT_EQ(Sim.RegistrySim().Values().size(), 0u); // nothing saved
  EXPECT_EQ(Sim.Tray().Count(), 1u);
}

} // namespace

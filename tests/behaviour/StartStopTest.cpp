// Starting and stopping the countdown from the round button and from the tray icon, and the
// tray icon's life from the start of the program to the power-off.

#include "ProgramFixture.h"
#include "app/Quiletta.h"
#include "mainwindow/SkinImages.h"
#include "mainwindow/TrayIcon.h"

namespace {

class StartStopTest : public ProgramTest {
 protected:
  void ClickOnOff(TMouseButton Button = TMouseButton::Left) {
    Windows().Click(ScreenPointOf(*FTimer->lbOnOff, {33, 33}), Button);
    Application->ProcessMessages();
  }
  void Tray(TTrayClick Click) {
    Sim.Tray().Click(Click);
    Application->ProcessMessages();
  }
  std::string TrayIcon() {
    const auto Icon = Sim.NotifyIcons().Icon(FTimer->Handle());
    return Icon ? Windows().IconName(Icon->Icon) : "gone";
  }
  bool ShowsRunning() { return Shows(*FTimer->Image2, *FTimer->OnOffbuttons, OnOffImage::Running); }
  bool ShowsStopped() { return Shows(*FTimer->Image2, *FTimer->OnOffbuttons, OnOffImage::Stopped); }
  std::vector<std::string> Requests() { return JournalOf({"tray:", "power: ExitWindowsEx"}); }
};

TEST_F(StartStopTest, TogglesWithTheButtonsPictureAndTheTrayIcon) {
  Start();
  const auto Icon = Sim.NotifyIcons().Icon(FTimer->Handle());
  ASSERT_TRUE(Icon);
  EXPECT_EQ(Icon->Tip, "Quiletta");
  EXPECT_EQ(Icon->CallbackMessage, WM_TRAYNOTIFY);
  EXPECT_EQ(TrayIcon(), "MAINICON");
  EXPECT_EQ(Icon->MenuText, "Start");
  EXPECT_TRUE(ShowsStopped());

  ClickOnOff();
  EXPECT_TRUE(FTimer->Timer1->Enabled());
  EXPECT_TRUE(ShowsRunning());
  EXPECT_EQ(TrayIcon(), "FORMICON");
  EXPECT_EQ(Sim.NotifyIcons().Icon(FTimer->Handle())->Tip, "Quiletta");
  EXPECT_EQ(Sim.NotifyIcons().Icon(FTimer->Handle())->MenuText, "Stop");

  ClickOnOff(TMouseButton::Right); // any button
  EXPECT_FALSE(FTimer->Timer1->Enabled());
  EXPECT_TRUE(ShowsStopped());
  EXPECT_EQ(TrayIcon(), "MAINICON");
  EXPECT_EQ(Sim.NotifyIcons().Icon(FTimer->Handle())->MenuText, "Start");
  EXPECT_EQ(Shown(), "00:01:00"); // the toggle leaves the time and the display alone
}

TEST_F(StartStopTest, StoppingKeepsTheTimeAndStartingBeginsAFreshSecond) {
  Start();
  ClickOnOff();
  Wait(2500);
  EXPECT_EQ(Shown(), "00:00:58");
  ClickOnOff();
  Wait(5000);
  EXPECT_EQ(Shown(), "00:00:58");
  ClickOnOff();
  Wait(999);
  EXPECT_EQ(Shown(), "00:00:58");
  Wait(1);
  EXPECT_EQ(Shown(), "00:00:57");
}

TEST_F(StartStopTest, StartingAtZeroExpiresAtTheFirstTick) {
  Start();
  SetTime(0, 0, 0);
  ClickOnOff();
  Wait(999);
  EXPECT_FALSE(Ended());
  Wait(1);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(Power().ShutdownsStarted(), 1);
}

TEST_F(StartStopTest, ADoubleClickTogglesTwice) {
  Start();
  ClickOnOff();
  ClickOnOff();
  EXPECT_FALSE(FTimer->Timer1->Enabled());
  EXPECT_EQ(JournalOf({"tray: modify"}).size(), 2u);
}

TEST_F(StartStopTest, APressReleasedAwayFromTheButtonStillToggles) {
  Start();
  Windows().MovePointer(ScreenPointOf(*FTimer->lbOnOff, {33, 33}));
  Windows().PressButton(TMouseButton::Left);
  Application->ProcessMessages();
  Windows().MovePointer({5, 5});
  Windows().ReleaseButton(TMouseButton::Left);
  Application->ProcessMessages();
  EXPECT_TRUE(FTimer->Timer1->Enabled());
}

// Shown as any window is, which activates it; the program itself brings it in front of other
// programs' windows only in the last minute.
TEST_F(StartStopTest, TheTrayIconsLeftButtonShowsTheWindowWhereItWas) {
  Start();
  const TRect Where = FTimer->BoundsRect();
  FTimer->Hide();
  TWindowOptions Other;
  Other.Stacking = TWindowStacking::StaysOnTop;
  const TWindowHandle OtherProgram = Windows().CreateForeignWindow(Other);
  Tray(TTrayClick::Left);
  EXPECT_TRUE(FTimer->Visible());
  EXPECT_EQ(FTimer->BoundsRect(), Where);
  EXPECT_EQ(Windows().FocusWindow(), FTimer->Handle());
  EXPECT_EQ(Windows().StackingOrder().front(), FTimer->Handle());
  EXPECT_TRUE(Windows().Exists(OtherProgram));
  // A visible window stays as it is; the double-click's second press is ignored.
  Tray(TTrayClick::Left);
  Tray(TTrayClick::LeftDouble);
  EXPECT_TRUE(FTimer->Visible());
  EXPECT_FALSE(FTimer->Timer1->Enabled());
}

TEST_F(StartStopTest, TheTrayIconsRightButtonTogglesAndLeavesAHiddenWindowHidden) {
  Start();
  FTimer->Hide();
  Tray(TTrayClick::Right);
  EXPECT_TRUE(FTimer->Timer1->Enabled());
  EXPECT_FALSE(FTimer->Visible());
  EXPECT_EQ(TrayIcon(), "FORMICON");
  Tray(TTrayClick::RightDouble); // one toggle: the second press comes as a double-click
  EXPECT_FALSE(FTimer->Timer1->Enabled());
  EXPECT_EQ(TrayIcon(), "MAINICON");
  FTimer->Show();
  EXPECT_TRUE(ShowsStopped()); // the hidden window's button followed
  for (const TTrayClick Other : {TTrayClick::Middle, TTrayClick::PointerOver})
    Tray(Other);
  EXPECT_FALSE(FTimer->Timer1->Enabled());
}

TEST_F(StartStopTest, TheTrayIconIsRemovedBeforeThePowerOff) {
  // Started by the button, stopped and started again from the tray, run to the end.
  Windows().At(1000, [this] { ClickOnOff(); });
  Windows().At(5000, [this] { Tray(TTrayClick::Right); });
  Windows().At(6000, [this] { Tray(TTrayClick::Right); });
  RunQuiletta();
  EXPECT_EQ(Windows().Now(), 1000u + 61 * 1000 + 2000); // stopped for about two ticks
  const std::vector<std::string> Expected = {
      R"(tray: add id 0 flags 7 message 34567 icon MAINICON tip "Quiletta")",
      R"(tray: modify id 0 flags 7 message 34567 icon FORMICON tip "Quiletta")",
      R"(tray: modify id 0 flags 7 message 34567 icon MAINICON tip "Quiletta")",
      R"(tray: modify id 0 flags 7 message 34567 icon FORMICON tip "Quiletta")",
      R"(tray: delete id 0 flags 7 message 34567 icon FORMICON tip "Quiletta")",
      "power: ExitWindowsEx(13, 0) granted",
  };
  EXPECT_EQ(Requests(), Expected);
  EXPECT_EQ(Sim.Tray().Count(), 0u);
}

// When no timer is left, the countdown cannot run: the error is reported, and the button and the
// tray icon must say stopped, so that the next click starts rather than stops.
class NoTimerLeftTest : public StartStopTest {
 protected:
  void ExpectStoppedAfter(const std::function<void()>& Act) {
    Windows().SetTimerLimit(0);
    Act();
    ASSERT_EQ(Windows().MessageBoxes().size(), 1u);
    EXPECT_EQ(Windows().MessageBoxes().back().Text, "Not enough timers available");
    EXPECT_FALSE(FTimer->Timer1->Enabled());
    EXPECT_FALSE(Power().SystemKeptAwake());
    Windows().MovePointer({5, 5}); // off the button, whose hover picture would cover it
    EXPECT_TRUE(ShowsStopped());
    EXPECT_EQ(TrayIcon(), "MAINICON");
    Windows().SetTimerLimit(10);
    ClickOnOff();
    EXPECT_TRUE(FTimer->Timer1->Enabled());
    EXPECT_TRUE(ShowsRunning());
    EXPECT_EQ(TrayIcon(), "FORMICON");
  }
};

TEST_F(NoTimerLeftTest, AtTheStart) {
  Start();
  ExpectStoppedAfter([this] { ClickOnOff(); });
}

TEST_F(NoTimerLeftTest, AtTheReleaseOfAnArrowThatPausedTheCountdown) {
  Start();
  ClickOnOff();
  ExpectStoppedAfter([this] {
    Windows().Click(ScreenPointOf(*FTimer->lbMinUp, {2, 2}));
    Application->ProcessMessages();
  });
}

// A shell that turns the icon down, at the start or at a toggle, changes nothing else: the
// countdown starts and stops, the round button's picture follows, and nothing is reported.
class RefusedTrayTest : public StartStopTest, public ::testing::WithParamInterface<TTrayRequest> {};

TEST_P(RefusedTrayTest, TheToggleStillWorks) {
  const bool NoIcon = GetParam() == TTrayRequest::Show;
  Sim.Tray().Refuse(GetParam());
  Start();
  ClickOnOff();
  EXPECT_TRUE(FTimer->Timer1->Enabled());
  EXPECT_TRUE(ShowsRunning());
  EXPECT_EQ(TrayIcon(), NoIcon ? "gone" : "MAINICON"); // the shell kept what it had
  ClickOnOff();
  EXPECT_FALSE(FTimer->Timer1->Enabled());
  EXPECT_TRUE(ShowsStopped());
  const std::vector<std::string> Modifies = JournalOf({"tray: modify"});
  ASSERT_EQ(Modifies.size(), 2u);
  for (const std::string& Modify : Modifies)
    EXPECT_TRUE(Modify.ends_with(" refused")) << Modify;
  EXPECT_TRUE(Windows().MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Requests, RefusedTrayTest,
                         ::testing::Values(TTrayRequest::Show, TTrayRequest::Change),
                         [](const ::testing::TestParamInfo<TTrayRequest>& Info) {
                           return Info.param == TTrayRequest::Show ? "Add" : "Modify";
                         });

} // namespace

// The window stays within reach whatever the notification area does: a taskbar that starts anew
// gets the icon back with its picture of now, and where no tray shows the icon the hide button
// minimises the window instead of hiding it.

#include "ProgramFixture.h"
#include "app/Quiletta.h"
#include "mainwindow/TrayIcon.h"

namespace {

class TrayReachTest : public ProgramTest {
 protected:
  void Tray(TTrayClick Click) {
    Sim.Tray().Click(Click);
    Application->ProcessMessages();
  }
  void ClickZone(const TControl& Zone) {
    Windows().Click(ScreenPointOf(Zone, {5, 5}));
    Application->ProcessMessages();
  }
  std::string TrayIcon() {
    const auto Icon = Sim.NotifyIcons().Icon(FTimer->Handle());
    return Icon ? Windows().IconName(Icon->Icon) : "gone";
  }
  // Whether the window is where a person can see and click it.
  bool OnScreen() {
    const TSimWindow& Window = Windows().Window(FTimer->Handle());
    return Window.OnScreen() &&
           Windows().WindowAt(ScreenPointOf(*FTimer->lbOnOff, {33, 33})) == FTimer->Handle();
  }
};

TEST_F(TrayReachTest, ARestartedTaskbarGetsTheIconBackWithItsPictureOfNow) {
  Start();
  FTimer->Hide();
  Tray(TTrayClick::Right); // counting, the red icon
  Sim.Tray().StopShell();
  EXPECT_EQ(TrayIcon(), "gone");
  Sim.Tray().StartShell();
  Application->ProcessMessages();
  const auto Icon = Sim.NotifyIcons().Icon(FTimer->Handle());
  ASSERT_TRUE(Icon);
  EXPECT_EQ(Windows().IconName(Icon->Icon), "FORMICON");
  EXPECT_EQ(Icon->Tip, "Quiletta");
  EXPECT_EQ(Icon->CallbackMessage, WM_TRAYNOTIFY);
  EXPECT_EQ(Icon->MenuText, "Stop");
  // And it works as before: the right button stops, the left one shows the window.
  Tray(TTrayClick::Right);
  EXPECT_FALSE(FTimer->Timer1->Enabled());
  EXPECT_EQ(TrayIcon(), "MAINICON");
  Tray(TTrayClick::Left);
  EXPECT_TRUE(OnScreen());
}

TEST_F(TrayReachTest, TheMessageFromAShellThatKeptTheIconOnlyRefreshesIt) {
  Start();
  Windows().Broadcast("TaskbarCreated");
  Application->ProcessMessages();
  EXPECT_EQ(Sim.Tray().Count(), 1u);
  const std::vector<std::string> Requests = JournalOf({"tray:"});
  ASSERT_EQ(Requests.size(), 3u);
  EXPECT_TRUE(Requests[1].starts_with("tray: add") && Requests[1].ends_with(" refused"));
  EXPECT_TRUE(Requests[2].starts_with("tray: modify") && !Requests[2].ends_with(" refused"));
  EXPECT_EQ(TrayIcon(), "MAINICON");
}

TEST_F(TrayReachTest, WithTheTrayIconShownTheHideButtonHides) {
  Start();
  ClickZone(*FTimer->lbMinimizar);
  EXPECT_FALSE(FTimer->Visible());
  EXPECT_FALSE(FTimer->Minimized());
}

// No notification area (none runs yet, or it turned the icon down): a hidden window could not be
// found again, so it goes down to the taskbar, and comes back from there, from an icon that
// appears later, or by itself in the last minute.
class NoTrayTest : public TrayReachTest, public ::testing::WithParamInterface<bool> {
 protected:
  void StartWithoutTray() {
    if (GetParam())
      Sim.Tray().StopShell();
    else
      Sim.Tray().Refuse(TTrayRequest::Show);
    Start();
    ASSERT_EQ(TrayIcon(), "gone");
  }
};

TEST_P(NoTrayTest, TheHideButtonMinimisesAndTheWindowComesBack) {
  StartWithoutTray();
  ClickZone(*FTimer->lbMinimizar);
  EXPECT_TRUE(FTimer->Visible()); // still on the taskbar
  EXPECT_TRUE(FTimer->Minimized());
  EXPECT_FALSE(OnScreen());
  Windows().Show(FTimer->Handle()); // the taskbar button, as a person clicks it
  EXPECT_TRUE(OnScreen());
  EXPECT_FALSE(FTimer->Minimized());
}

TEST_P(NoTrayTest, TheLastMinuteBringsAMinimisedWindowBack) {
  StartWithoutTray();
  ClickZone(*FTimer->lbOnOff);
  ClickZone(*FTimer->lbMinimizar);
  ASSERT_TRUE(FTimer->Minimized());
  Ticks(1);
  EXPECT_TRUE(OnScreen());
  EXPECT_EQ(Windows().StackingOrder().front(), FTimer->Handle());
}

INSTANTIATE_TEST_SUITE_P(Shells, NoTrayTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& Info) {
                           return Info.param ? "NotRunning" : "RefusingTheIcon";
                         });

TEST_F(TrayReachTest, AnIconThatAppearsLaterShowsTheMinimisedWindow) {
  Sim.Tray().StopShell();
  Start();
  ClickZone(*FTimer->lbMinimizar);
  ASSERT_TRUE(FTimer->Minimized());
  Sim.Tray().StartShell();
  Application->ProcessMessages();
  ASSERT_EQ(TrayIcon(), "MAINICON");
  Tray(TTrayClick::Left);
  EXPECT_TRUE(OnScreen());
  EXPECT_EQ(Windows().FocusWindow(), FTimer->Handle());
  // From now on, with the icon there, the hide button hides again.
  ClickZone(*FTimer->lbMinimizar);
  EXPECT_FALSE(FTimer->Visible());
}

// A window minimised by the user (the window system's own button or shortcut) comes back as a
// hidden one does.
TEST_F(TrayReachTest, AWindowMinimisedByTheUserComesBackFromTheTrayAndInTheLastMinute) {
  Start();
  Windows().Minimize(FTimer->Handle());
  Tray(TTrayClick::Left);
  EXPECT_TRUE(OnScreen());
  ClickZone(*FTimer->lbOnOff);
  Windows().Minimize(FTimer->Handle());
  Ticks(1);
  EXPECT_TRUE(OnScreen());
}

} // namespace

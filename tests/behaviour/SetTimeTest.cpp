// Setting the time with the arrows: the steps, the pause from press to release, and the last
// set time that the release records.

#include "ProgramFixture.h"
#include "countdown/TimeSteps.h"
#include "mainwindow/SkinImages.h"

#include <limits>

namespace {

// Sends simulated mouse input to the arrows of the main window and checks what each press and
// release leaves behind. Press and Release each handle the waiting messages before they return, so
// the checks after them see the result. The first test runs a table of times through one click
// each, and the limits of the step functions are tested without a window. The others watch Timer1,
// the arrow's picture and FTimeText around a press; they call Start first, because they reach the
// controls through FTimer.
class SetTimeTest : public ProgramTest {
 protected:
  THotZone* Zone(const std::string& Name) {
    if (Name == "hours up")
      return FTimer->lbHourUp;
    if (Name == "hours down")
      return FTimer->lbHourDown;
    if (Name == "minutes up")
      return FTimer->lbMinUp;
    // Any name but the three above gives this arrow, so a new row in the table must spell its
    // arrow exactly.
    return FTimer->lbMinDown;
  }
  void Press(THotZone* Arrow, TMouseButton Button = TMouseButton::Left) {
    // The pointer goes first, since the button acts where the pointer is.
    Windows().MovePointer(ScreenPointOf(*Arrow, {10, 3}));
    Windows().PressButton(Button);
    Application->ProcessMessages();
  }
  void Release(TMouseButton Button = TMouseButton::Left) {
    // Leaves the pointer alone, so a test can move it between Press and Release.
    Windows().ReleaseButton(Button);
    Application->ProcessMessages();
  }
  void Click(THotZone* Arrow, TMouseButton Button = TMouseButton::Left) {
    Press(Arrow, Button);
    Release(Button);
  }
};

TEST_F(SetTimeTest, OnePressMakesOneStep) {
  struct TCase {
    std::int32_t Hours, Minutes;
    const char* Zone;
    const char* After;
  };
  // The minutes go to the next multiple of 5, not 5 further: 57 gives 60, which carries into
  // 01:00. At 99 hours the carry is lost, so 99:55 gives 99:00. For 99 the remainder is 4: up
  // gives 99 - 4 + 5 = 100 and carries, down gives 95. For -7 it is -2: down gives -5, which
  // borrows an hour and becomes 55.
  const TCase Cases[] = {
      {0, 0, "minutes up", "00:05"},
      {0, 3, "minutes up", "00:05"},
      {0, 5, "minutes up", "00:10"},
      {0, 50, "minutes up", "00:55"},
      {0, 57, "minutes up", "01:00"},
      {98, 55, "minutes up", "99:00"},
      {99, 55, "minutes up", "99:00"},
      {1, 2, "minutes down", "01:00"},
      {1, 0, "minutes down", "00:55"},
      {0, 3, "minutes down", "00:00"},
      {0, 0, "minutes down", "00:00"},
      {99, 30, "hours up", "99:30"},
      {0, 30, "hours down", "00:30"},
      {5, 30, "hours up", "06:30"},
      {5, 30, "hours down", "04:30"},
      // Out of range, as only a stored time brings them: the remainder has the minutes' sign.
      {0, 99, "minutes up", "01:00"},
      {0, 99, "minutes down", "00:95"},
      {0, -3, "minutes up", "00:05"},
      {0, -3, "minutes down", "00:00"},
      {2, -7, "minutes down", "01:55"},
      {150, 10, "hours up", "99:10"},
      {150, 10, "hours down", "149:10"},
      {-4, 10, "hours down", "00:10"},
  };
  Start();
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::to_string(Case.Hours) + ":" + std::to_string(Case.Minutes) + " " + Case.Zone);
    SetTime(Case.Hours, Case.Minutes, 0);
    Click(Zone(Case.Zone));
    EXPECT_EQ(HoursAndMinutes(), Case.After);
    EXPECT_EQ(FTimer->FTimeText, Case.After);
  }
}

TEST(TimeStepsTest, NoStoredValueOverflows) {
  constexpr std::int32_t Largest = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t Smallest = std::numeric_limits<std::int32_t>::min();
  std::int32_t Hours = Largest, Minutes = Largest;
  // The next multiple of 5 would be 2147483650, more than 32 bits hold.
  MinutesUp(Hours, Minutes);
  EXPECT_EQ(Hours, 99);
  EXPECT_EQ(Minutes, 0);
  Hours = Smallest;
  Minutes = Largest;
  MinutesDown(Hours, Minutes);
  EXPECT_EQ(Minutes, Largest - 2); // 2147483645: the multiple of 5 below
  Minutes = Smallest;
  MinutesDown(Hours, Minutes);
  EXPECT_EQ(Hours, Smallest);
  EXPECT_EQ(Minutes, 0);
  HoursDown(Hours);
  EXPECT_EQ(Hours, 0);
  Hours = Smallest;
  // Minutes is set inside the call and still passed by reference. The remainder of -2147483648 is
  // -3, so the step adds 3 + 5 = 8.
  MinutesUp(Hours, Minutes = Smallest);
  EXPECT_EQ(Minutes, Smallest + 8); // the multiple of 5 above, still negative
  EXPECT_EQ(Hours, Smallest);
}

TEST_F(SetTimeTest, APressPausesTheCountdownUntilItsRelease) {
  Start();
  SetTime(0, 10, 42);
  FTimer->Timer1->SetEnabled(true);
  Ticks(1);
  Press(FTimer->lbMinDown);
  EXPECT_FALSE(FTimer->Timer1->Enabled());
  EXPECT_TRUE(Shows(*FTimer->lbMinDown, *FTimer->MinButtons, ArrowImage::DownPressed));
  Wait(5000); // held: one step only, and the countdown stands still
  EXPECT_EQ(Shown(), "00:05:41");
  Release();
  EXPECT_TRUE(FTimer->Timer1->Enabled());
  EXPECT_TRUE(Shows(*FTimer->lbMinDown, *FTimer->MinButtons, ArrowImage::Down));
  EXPECT_EQ(FTimer->FTimeText, "00:05");
  // The next tick comes a full second after the release; the seconds were never touched.
  Wait(999);
  EXPECT_EQ(Shown(), "00:05:41");
  Wait(1);
  EXPECT_EQ(Shown(), "00:05:40");
}

TEST_F(SetTimeTest, AStoppedCountdownStaysStopped) {
  Start();
  Click(FTimer->lbHourUp);
  EXPECT_FALSE(FTimer->Timer1->Enabled());
  // A countdown set going by the click would show 01:00:58 here.
  Ticks(3);
  EXPECT_EQ(Shown(), "01:01:00");
}

TEST_F(SetTimeTest, TheLimitsStillPauseRestoreAndRecord) {
  Start();
  SetTime(99, 30, 0);
  FTimer->Timer1->SetEnabled(true);
  Press(FTimer->lbHourUp);
  EXPECT_FALSE(FTimer->Timer1->Enabled());
  Release();
  EXPECT_TRUE(FTimer->Timer1->Enabled());
  EXPECT_EQ(FTimer->FTimeText, "99:30");
}

TEST_F(SetTimeTest, EveryButtonActsAlikeAndADoubleClickMakesTwoSteps) {
  Start();
  // From the first 00:01, one button gives 00:05 and the other 00:10.
  for (const TMouseButton Button : {TMouseButton::Right, TMouseButton::Middle})
    Click(FTimer->lbMinUp, Button);
  EXPECT_EQ(HoursAndMinutes(), "00:10");
  Click(FTimer->lbHourUp);
  Click(FTimer->lbHourUp);
  EXPECT_EQ(HoursAndMinutes(), "02:10");
}

TEST_F(SetTimeTest, AReleaseAwayFromTheArrowStillLetsTheCountdownGoOn) {
  Start();
  FTimer->Timer1->SetEnabled(true);
  for (const TMouseButton Button : {TMouseButton::Left, TMouseButton::Right}) {
    Press(FTimer->lbMinUp, Button);
    Windows().MovePointer({2, 2}); // off the window altogether
    // The arrow must get this release although the pointer has left it, or Timer1 would stay off.
    Release(Button);
    EXPECT_TRUE(FTimer->Timer1->Enabled());
    EXPECT_EQ(FTimer->FTimeText, HoursAndMinutes());
  }
}

TEST_F(SetTimeTest, LoweringToZeroWhileCountingGoesOnToTheExpiry) {
  Start();
  SetTime(0, 5, 3);
  FTimer->Timer1->SetEnabled(true);
  Click(FTimer->lbMinDown);
  EXPECT_EQ(Shown(), "00:00:03");
  Ticks(3);
  EXPECT_EQ(Shown(), "00:00:00");
  EXPECT_FALSE(Ended());
  // Reaching zero does not end the program; the tick after it does.
  Ticks(1);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(Power().ShutdownsStarted(), 1);
}

} // namespace

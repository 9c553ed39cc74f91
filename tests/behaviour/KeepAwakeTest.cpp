// The system is kept awake (not the display) exactly while the countdown runs: a countdown longer
// than the sleep timeout must not stand still with a sleeping computer.

#include "ProgramFixture.h"
#include "platform/WindowsValues.h"

namespace {

class KeepAwakeTest : public ProgramTest {
 protected:
  void ClickZone(const TControl& Zone) {
    Windows().Click(ScreenPointOf(Zone, {2, 2}));
    Application->ProcessMessages();
  }
  bool Awake() { return Power().SystemKeptAwake(); }
};

TEST_F(KeepAwakeTest, HeldWhileCountingAndLetGoWhenStoppedOrPaused) {
  Start();
  EXPECT_FALSE(Awake());
  ClickZone(*FTimer->lbOnOff);
  EXPECT_TRUE(Awake());

  // An arrow's press pauses, its release resumes.
  Windows().MovePointer(ScreenPointOf(*FTimer->lbMinUp, {2, 2}));
  Windows().PressButton(TMouseButton::Left);
  Application->ProcessMessages();
  EXPECT_FALSE(Awake());
  Windows().ReleaseButton(TMouseButton::Left);
  Application->ProcessMessages();
  EXPECT_TRUE(Awake());

  ClickZone(*FTimer->lbOnOff);
  EXPECT_FALSE(Awake());
  // Stopped, an arrow asks the system nothing.
  const int Requests = Power().ExecutionStateRequests();
  ClickZone(*FTimer->lbHourUp);
  EXPECT_EQ(Power().ExecutionStateRequests(), Requests);
  EXPECT_EQ(Requests, 4);
}

TEST_F(KeepAwakeTest, LetGoWhileTheCloseQuestionIsOpenAndHeldAgainWhenCancelled) {
  Start();
  ClickZone(*FTimer->lbOnOff);
  bool AwakeInDialog = true;
  WhenWaiting({[&] {
    AwakeInDialog = Awake();
    Windows().PressKey(TKey::Escape);
  }});
  ClickZone(*FTimer->lbClose);
  EXPECT_FALSE(AwakeInDialog);
  EXPECT_FALSE(Ended());
  EXPECT_TRUE(Awake());
}

TEST_F(KeepAwakeTest, LetGoAtTheExpiryBeforeThePowerOffAndAtAnyClose) {
  Start();
  SetTime(0, 0, 1);
  ClickZone(*FTimer->lbOnOff);
  Ticks(2);
  ASSERT_TRUE(Ended());
  EXPECT_FALSE(Awake());
  std::vector<std::string> Order =
      JournalOf({"power: SetThreadExecutionState", "tray: delete", "power: ExitWindowsEx"});
  for (std::string& Entry : Order)
    Entry = Entry.substr(0, Entry.find(" id ")); // the tray record's fields do not matter here
  EXPECT_EQ(Order,
            (std::vector<std::string>{"power: SetThreadExecutionState(continuous, system required)",
                                      "power: SetThreadExecutionState(continuous)", "tray: delete",
                                      "power: ExitWindowsEx(13, 0) granted"}));
}

TEST_F(KeepAwakeTest, AClosedProgramKeepsNothingAwake) {
  Start();
  ClickZone(*FTimer->lbOnOff);
  Windows().RequestClose(FTimer->Handle());
  Wait(10);
  ASSERT_TRUE(Ended());
  EXPECT_FALSE(Awake());
}

} // namespace

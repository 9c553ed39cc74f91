// The toolkit's own rules that the program relies on: the timer's periods, its failure, and the
// standard error report that lets the loop go on.

#include "platform/WindowsValues.h"
#include "platform/sim/SimPlatform.h"
#include "toolkit/Application.h"
#include "toolkit/Exception.h"
#include "toolkit/HotZone.h"
#include "toolkit/Timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

class TPlainForm : public TForm {
 public:
  TPlainForm() {
    Clock = Create<TTimer>();
    Clock->SetOnTimer([this](TObject* Sender) {
      EXPECT_EQ(Sender, Clock);
      TickTimes.push_back(Now());
      if (OnTick)
        OnTick();
    });
  }
  static std::uint64_t Now() {
    return static_cast<TSimWindowSystem&>(ThePlatform().WindowSystem()).Now();
  }

  TTimer* Clock;
  std::vector<std::uint64_t> TickTimes;
  std::function<void()> OnTick;
};

class ToolkitTest : public ::testing::Test {
 protected:
  ToolkitTest() {
    App.Initialize();
    App.SetTitle("Quiletta");
    App.CreateForm(Form);
    Form->Show();
  }

  void Wait(std::uint64_t Ms) {
    const std::uint64_t End = Sim.Windows().Now() + Ms;
    App.ProcessMessages();
    while (!App.Terminated() && Sim.Windows().AdvanceToNextEvent(End))
      App.ProcessMessages();
  }

  TSimPlatform Sim;
  TPlatformInstallation Installed{Sim};
  TApplication App;
  TPlainForm* Form = nullptr;
};

TEST_F(ToolkitTest, EachEnablingStartsAFreshPeriod) {
  EXPECT_EQ(Form->Clock->Interval(), 1000u);
  Wait(300);
  Form->Clock->SetEnabled(true); // at 300
  Wait(2500);
  Form->Clock->SetEnabled(false); // at 2800: stops at once
  Wait(700);
  Form->Clock->SetEnabled(true); // at 3500
  Form->Clock->SetEnabled(true); // the same state changes nothing
  Wait(1200);
  EXPECT_EQ(Form->TickTimes, (std::vector<std::uint64_t>{1300, 2300, 4500}));
}

TEST_F(ToolkitTest, NoTimerLeftRaisesAndLeavesTheTimerDisabled) {
  Sim.Windows().SetTimerLimit(0);
  try {
    Form->Clock->SetEnabled(true);
    FAIL() << "no error raised";
  } catch (const EOutOfResources& Error) {
    EXPECT_STREQ(Error.what(), "Not enough timers available");
  }
  EXPECT_FALSE(Form->Clock->Enabled());
  Wait(5000);
  EXPECT_TRUE(Form->TickTimes.empty());
}

TEST_F(ToolkitTest, AnErrorEscapingAHandlerIsReportedAndTheLoopGoesOn) {
  Form->OnTick = [] { throw Exception("Something broke"); };
  Form->Clock->SetEnabled(true);
  Wait(2000);
  ASSERT_EQ(Sim.Windows().MessageBoxes().size(), 2u); // one per tick: the loop went on
  const TSimMessageBox& Report = Sim.Windows().MessageBoxes().front();
  EXPECT_EQ(Report.Caption, "Quiletta");
  EXPECT_EQ(Report.Text, "Something broke");
  EXPECT_EQ(Report.Style, WinValues::MbOk | WinValues::MbIconError);
  EXPECT_EQ(Report.Owner, Form->Handle());
  EXPECT_FALSE(App.Terminated());
}

TEST_F(ToolkitTest, ATimerThatCannotStartInAHandlerIsReported) {
  TTimer* Second = Form->Create<TTimer>();
  Second->SetOnTimer([](TObject*) {});
  Sim.Windows().SetTimerLimit(1);
  Form->OnTick = [Second] { Second->SetEnabled(true); };
  Form->Clock->SetEnabled(true);
  Wait(1000);
  ASSERT_EQ(Sim.Windows().MessageBoxes().size(), 1u);
  EXPECT_EQ(Sim.Windows().MessageBoxes().front().Text, "Not enough timers available");
  EXPECT_FALSE(Second->Enabled());
  Wait(1000);
  EXPECT_EQ(Form->TickTimes.size(), 2u); // the first timer goes on
}

TEST_F(ToolkitTest, ClosingTheMainFormEndsTheLoop) {
  Form->Close();
  Wait(0);
  EXPECT_TRUE(App.Terminated());
}

// Two zones side by side that write down the pointer events they get.
class TZonesForm : public TForm {
 public:
  TZonesForm() {
    SetBorderStyle(TFormBorderStyle::None);
    SetBounds(100, 100, 200, 100);
    for (auto [Zone, Name, Left] : {std::tuple{&A, "A", 0}, {&B, "B", 100}}) {
      *Zone = Create<THotZone>();
      (*Zone)->SetBounds(Left, 0, 100, 100);
      const std::string Tag = Name;
      (*Zone)->OnMouseDown = [this, Tag](TObject*, TMouseButton Button, TShiftState, std::int32_t,
                                         std::int32_t) {
        Log.push_back(Tag + " down " + Of(Button));
      };
      (*Zone)->OnMouseUp = [this, Tag](TObject*, TMouseButton Button, TShiftState, std::int32_t,
                                       std::int32_t) { Log.push_back(Tag + " up " + Of(Button)); };
      (*Zone)->OnClick = [this, Tag](TObject*) { Log.push_back(Tag + " click"); };
      (*Zone)->OnMouseEnter = [this, Tag](TObject*) { Log.push_back(Tag + " enter"); };
      (*Zone)->OnMouseLeave = [this, Tag](TObject*) { Log.push_back(Tag + " leave"); };
    }
  }
  static std::string Of(TMouseButton Button) {
    return Button == TMouseButton::Left    ? "left"
           : Button == TMouseButton::Right ? "right"
                                           : "middle";
  }

  THotZone* A = nullptr;
  THotZone* B = nullptr;
  std::vector<std::string> Log;
};

class PointerTest : public ::testing::Test {
 protected:
  PointerTest() {
    App.Initialize();
    App.CreateForm(Form);
    Form->Show();
    App.ProcessMessages();
  }
  // Each input handled before the next one comes, as at a person's pace.
  void Move(TPoint At) {
    Then([=](TSimWindowSystem& Screen) { Screen.MovePointer(At); });
  }
  void Press(TMouseButton Button) {
    Then([=](TSimWindowSystem& Screen) { Screen.PressButton(Button); });
  }
  void Release(TMouseButton Button) {
    Then([=](TSimWindowSystem& Screen) { Screen.ReleaseButton(Button); });
  }
  void Then(const std::function<void(TSimWindowSystem&)>& Input) {
    Input(Sim.Windows());
    App.ProcessMessages();
  }

  TSimPlatform Sim;
  TPlatformInstallation Installed{Sim};
  TApplication App;
  TZonesForm* Form = nullptr;
  static constexpr TPoint InA{150, 150}, InB{250, 150}, Outside{600, 600};
};

TEST_F(PointerTest, EveryButtonKeepsThePointerFromPressToRelease) {
  for (const TMouseButton Button :
       {TMouseButton::Left, TMouseButton::Right, TMouseButton::Middle}) {
    Form->Log.clear();
    Move(InA);
    Press(Button);
    Move(Outside);
    Release(Button);
    const std::string Name = TZonesForm::Of(Button);
    // Entering and leaving follow the pointer; the release goes to the pressed zone, and is
    // not a click away from it.
    const std::vector<std::string> Expected = {"A enter", "A down " + Name, "A leave",
                                               "A up " + Name};
    EXPECT_EQ(Form->Log, Expected) << Name;
    EXPECT_EQ(Sim.Windows().CaptureWindow(), TWindowHandle::None);
  }
}

TEST_F(PointerTest, TheCaptureLastsUntilTheLastButtonIsReleased) {
  Move(InA);
  Press(TMouseButton::Left);
  Move(InB);
  Press(TMouseButton::Right);
  Release(TMouseButton::Left);
  Release(TMouseButton::Right);
  Press(TMouseButton::Left);
  Release(TMouseButton::Left);
  const std::vector<std::string> Expected = {
      "A enter",   "A down left", "A leave",     "B enter", "A down right",
      "A up left", "A up right",  "B down left", "B click", "B up left"};
  EXPECT_EQ(Form->Log, Expected);
}

TEST_F(PointerTest, APressWhoseCaptureIsTakenAwayStillGetsItsRelease) {
  Move(InA);
  Press(TMouseButton::Right);
  Move(InB);
  Sim.Windows().TakeCaptureAway();
  EXPECT_EQ(Form->Log.back(), "A up right");
  // The button's real release comes later, as a release without a press, to the zone under it.
  Release(TMouseButton::Right);
  EXPECT_EQ(Form->Log.back(), "B up right");
  EXPECT_EQ(std::count(Form->Log.begin(), Form->Log.end(), "A up right"), 1);
}

} // namespace

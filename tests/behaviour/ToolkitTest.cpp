// The toolkit's own rules that the program relies on: the timer's periods, its failure, and the
// standard error report that lets the loop go on.

#include "platform/WindowsValues.h"
#include "platform/sim/SimPlatform.h"
#include "toolkit/Application.h"
#include "toolkit/Exception.h"
#include "toolkit/Timer.h"

#include <gtest/gtest.h>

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
  static std::uint64_t Now();

  TTimer* Clock;
  std::vector<std::uint64_t> TickTimes;
  std::function<void()> OnTick;
};

TSimPlatform* Machine = nullptr;
std::uint64_t TPlainForm::Now() {
  return Machine->Windows().Now();
}

class ToolkitTest : public ::testing::Test {
 protected:
  ToolkitTest() {
    Machine = &Sim;
    App.Initialize();
    App.SetTitle("Quiletta");
    App.CreateForm(Form);
    Form->Show();
  }
  ~ToolkitTest() override { Machine = nullptr; }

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

} // namespace

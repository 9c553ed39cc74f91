// Windows' double-click rule of the emulated notification icons on the simulated tray, for both
// ways a tray reports the pointer: each press and release (as the XEmbed icon's) and whole clicks
// (as a StatusNotifierItem's host's).

#include "platform/WindowsValues.h"
#include "platform/emulation/EmulatedNotifyIcons.h"
#include "platform/sim/SimPlatform.h"
#include "support/TrayCallbacks.h"
#include "support/TrayRecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace WinValues;
// Used twice, and it has to be the same number: the icon is added with it, and Client gets it to
// recognise the icon's messages.
constexpr std::uint32_t CallbackMessage = 34567;

// Time is in milliseconds on a 32-bit clock that wraps around to 0. Where is the pointer's place
// on the screen.
struct TPress {
  TMouseButton Button;
  std::uint32_t Time;
  TPoint Where;
};

// Posted is the same for both ways of reporting, so it includes a release for each press.
struct TCase {
  const char* Name;
  std::vector<TPress> Presses;
  std::vector<std::uint32_t> Posted;
};

constexpr auto L = TMouseButton::Left;
constexpr auto R = TMouseButton::Right;
constexpr auto M = TMouseButton::Middle;
const std::vector<std::uint32_t> RightTwice = {WmRButtonDown, WmRButtonUp, WmRButtonDown,
                                               WmRButtonUp};
// A double click replaces the second press only. Its release is posted as usual.
const std::vector<std::uint32_t> RightDouble = {WmRButtonDown, WmRButtonUp, WmRButtonDblClk,
                                                WmRButtonUp};

// A second press 500 ms after the first still makes a double click, 501 ms does not. A double
// click uses up both its presses, so the third press is a plain one that the fourth can complete.
// Across the wrap, 0x10 - 0xFFFFFF00 in 32 bits is 0x110, or 272 ms, which is soon enough.
const TCase Cases[] = {
    {"fast and near", {{R, 1000, {50, 50}}, {R, 1300, {51, 49}}}, RightDouble},
    {"at the double-click time", {{R, 1000, {50, 50}}, {R, 1500, {50, 50}}}, RightDouble},
    {"too slow", {{R, 1000, {50, 50}}, {R, 1501, {50, 50}}}, RightTwice},
    // The rectangle reaches two pixels left and up of the first press, one right and down.
    {"at the rectangle's corner", {{R, 1000, {50, 50}}, {R, 1100, {48, 48}}}, RightDouble},
    {"too far right", {{R, 1000, {50, 50}}, {R, 1100, {52, 50}}}, RightTwice},
    {"too far up", {{R, 1000, {50, 50}}, {R, 1100, {50, 47}}}, RightTwice},
    {"the other button",
     {{L, 1000, {50, 50}}, {R, 1100, {50, 50}}},
     {WmLButtonDown, WmLButtonUp, WmRButtonDown, WmRButtonUp}},
    {"a third press starts afresh",
     {{L, 1000, {50, 50}}, {L, 1100, {50, 50}}, {L, 1200, {50, 50}}},
     {WmLButtonDown, WmLButtonUp, WmLButtonDblClk, WmLButtonUp, WmLButtonDown, WmLButtonUp}},
    {"a fourth is the third's double",
     {{M, 1000, {50, 50}}, {M, 1100, {50, 50}}, {M, 1200, {50, 50}}, {M, 1300, {50, 50}}},
     {WmMButtonDown, WmMButtonUp, WmMButtonDblClk, WmMButtonUp, WmMButtonDown, WmMButtonUp,
      WmMButtonDblClk, WmMButtonUp}},
    {"across the clock's wrap", {{R, 0xFFFFFF00u, {50, 50}}, {R, 0x10, {50, 50}}}, RightDouble},
};

// A window with one notification icon on the simulated tray. The emulation holds on to the window
// system and the host, so both are declared before it.
class TrayClicks : public testing::Test {
 protected:
  void SetUp() override {
    Window = Windows.CreateTopWindow({}, Client);
    ASSERT_TRUE(Tray.ShellNotifyIconA(NimAdd, TrayRecord(Window, CallbackMessage, {})));
  }
  // Each press with its release, one by one or as whole clicks.
  std::vector<std::uint32_t> Send(const std::vector<TPress>& Presses, bool Whole = false) {
    for (const TPress& Press : Presses) {
      if (Whole) {
        Host.WholeClick(Press.Button, Press.Time, Press.Where);
        continue;
      }
      Host.Press(Press.Button, TButtonAction::Down, Press.Time, Press.Where);
      // The release comes 50 ms later at the same place. The double-click time counts from press
      // to press, so it does not matter there.
      Host.Press(Press.Button, TButtonAction::Up, Press.Time + 50, Press.Where);
    }
    while (Windows.DispatchNext() == TDispatchResult::Dispatched) {
    }
    // Hands over the messages and empties the list, so that each call returns its own only.
    return std::exchange(Client.Received, {});
  }

  TCallJournal Journal;
  TSimWindowSystem Windows{Journal};
  TSimTrayHost Host;
  TEmulatedNotifyIcons Tray{Windows, Host, Windows.Icons()};
  TTrayCallbacks Client{CallbackMessage};
  TWindowHandle Window = TWindowHandle::None;
};

// The parameter tells whether the host reports whole clicks (true) or each press and release
// (false).
class TrayDoubleClickTest : public TrayClicks, public testing::WithParamInterface<bool> {};

TEST_P(TrayDoubleClickTest, ASecondPressOfTheSameButtonSoonAndNearIsADoubleClick) {
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(Send(Case.Presses, GetParam()), Case.Posted);
    // The emulation remembers the last press, and the cases share one icon. A click far away in
    // time and place becomes that last press, so the next case's first press cannot make a double
    // click with it. Its messages are dropped.
    Send({{L, 100000, {500, 500}}}, GetParam()); // apart from the next case
  }
}

// Clicks of the host's own are used here, with times and places the test does not give. Two single
// clicks in a row stay single, and the double click's first press is not taken as the second half
// of the click before it. Only its second press is posted as WmRButtonDblClk.
TEST_F(TrayClicks, ADoubleClickOfTheSimulatedPersonComesAsWindowsSendsIt) {
  Host.Click(TTrayClick::Right);
  Host.Click(TTrayClick::Right); // a click on its own
  Host.Click(TTrayClick::RightDouble);
  EXPECT_EQ(Send({}),
            (std::vector<std::uint32_t>{WmRButtonDown, WmRButtonUp, WmRButtonDown, WmRButtonUp,
                                        WmRButtonDown, WmRButtonUp, WmRButtonDblClk, WmRButtonUp}));
}

// Runs the table once for each way of reporting, and names the runs in words instead of by number.
INSTANTIATE_TEST_SUITE_P(Reports, TrayDoubleClickTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& Info) {
                           return Info.param ? std::string("WholeClicks")
                                             : std::string("PressesAndReleases");
                         });

} // namespace

// The emulated window system's own rules, as any backend's input reaches a window: through the
// simulated screen, which only tells what happened.

#include "platform/MessageDecoder.h"
#include "platform/WindowsValues.h"
#include "platform/sim/SimWindowSystem.h"
#include "support/QuietWindowClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace WinValues;

// Writes down the input messages that reach the window.
class TRecordingClient : public TQuietWindowClient {
 public:
  // Kept in order of arrival; tests clear it after their setup so that only the step under test is
  // compared.
  std::vector<TWindowMessage> Messages;

  bool RawMessage(TWindowMessage& Message) override {
    // Paints are left out because the tests compare exact lists, which a repaint would upset.
    if (Message.Msg != WmPaint)
      Messages.push_back(Message);
    return false;
  }
  std::vector<std::uint32_t> Numbers() const {
    std::vector<std::uint32_t> Numbers;
    for (const TWindowMessage& Message : Messages)
      Numbers.push_back(Message.Msg);
    return Numbers;
  }
};

class EmulatedWindowsTest : public testing::Test {
 protected:
  // The window covers x from 100 up to 300 and y from 100 up to 200, so the tests' point (150,
  // 150) lies inside it. Whatever showing it queued is dispatched before the handle is returned.
  // The client must outlive the window's use, as it is passed by reference.
  TWindowHandle Make(TRecordingClient& Client, TWindowFrame Frame = TWindowFrame::None,
                     TWindowHandle Owner = TWindowHandle::None) {
    TWindowOptions Options;
    Options.Bounds = TRect::FromSize(100, 100, 200, 100);
    Options.Frame = Frame;
    Options.Owner = Owner;
    const TWindowHandle Made = Windows.CreateTopWindow(Options, Client);
    Windows.Show(Made);
    Dispatch();
    return Made;
  }
  // Runs until a call returns anything but Dispatched, so input queued by a test has reached its
  // client before the expectations look.
  void Dispatch() {
    while (Windows.DispatchNext() == TDispatchResult::Dispatched) {
    }
  }

  // Declared before Windows, whose initializer takes it: members are built in this order and
  // destroyed in reverse.
  TCallJournal Journal;
  TSimWindowSystem Windows{Journal};
};

TEST_F(EmulatedWindowsTest, ADisabledWindowTakesNoPointerOrClose) {
  TRecordingClient Client;
  const TWindowHandle Window = Make(Client);
  Windows.SetEnabled(Window, false);
  Windows.Click({150, 150});
  Windows.RequestClose(Window);
  Dispatch();
  EXPECT_TRUE(Client.Messages.empty());
  EXPECT_EQ(Windows.Window(Window).PressesReceived, 0);

  // The list was empty until here, so exactly four messages also show that the input refused while
  // disabled is not delivered late.
  Windows.SetEnabled(Window, true);
  Windows.Click({150, 150});
  Windows.RequestClose(Window);
  Dispatch();
  EXPECT_EQ(Client.Numbers(),
            (std::vector<std::uint32_t>{WmMouseMove, WmLButtonDown, WmLButtonUp, WmClose}));
  EXPECT_EQ(Windows.Window(Window).PressesReceived, 1);
}

TEST_F(EmulatedWindowsTest, KeysComeAsTheirCodesAndTheCharactersWindowsTypes) {
  struct TCase {
    TKey Key;
    TShiftState Held;
    std::vector<std::uint32_t> Messages; // the key's and its character's, without the release's
    std::uintptr_t Code;
    std::uintptr_t Char; // 0: none
  };
  // With Ctrl a letter's character is its code less 0x40: 'A' is 0x41 and gives 1, 'Z' is 0x5A and
  // gives 26.
  const TCase Cases[] = {
      {TKey::A, {}, {WmKeyDown, WmChar}, 'A', 'a'},
      {TKey::A, {.Shift = true}, {WmKeyDown, WmChar}, 'A', 'A'},
      {TKey::A, {.Ctrl = true}, {WmKeyDown, WmChar}, 'A', 1},
      {TKey::Z, {.Ctrl = true}, {WmKeyDown, WmChar}, 'Z', 26},
      {TKey::Digit7, {}, {WmKeyDown, WmChar}, '7', '7'},
      {TKey::Enter, {}, {WmKeyDown, WmChar}, 0x0D, 0x0D},
      {TKey::Escape, {}, {WmKeyDown, WmChar}, 0x1B, 0x1B},
      {TKey::Backspace, {}, {WmKeyDown, WmChar}, 0x08, 0x08},
      {TKey::C, {.Alt = true}, {WmSysKeyDown, WmSysChar}, 'C', 'c'},
      {TKey::F4, {.Alt = true}, {WmSysKeyDown}, 0x73, 0},
      {TKey::Left, {}, {WmKeyDown}, 0x25, 0},
  };
  TRecordingClient Client;
  Make(Client);
  for (const TCase& Case : Cases) {
    Client.Messages.clear();
    Windows.PressKey(Case.Key, Case.Held);
    Dispatch();
    // One more than the case lists, for the release. A wrong count ends the test here, before the
    // removal and the indexing below could touch a missing element.
    ASSERT_EQ(Client.Messages.size(), Case.Messages.size() + 1) << static_cast<int>(Case.Key);
    Client.Messages.pop_back(); // the release
    EXPECT_EQ(Client.Numbers(), Case.Messages) << static_cast<int>(Case.Key);
    EXPECT_EQ(Client.Messages[0].WParam, Case.Code) << static_cast<int>(Case.Key);
    if (Case.Char != 0) {
      EXPECT_EQ(Client.Messages[1].WParam, Case.Char) << static_cast<int>(Case.Key);
    }
  }
}

TEST_F(EmulatedWindowsTest, AWindowMovedUnderTheCapturedPointerHearsWhereThePointerIsInIt) {
  TRecordingClient Client;
  const TWindowHandle Window = Make(Client);
  Windows.MovePointer({150, 150});
  Windows.CapturePointer(Window);
  Dispatch();
  // Drops the move to (150, 150), leaving only what the window's own move causes.
  Client.Messages.clear();
  Windows.SetBounds(Window, TRect::FromSize(130, 100, 200, 100));
  Dispatch();
  ASSERT_EQ(Client.Numbers(), (std::vector<std::uint32_t>{WmMouseMove}));
  // The pointer stays at (150, 150) while the window's corner goes to (130, 100): 150 - 130 = 20
  // and 150 - 100 = 50.
  EXPECT_EQ(Client.Messages[0].LParam, PackPoint({20, 50}));
}

TEST_F(EmulatedWindowsTest, ADialogThatTheUserMinimisesComesBackAndAWindowStaysMinimised) {
  TRecordingClient Main, Dialog;
  const TWindowHandle Owner = Make(Main, TWindowFrame::Sizeable);
  const TWindowHandle Box = Make(Dialog, TWindowFrame::Dialog, Owner);
  Windows.MinimizeByUser(Box);
  // Checked with no Dispatch in between, so the dialog must be back when MinimizeByUser returns.
  EXPECT_FALSE(Windows.IsMinimized(Box));
  EXPECT_TRUE(Windows.Window(Box).OnScreen());
  EXPECT_EQ(Windows.FocusWindow(), Box);
  Windows.MinimizeByUser(Owner);
  EXPECT_TRUE(Windows.IsMinimized(Owner));
}

} // namespace

// The window messages that every backend shares: what the encoder builds, laid out as Windows
// lays it out, comes back out of the decoder as the client call it stands for.

#include "platform/MessageDecoder.h"
#include "platform/WindowsValues.h"
#include "platform/emulation/MessageEncoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace WinValues;

constexpr std::uint32_t TrayNotify = 0x8001; // a callback message of the program's own

// The Text overloads write both the recorded calls and the expected ones, so the two can be
// compared as plain strings. The point {3, 4} gives " at 3,4".
std::string Text(TPoint At) {
  return " at " + std::to_string(At.X) + "," + std::to_string(At.Y);
}

// One place for each key or button, with a dash where it is not held: Shift with the left button
// gives " S--L--".
std::string Text(TShiftState Shift) {
  return std::string(" ") + (Shift.Shift ? "S" : "-") + (Shift.Ctrl ? "C" : "-") +
         (Shift.Alt ? "A" : "-") + (Shift.Left ? "L" : "-") + (Shift.Right ? "R" : "-") +
         (Shift.Middle ? "M" : "-");
}

std::string Text(TMouseButton Button, TButtonAction Action) {
  // Indexed by the value of the enumerator, so the names must stand in the order of TMouseButton.
  const char* Names[] = {"left", "right", "middle"};
  return std::string(Names[static_cast<int>(Button)]) +
         (Action == TButtonAction::Down ? " down" : " up");
}

// Writes down the one call that a message turned into; it answers the log-off question with
// `AllowsLogOff` and takes the tray's callback message itself.
class TRecordingClient : public TWindowClient {
 public:
  // Empty until a call arrives, which is how a message that causes no call is recognised. Each
  // call overwrites the one before.
  std::string Call;
  bool AllowsLogOff = true;

  bool RawMessage(TWindowMessage& Message) override {
    // Returning false leaves the message to the decoder, which the other kinds need to reach their
    // own calls. Only the tray's callback is claimed here, with WParam as the icon's number and
    // LParam as the mouse message.
    if (Message.Msg != TrayNotify)
      return false;
    Call = "tray icon " + std::to_string(Message.WParam) + " " + std::to_string(Message.LParam);
    return true;
  }
  void Paint(TSurface&, const TRect&) override { Call = "paint"; }
  void PointerMoved(TPoint At, TShiftState Shift) override {
    Call = "move" + Text(At) + Text(Shift);
  }
  void PointerButton(TMouseButton Button, TButtonAction Action, TPoint At,
                     TShiftState Shift) override {
    Call = Text(Button, Action) + Text(At) + Text(Shift);
  }
  void PointerLeft() override { Call = "left"; }
  void CaptureLost() override { Call = "capture lost"; }
  bool KeyDown(std::uint16_t Key, TShiftState Shift) override {
    Call = "key " + std::to_string(Key) + Text(Shift);
    return true;
  }
  bool KeyChar(char32_t Char, TShiftState Shift) override {
    Call = "char " + std::to_string(static_cast<std::uint32_t>(Char)) + Text(Shift);
    return true;
  }
  void CloseRequested() override { Call = "close"; }
  bool QueryEndSession() override {
    Call = "may the session end";
    // The decoder has to carry this answer into the Result of the message.
    return AllowsLogOff;
  }
  void EndSession(bool Ending) override { Call = Ending ? "session ends" : "session goes on"; }
};

// A message built for the keys and buttons held at a point, and the call it must come out as.
struct TKind {
  const char* Name;
  std::function<TWindowMessage(TPoint, TShiftState)> Encode;
  // The text that Call must hold afterwards. An empty string means that the message must cause no
  // call, as for a key released.
  std::function<std::string(TPoint, TShiftState)> Expected;
  // Key messages carry no Shift or Ctrl: the backend hands them over beside the message.
  bool TakesModifiers = false;
};

// Mouse messages have flags for Shift, Ctrl and the buttons but none for Alt, so a held Alt is
// lost on the way and must not be expected.
TShiftState PointerPart(TShiftState Held) { // what a pointer message carries: all but Alt
  Held.Alt = false;
  return Held;
}

TShiftState KeyPart(TShiftState Held) { // what a key message comes with: the keys alone
  // The three buttons are not named here and so stay false.
  return {Held.Shift, Held.Ctrl, Held.Alt};
}

std::vector<TKind> Kinds() {
  std::vector<TKind> Kinds = {
      {"move", [](TPoint At, TShiftState Held) { return PointerMoveMessage(At, Held); },
       [](TPoint At, TShiftState Held) { return "move" + Text(At) + Text(PointerPart(Held)); }},
      {"leave", [](TPoint, TShiftState) { return PointerLeaveMessage(); },
       [](TPoint, TShiftState) { return std::string("left"); }},
      {"capture", [](TPoint, TShiftState) { return CaptureChangedMessage(TWindowHandle{7}); },
       [](TPoint, TShiftState) { return std::string("capture lost"); }},
      {"close", [](TPoint, TShiftState) { return CloseMessage(); },
       [](TPoint, TShiftState) { return std::string("close"); }},
      {"query end", [](TPoint, TShiftState) { return QueryEndSessionMessage(); },
       [](TPoint, TShiftState) { return std::string("may the session end"); }},
      {"end", [](TPoint, TShiftState) { return EndSessionMessage(true); },
       [](TPoint, TShiftState) { return std::string("session ends"); }},
      {"end refused", [](TPoint, TShiftState) { return EndSessionMessage(false); },
       [](TPoint, TShiftState) { return std::string("session goes on"); }},
      {"key down", [](TPoint, TShiftState Held) { return KeyDownMessage('Q', Held.Alt); },
       [](TPoint, TShiftState Held) { return "key 81" + Text(KeyPart(Held)); }, true},
      {"key up", [](TPoint, TShiftState Held) { return KeyUpMessage('Q', Held.Alt); },
       [](TPoint, TShiftState) { return std::string(); }, true},
      {"char", [](TPoint, TShiftState Held) { return CharMessage(U'\u00e9', Held.Alt); },
       [](TPoint, TShiftState Held) { return "char 233" + Text(KeyPart(Held)); }, true},
      {"tray", [](TPoint, TShiftState) { return TrayCallbackMessage(TrayNotify, 3, WmRButtonUp); },
       [](TPoint, TShiftState) { return "tray icon 3 " + std::to_string(WmRButtonUp); }},
  };
  // The lambdas capture by value because they are called after the loop variables are gone.
  for (const TMouseButton Button : {TMouseButton::Left, TMouseButton::Right, TMouseButton::Middle})
    for (const TButtonAction Action : {TButtonAction::Down, TButtonAction::Up})
      Kinds.push_back({"button",
                       [=](TPoint At, TShiftState Held) {
                         return PointerButtonMessage(Button, Action, At, Held);
                       },
                       [=](TPoint At, TShiftState Held) {
                         // The button that changes is neither added to Held nor taken from it: a
                         // left press with nothing held still expects six dashes. The caller of
                         // the encoder decides what is held.
                         return Text(Button, Action) + Text(At) + Text(PointerPart(Held));
                       }});
  return Kinds;
}

TEST(WindowMessagesTest, EveryKindComesBackAsItsCallWithTheKeysAndButtonsHeld) {
  // Captured pointers report points outside the client area, to the ends of 16 bits.
  const TPoint Points[] = {{0, 0}, {37, 512}, {-5, -7}, {-32768, 32767}};
  // 17 kinds, 4 points and 64 combinations make 4352 round trips. The negative points need sign
  // extension: -5 travels as 0xFFFB and would come back as 65531 without it.
  for (const TKind& Kind : Kinds())
    for (const TPoint At : Points)
      for (unsigned Bits = 0; Bits < 64; ++Bits) {
        // One bit for each key or button, in the order of the members: Bits 9 is Shift with the
        // left button.
        const TShiftState Held{(Bits & 1) != 0, (Bits & 2) != 0,  (Bits & 4) != 0,
                               (Bits & 8) != 0, (Bits & 16) != 0, (Bits & 32) != 0};
        // A new client each time, so that a call left from the previous message cannot hide one
        // that is missing.
        TRecordingClient Client;
        TWindowMessage Message = Kind.Encode(At, Held);
        // Kinds that do not take modifiers get an empty state, so the keys and buttons they report
        // can only come from the message itself.
        DeliverMessage(Client, Message, Kind.TakesModifiers ? KeyPart(Held) : TShiftState{});
        EXPECT_EQ(Client.Call, Kind.Expected(At, Held)) << Kind.Name << Text(At) << Text(Held);
      }
}

TEST(WindowMessagesTest, TheLogOffQuestionIsAnsweredInTheResult) {
  for (const bool Allows : {true, false}) {
    TRecordingClient Client;
    Client.AllowsLogOff = Allows;
    TWindowMessage Query = QueryEndSessionMessage();
    // The return value says that the message was handled, whatever the answer is. A refusal also
    // returns true and shows only in Result, as 0.
    EXPECT_TRUE(DeliverMessage(Client, Query));
    EXPECT_EQ(Query.Result, Allows ? 1 : 0);
  }
}

// The round trip cannot tell a layout that encoder and decoder get wrong alike: these are the
// numbers Windows itself sends.
TEST(WindowMessagesTest, TheMessagesAreLaidOutAsWindowsLaysThemOut) {
  struct TCase {
    const char* Name;
    TWindowMessage Message;
    TWindowMessage Windows;
  };
  // A point is packed with Y in the high word: {3, 4} gives 0x00040003 and {-1, -2} gives
  // 0xFFFEFFFF. A released button is no longer among the held ones, so the right release carries
  // no MkRButton. In the key messages the low word is the repeat count of 1 and bit 29 stands for
  // Alt, hence 0x20000001. A release also sets bit 30, the key was down, and bit 31, it goes up,
  // hence 0xE0000001.
  const TCase Cases[] = {
      {"left press with Shift",
       PointerButtonMessage(TMouseButton::Left, TButtonAction::Down, {3, 4},
                            {.Shift = true, .Left = true}),
       {WmLButtonDown, MkLButton | MkShift, 0x00040003, 0}},
      {"right release with Ctrl and the middle button held",
       PointerButtonMessage(TMouseButton::Right, TButtonAction::Up, {-1, -2},
                            {.Ctrl = true, .Middle = true}),
       {WmRButtonUp, MkControl | MkMButton, 0xFFFEFFFF, 0}},
      {"move with the right button",
       PointerMoveMessage({640, 0}, {.Right = true}),
       {WmMouseMove, MkRButton, 640, 0}},
      {"key down", KeyDownMessage(VkReturn, false), {WmKeyDown, VkReturn, 1, 0}},
      {"Alt key up", KeyUpMessage('X', true), {WmSysKeyUp, 'X', 0xE0000001, 0}},
      {"Alt char", CharMessage('x', true), {WmSysChar, 'x', 0x20000001, 0}},
      {"end of session", EndSessionMessage(true), {WmEndSession, 1, 0, 0}},
      {"capture to another window",
       CaptureChangedMessage(TWindowHandle{0x42}),
       {WmCaptureChanged, 0, 0x42, 0}},
      {"tray double click",
       TrayCallbackMessage(TrayNotify, 0, WmLButtonDblClk),
       {TrayNotify, 0, WmLButtonDblClk, 0}},
  };
  // Result is not compared, because it holds the receiver's answer and is no part of what is sent.
  for (const TCase& Case : Cases) {
    EXPECT_EQ(Case.Message.Msg, Case.Windows.Msg) << Case.Name;
    EXPECT_EQ(Case.Message.WParam, Case.Windows.WParam) << Case.Name;
    EXPECT_EQ(Case.Message.LParam, Case.Windows.LParam) << Case.Name;
  }
}

} // namespace

// The shared decoder: which messages read the keys' state that a backend finds out for them.

#include "platform/MessageDecoder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Writes down every call with the shift state it got.
class TRecordingClient : public TWindowClient {
 public:
  std::ostringstream Calls;

  bool RawMessage(TWindowMessage&) override { return false; }
  void Paint(TSurface&, const TRect&) override { Calls << "paint;"; }
  void PointerMoved(TPoint, TShiftState Shift) override { Calls << "move" << Bits(Shift); }
  void PointerButton(TMouseButton, TButtonAction, TPoint, TShiftState Shift) override {
    Calls << "button" << Bits(Shift);
  }
  void PointerLeft() override { Calls << "left;"; }
  void CaptureLost() override { Calls << "lost;"; }
  bool KeyDown(std::uint16_t, TShiftState Shift) override {
    Calls << "key" << Bits(Shift);
    return true;
  }
  bool KeyChar(char32_t, TShiftState Shift) override {
    Calls << "char" << Bits(Shift);
    return true;
  }
  void CloseRequested() override { Calls << "close;"; }
  bool QueryEndSession() override { return true; }
  void EndSession(bool) override {}

 private:
  static std::string Bits(TShiftState Shift) {
    return std::string(Shift.Shift ? "S" : "-") + (Shift.Ctrl ? "C" : "-") +
           (Shift.Alt ? "A" : "-") + (Shift.Left ? "L" : "-") + ";";
  }
};

std::string CallsFor(std::uint32_t Msg, TShiftState Modifiers) {
  TRecordingClient Client;
  TWindowMessage Message{Msg, 0x0001 /* the left button in a pointer message */, 0, 0};
  DeliverMessage(Client, Message, Modifiers);
  return Client.Calls.str();
}

} // namespace

// A backend asks for Shift and Ctrl only where TakesModifiers says so: any other message must
// come out the same without them.
TEST(MessageDecoderTest, ReadsTheModifiersOnlyWhereItSaysItTakesThem) {
  const TShiftState Held{true, true};
  int Taking = 0;
  for (std::uint32_t Msg = 0; Msg < 0x400; ++Msg) {
    const bool Differs = CallsFor(Msg, Held) != CallsFor(Msg, {});
    EXPECT_EQ(Differs, TakesModifiers(Msg)) << "message 0x" << std::hex << Msg;
    Taking += TakesModifiers(Msg) ? 1 : 0;
  }
  EXPECT_EQ(Taking, 4); // key down and character, plain and with Alt
}

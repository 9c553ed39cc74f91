#pragma once
// A window client for tests that look at what reaches a window by another way (its raw
// messages, its pixels): it takes nothing itself, and lets the session end.

#include "platform/WindowSystem.h"

class TQuietWindowClient : public TWindowClient {
 public:
  bool RawMessage(TWindowMessage&) override { return false; }
  void Paint(TSurface&, const TRect&) override {}
  void PointerMoved(TPoint, TShiftState) override {}
  void PointerButton(TMouseButton, TButtonAction, TPoint, TShiftState) override {}
  void PointerLeft() override {}
  void CaptureLost() override {}
  bool KeyDown(std::uint16_t, TShiftState) override { return false; }
  bool KeyChar(char32_t, TShiftState) override { return false; }
  void CloseRequested() override {}
  bool QueryEndSession() override { return true; }
  void EndSession(bool) override {}
};

#pragma once
// A window that only listens for the tray's callback message, keeping the pointer message of each
// (its lParam) in order: what Windows' shell would have sent it.

#include "support/QuietWindowClient.h"

#include <cstdint>
#include <vector>

class TTrayCallbacks : public TQuietWindowClient {
 public:
  explicit TTrayCallbacks(std::uint32_t CallbackMessage) : FCallbackMessage(CallbackMessage) {}

  bool RawMessage(TWindowMessage& Message) override {
    if (Message.Msg == FCallbackMessage)
      Received.push_back(static_cast<std::uint32_t>(Message.LParam));
    return true;
  }

  std::vector<std::uint32_t> Received;

 private:
  std::uint32_t FCallbackMessage;
};

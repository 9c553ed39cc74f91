#include "platform/MessageDecoder.h"

#include "platform/WindowsValues.h"

bool DeliverMessage(TWindowClient& Client, TWindowMessage& Message) {
  if (Client.RawMessage(Message))
    return true;
  switch (Message.Msg) {
  case WinValues::WmClose:
    Client.CloseRequested();
    return true;
  case WinValues::WmQueryEndSession:
    Message.Result = Client.QueryEndSession() ? 1 : 0;
    return true;
  case WinValues::WmEndSession:
    Client.EndSession(Message.WParam != 0);
    Message.Result = 0;
    return true;
  default:
    return false;
  }
}

// The journal's lines for the shell's notification-icon requests: the request, the record's
// number, flags, callback message, icon and tip (as given, whatever the flags say), and a refusal.

#include "platform/WindowsValues.h"
#include "platform/emulation/journal/CallJournal.h"

#include <cstring>

void TCallJournal::ShellNotifyIconA(std::uint32_t Message, const TNotifyIconData& Data,
                                    std::string_view IconName, bool Done) {
  const char* Names[] = {"add", "modify", "delete"};
  const std::string Tip(Data.szTip, strnlen(Data.szTip, sizeof Data.szTip));
  Add(std::string("tray: ") + (Message <= WinValues::NimDelete ? Names[Message] : "unknown") +
      " id " + std::to_string(Data.uID) + " flags " + std::to_string(Data.uFlags) + " message " +
      std::to_string(Data.uCallbackMessage) + " icon " + std::string(IconName) + " tip \"" + Tip +
      "\"" + (Done ? "" : " refused"));
}

#pragma once
// One line on standard error for each bus call that failed, so that "why is there no tray icon"
// or "why did it not keep the computer awake" has an answer; nothing is written while the calls
// succeed. Only the sd-bus files of the backend include this header.

#include <systemd/sd-bus.h>

#include <string_view>

// `Call` is what was asked ("RegisterStatusNotifierItem"), `Peer` of whom
// ("org.kde.StatusNotifierWatcher"); the error is the reply's error name when there is one,
// else the errno value `Errno` (negative, as sd-bus returns it) in words.
void ReportBusFailure(std::string_view Call, std::string_view Peer, const sd_bus_error* Error,
                      int Errno = 0);
// For the reply of a call, none when it never came: reports a missing reply or an error reply,
// and says whether it did.
bool ReportIfFailed(std::string_view Call, std::string_view Peer, sd_bus_message* Reply);

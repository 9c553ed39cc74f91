/*
 * Words a failed bus call and writes it to standard error. ReportIfFailed sorts out a missing
 * reply or an error reply and leaves the line itself to ReportBusFailure.
 */
#include "platform/linux/BusFailure.h"

#include <cstdio>
#include <cstring>
#include <string>

// The reason is the first at hand: the name of a set error, then the errno, whose sign does not
// matter (-2 and 2 read alike), then "no reply".
void ReportBusFailure(std::string_view Call, std::string_view Peer, const sd_bus_error* Error,
                      int Errno) {
  std::string Why;
  if (Error != nullptr && sd_bus_error_is_set(Error) != 0)
    Why = Error->name;
  else if (Errno != 0)
    Why = std::strerror(Errno < 0 ? -Errno : Errno);
  else
    Why = "no reply";
  // One write of the whole line, so that lines of several failures never interleave.
  const std::string Line =
      "quiletta: " + std::string(Call) + " of " + std::string(Peer) + " failed: " + Why + "\n";
  std::fputs(Line.c_str(), stderr);
}

bool ReportIfFailed(std::string_view Call, std::string_view Peer, sd_bus_message* Reply) {
  if (Reply == nullptr) {
    ReportBusFailure(Call, Peer, nullptr);
    return true;
  }
  if (sd_bus_message_is_method_error(Reply, nullptr) == 0)
    return false;
  // The error belongs to Reply, which is not released here.
  ReportBusFailure(Call, Peer, sd_bus_message_get_error(Reply));
  return true;
}

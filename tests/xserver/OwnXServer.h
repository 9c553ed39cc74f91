#pragma once
// An X server of the test's own: Xvfb on the display number it picks itself (-displayfd), so
// that tests running side by side never share one, ended when the object goes.

#include "platform/linux/Xlib.h"

#include <string>
#include <sys/types.h>

class TOwnXServer {
 public:
  TOwnXServer();
  ~TOwnXServer();
  TOwnXServer(const TOwnXServer&) = delete;
  TOwnXServer& operator=(const TOwnXServer&) = delete;

  // Null when the server did not start or could not be reached; Failure() says why.
  Display* Connection() const { return FConnection; }
  const std::string& Failure() const { return FFailure; }
  // Whether a server that does not start fails the test rather than skipping it:
  // QUILETTA_OWN_DISPLAY=1, which the test command sets.
  static bool Required();

 private:
  pid_t FPid = -1;
  Display* FConnection = nullptr; // owned
  std::string FFailure;
};

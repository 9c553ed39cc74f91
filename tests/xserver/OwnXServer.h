#pragma once
// An X server of the test's own: Xvfb on the display number it picks itself (-displayfd), so
// that tests running side by side never share one, ended when the object goes.

#include "platform/linux/Xlib.h"

#include <gtest/gtest.h>

#include <memory>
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

inline Atom Intern(Display* Connection, const char* Name) {
  return XInternAtom(Connection, Name, XFalse);
}

// The fixture of every test on an X server of its own: one server for the whole suite, and each
// test skipped where none could be started (failed where a server is required). A fixture's own
// SetUp calls this one first and goes on only if the test neither skipped nor failed.
template <typename TBase = testing::Test>
class TOnOwnXServer : public TBase {
 protected:
  // The test's own connection, kept for the suite: it plays what stands beside the code under
  // test (a window manager, a tray) and reads back what that code did. Null without a server.
  static Display* Connection() { return Server->Connection(); }
  // Another connection to the same server, for the code under test, which closes it.
  static Display* OpenConnection() { return XOpenDisplay(DisplayString(Connection())); }

  static void SetUpTestSuite() { Server = std::make_unique<TOwnXServer>(); }
  static void TearDownTestSuite() { Server.reset(); }

  void SetUp() override {
    if (Server->Connection() != nullptr)
      return;
    if (TOwnXServer::Required())
      FAIL() << Server->Failure();
    GTEST_SKIP() << "no X server: " << Server->Failure()
                 << " (QUILETTA_OWN_DISPLAY=1 makes this a failure)";
  }
  bool Ready() const { return !this->IsSkipped() && !this->HasFailure(); }

  static inline std::unique_ptr<TOwnXServer> Server;
};

#include "OwnXServer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int StartTimeoutMs = 20000;

// The display number that the server writes once it listens, or an empty text.
std::string ReadDisplayNumber(int From) {
  std::string Number;
  for (;;) {
    pollfd Wait{From, POLLIN, 0};
    const int Ready = poll(&Wait, 1, StartTimeoutMs);
    if (Ready < 0 && errno == EINTR)
      continue;
    if (Ready <= 0)
      return {};
    char Byte = 0;
    const ssize_t Got = read(From, &Byte, 1);
    if (Got < 0 && errno == EINTR)
      continue;
    if (Got <= 0 || Byte == '\n')
      return Number;
    Number += Byte;
  }
}

} // namespace

bool TOwnXServer::Required() {
  const char* Value = std::getenv("QUILETTA_OWN_DISPLAY");
  return Value != nullptr && std::strcmp(Value, "1") == 0;
}

TOwnXServer::TOwnXServer() {
  int Pipe[2];
  if (pipe2(Pipe, O_CLOEXEC) != 0) {
    FFailure = std::string("no pipe: ") + std::strerror(errno);
    return;
  }
  // Only the writing end goes to the server.
  fcntl(Pipe[1], F_SETFD, 0);
  const std::string Fd = std::to_string(Pipe[1]);
  const char* Arguments[] = {"Xvfb", "-displayfd", Fd.c_str(), "-noreset",   "-nolisten",
                             "tcp",  "-screen",    "0",        "320x240x24", nullptr};
  // Its notes on the display numbers it passes over would fill the test's output.
  posix_spawn_file_actions_t Quiet;
  posix_spawn_file_actions_init(&Quiet);
  posix_spawn_file_actions_addopen(&Quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // A window system made before blocks the termination signals for its signalfd; the server
  // must not inherit that, or it would not end at our SIGTERM.
  posix_spawnattr_t Attributes;
  posix_spawnattr_init(&Attributes);
  sigset_t None;
  sigemptyset(&None);
  posix_spawnattr_setsigmask(&Attributes, &None);
  posix_spawnattr_setflags(&Attributes, POSIX_SPAWN_SETSIGMASK);
  const int Spawned = posix_spawnp(&FPid, "Xvfb", &Quiet, &Attributes,
                                   const_cast<char* const*>(Arguments), environ);
  posix_spawnattr_destroy(&Attributes);
  posix_spawn_file_actions_destroy(&Quiet);
  close(Pipe[1]);
  if (Spawned != 0) {
    FPid = -1;
    close(Pipe[0]);
    FFailure = std::string("Xvfb did not start (is it installed?): ") + std::strerror(Spawned);
    return;
  }
  const std::string Number = ReadDisplayNumber(Pipe[0]);
  close(Pipe[0]);
  if (Number.empty()) {
    FFailure = "Xvfb gave no display number";
    return;
  }
  FConnection = XOpenDisplay((":" + Number).c_str());
  if (FConnection == nullptr)
    FFailure = "no connection to Xvfb on :" + Number;
}

TOwnXServer::~TOwnXServer() {
  if (FConnection != nullptr)
    XCloseDisplay(FConnection);
  if (FPid > 0) {
    kill(FPid, SIGTERM);
    int Status = 0;
    while (waitpid(FPid, &Status, 0) < 0 && errno == EINTR) {
    }
  }
}

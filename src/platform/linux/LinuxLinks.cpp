#include "platform/linux/LinuxLinks.h"

#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The opener's start-up state, released however the start ends.
class TSpawnSetup {
 public:
  TSpawnSetup() {
    posix_spawn_file_actions_init(&FActions);
    posix_spawnattr_init(&FAttributes);
  }
  TSpawnSetup(const TSpawnSetup&) = delete;
  TSpawnSetup& operator=(const TSpawnSetup&) = delete;
  ~TSpawnSetup() {
    posix_spawnattr_destroy(&FAttributes);
    posix_spawn_file_actions_destroy(&FActions);
  }

  // Input from /dev/null and every descriptor above the standard three closed: the X and bus
  // connections must not live on in a browser that outlasts us. Signals blocked or ignored here
  // (the loop may hold some for itself) are given back their defaults.
  bool Prepare() {
    sigset_t Empty;
    sigset_t All;
    sigemptyset(&Empty);
    sigfillset(&All);
    const int Errors[] = {
        posix_spawn_file_actions_addopen(&FActions, STDIN_FILENO, "/dev/null", O_RDONLY, 0),
        posix_spawn_file_actions_addclosefrom_np(&FActions, STDERR_FILENO + 1),
        posix_spawnattr_setsigmask(&FAttributes, &Empty),
        posix_spawnattr_setsigdefault(&FAttributes, &All),
        posix_spawnattr_setflags(&FAttributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF)};
    return std::ranges::all_of(Errors, [](int Error) { return Error == 0; });
  }

  const posix_spawn_file_actions_t* Actions() const { return &FActions; }
  const posix_spawnattr_t* Attributes() const { return &FAttributes; }

 private:
  posix_spawn_file_actions_t FActions;
  posix_spawnattr_t FAttributes;
};

} // namespace

TLinuxLinks::~TLinuxLinks() {
  ReapEnded(); // what still runs is the system's to reap once we are gone
}

void TLinuxLinks::Open(const std::string& Address) {
  ReapEnded();
  // The address always starts with its scheme: never taken for an option. A copy, as the
  // argument list holds writable texts.
  std::string Argument = Address;
  char Program[] = "xdg-open";
  char* Arguments[] = {Program, Argument.data(), nullptr};

  TSpawnSetup Setup;
  if (!Setup.Prepare())
    return;
  pid_t Opener = 0;
  if (posix_spawnp(&Opener, Program, Setup.Actions(), Setup.Attributes(), Arguments, environ) == 0)
    FOpeners.push_back(Opener);
}

void TLinuxLinks::Close() {
  ReapEnded();
}

void TLinuxLinks::ReapEnded() {
  std::erase_if(FOpeners, [](pid_t Opener) {
    const pid_t Result = waitpid(Opener, nullptr, WNOHANG);
    return Result == Opener || (Result == -1 && errno == ECHILD); // not ours to wait for any more
  });
}

#pragma once
// A socket that takes connections into its backlog and never answers them: a bus that hangs, in
// the private folder of the test's buses (QUILETTA_PRIVATE_BUS_DIR).

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

class TSilentBus {
 public:
  TSilentBus() : FPath(std::string(std::getenv("QUILETTA_PRIVATE_BUS_DIR")) + "/silent.socket") {
    FSocket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    std::strncpy(Address.sun_path, FPath.c_str(), sizeof Address.sun_path - 1);
    if (bind(FSocket, reinterpret_cast<sockaddr*>(&Address), sizeof Address) != 0 ||
        listen(FSocket, 8) != 0)
      throw std::runtime_error("no silent socket");
  }
  ~TSilentBus() {
    close(FSocket);
    unlink(FPath.c_str());
  }
  TSilentBus(const TSilentBus&) = delete;
  TSilentBus& operator=(const TSilentBus&) = delete;
  std::string Address() const { return "unix:path=" + FPath; }

 private:
  std::string FPath;
  int FSocket = -1;
};

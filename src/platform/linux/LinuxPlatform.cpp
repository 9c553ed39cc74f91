#include "platform/linux/LinuxPlatform.h"

#include <cstdio>
#include <cstdlib>

bool TRecordingNotifyIcons::ShellNotifyIconA(std::uint32_t Message, const TNotifyIconData& Data) {
  const char* Names[] = {"add", "modify", "delete"};
  FRequests.push_back(std::string(Message < 3 ? Names[Message] : "request") + " " +
                      std::to_string(Data.uID));
  return true;
}

TProcessHandle TRecordingPower::GetCurrentProcess() {
  FCalls.emplace_back("GetCurrentProcess");
  return TProcessHandle{1};
}

bool TRecordingPower::OpenProcessToken(TProcessHandle, std::uint32_t, TTokenHandle& Token) {
  FCalls.emplace_back("OpenProcessToken");
  Token = TTokenHandle{1};
  return true;
}

bool TRecordingPower::LookupPrivilegeValueA(std::string_view, std::string_view Name, TLuid& Luid) {
  FCalls.push_back("LookupPrivilegeValueA " + std::string(Name));
  Luid = {};
  return true;
}

bool TRecordingPower::AdjustTokenPrivileges(TTokenHandle, bool, const TTokenPrivileges&,
                                            std::uint32_t, std::uint32_t*) {
  FCalls.emplace_back("AdjustTokenPrivileges");
  return true;
}

bool TRecordingPower::ExitWindowsEx(std::uint32_t Flags, std::uint32_t) {
  FCalls.push_back("ExitWindowsEx " + std::to_string(Flags));
  return true;
}

std::uint32_t TRecordingPower::SetThreadExecutionState(std::uint32_t Flags) {
  FCalls.push_back("SetThreadExecutionState " + std::to_string(Flags));
  // The previous state, never 0: the request counts as granted.
  const std::uint32_t Previous = FExecutionState | 0x80000000u;
  FExecutionState = Flags;
  return Previous;
}

std::unique_ptr<TLinuxPlatform> TLinuxPlatform::Open(const TIconResources& Icons) {
  Display* Connection = XOpenDisplay(nullptr);
  if (Connection == nullptr) {
    const char* Name = std::getenv("DISPLAY");
    std::fprintf(stderr, "quiletta: cannot open the X display \"%s\"\n",
                 Name != nullptr ? Name : "");
    return nullptr;
  }
  return std::unique_ptr<TLinuxPlatform>(new TLinuxPlatform(Connection, Icons));
}

TLinuxPlatform::TLinuxPlatform(Display* Connection, const TIconResources& Icons)
    : FWindows(Connection, Icons) {}

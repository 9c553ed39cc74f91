#pragma once
// One list, in order, of what the program asked of the emulated Windows (message boxes and
// region calls, power calls, the tray, the registry, the links), so that a test can check the
// order of requests across services. It is each service's record of its calls, and writes every
// call as one line of text in Windows' terms. Only the simulated machine links it: the Linux
// program records no calls, and carries none of this text.

#include "platform/emulation/EmulatedLinks.h"
#include "platform/emulation/EmulatedNotifyIcons.h"
#include "platform/emulation/EmulatedPower.h"
#include "platform/emulation/EmulatedRegistry.h"
#include "platform/emulation/EmulatedWindowSystem.h"

#include <string>
#include <vector>

class TCallJournal : public TWindowSystemCalls,
                     public TNotifyIconCalls,
                     public TPowerCalls,
                     public TRegistryCalls,
                     public TLinkCalls {
 public:
  const std::vector<std::string>& Entries() const { return FEntries; }
  void Clear() { FEntries.clear(); }

 private:
  void Add(std::string Entry) { FEntries.push_back(std::move(Entry)); }

  // TWindowSystemCalls (WindowJournal.cpp): "region N: ...", "message box: ..."
  void CreatePolygonRegion(TRegionHandle Made, std::span<const TPoint> Points,
                           TPolyFillMode Mode) override;
  void CreateEllipticRegion(TRegionHandle Made, TPoint Corner, TPoint OppositeCorner) override;
  void CombineRegion(TRegionHandle Target, TRegionHandle First, TRegionHandle Second) override;
  void DeleteRegion(TRegionHandle Region) override;
  void SetWindowRegion(TWindowHandle Window, TRegionHandle Region, TRedraw Redraw) override;
  void ShowMessageBox(std::string_view Caption, std::string_view Text) override;

  // TNotifyIconCalls (TrayJournal.cpp): "tray: ..."
  void ShellNotifyIconA(std::uint32_t Message, const TNotifyIconData& Data,
                        std::string_view IconName, bool Done) override;

  // TPowerCalls (PowerJournal.cpp): "power: ..."
  void GetCurrentProcess() override;
  void OpenProcessToken(std::uint32_t DesiredAccess, bool Succeeded) override;
  void LookupPrivilegeValueA(std::string_view SystemName, std::string_view Name,
                             bool Succeeded) override;
  void AdjustTokenPrivileges(bool KnownToken, bool DisableAll, const TTokenPrivileges& NewState,
                             std::uint32_t BufferLength, bool ReturnLengthGiven,
                             bool Succeeded) override;
  void ExitWindowsEx(std::uint32_t Flags, std::uint32_t Reason, bool Granted) override;
  void SetThreadExecutionState(std::uint32_t Flags) override;

  // TRegistryCalls (RegistryJournal.cpp): "registry: ..."
  void RegSetValueExA(std::string_view Path, std::string_view Name, std::uint32_t Type,
                      std::span<const std::uint8_t> Data) override;

  // TLinkCalls (LinkJournal.cpp): "link: ..."
  void HyperLink(std::u16string_view Address) override;
  void CloseHyperLink() override;

  std::vector<std::string> FEntries;
};

#include "platform/win32/Win32Dpi.h"

#include "platform/win32/Win32Rect.h"

namespace {

// Looked up once: a missing call means an older Windows, never an error.
template <typename TFunction>
TFunction* Lookup(const wchar_t* Module, const char* Name) {
  HMODULE Loaded = GetModuleHandleW(Module);
  if (Loaded == nullptr)
    Loaded = LoadLibraryW(Module);
  // The cast between function pointer types is how GetProcAddress is meant to be used.
  return Loaded == nullptr ? nullptr
                           : reinterpret_cast<TFunction*>(
                                 reinterpret_cast<void (*)()>(GetProcAddress(Loaded, Name)));
}

using TGetDpiForWindow = UINT WINAPI(HWND);
using TAdjustWindowRectExForDpi = BOOL WINAPI(LPRECT, DWORD, BOOL, DWORD, UINT);
using TGetDpiForMonitor = HRESULT WINAPI(HMONITOR, int, UINT*, UINT*);
constexpr int EffectiveDpi = 0; // MDT_EFFECTIVE_DPI

TGetDpiForWindow* GetDpiForWindowCall() {
  static TGetDpiForWindow* const Call = Lookup<TGetDpiForWindow>(L"user32.dll", "GetDpiForWindow");
  return Call;
}

TAdjustWindowRectExForDpi* AdjustForDpiCall() {
  static TAdjustWindowRectExForDpi* const Call =
      Lookup<TAdjustWindowRectExForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
  return Call;
}

// Asked only once a monitor's DPI is wanted: shcore is loaded by then, for the tray icon.
TGetDpiForMonitor* GetDpiForMonitorCall() {
  static TGetDpiForMonitor* const Call =
      Lookup<TGetDpiForMonitor>(L"shcore.dll", "GetDpiForMonitor");
  return Call;
}

BOOL CALLBACK AddMonitor(HMONITOR Monitor, HDC, LPRECT, LPARAM Found) {
  auto& Monitors = *reinterpret_cast<std::vector<TMonitor>*>(Found);
  MONITORINFO Info{};
  Info.cbSize = sizeof Info;
  if (!GetMonitorInfoW(Monitor, &Info))
    return TRUE;
  UINT Dpi = 0;
  UINT Unused = 0;
  if (TGetDpiForMonitor* Call = GetDpiForMonitorCall();
      Call == nullptr || FAILED(Call(Monitor, EffectiveDpi, &Dpi, &Unused)))
    Dpi = Win32Dpi::OfSystem();
  const TMonitor Read{FromRect(Info.rcMonitor), static_cast<std::int32_t>(Dpi)};
  if ((Info.dwFlags & MONITORINFOF_PRIMARY) != 0)
    Monitors.insert(Monitors.begin(), Read);
  else
    Monitors.push_back(Read);
  return TRUE;
}

} // namespace

namespace Win32Dpi {

UINT OfSystem() {
  HDC Screen = GetDC(nullptr);
  const int Dpi = GetDeviceCaps(Screen, LOGPIXELSX);
  ReleaseDC(nullptr, Screen);
  return Dpi > 0 ? static_cast<UINT>(Dpi) : USER_DEFAULT_SCREEN_DPI;
}

UINT OfWindow(HWND Window) {
  if (TGetDpiForWindow* Call = GetDpiForWindowCall())
    if (const UINT Dpi = Call(Window); Dpi != 0)
      return Dpi;
  return OfSystem();
}

std::vector<TMonitor> Monitors() {
  std::vector<TMonitor> Found;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&Found));
  if (Found.empty()) // no monitor answered: the screen as a whole
    Found.push_back(
        {TRect::FromSize(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)),
         static_cast<std::int32_t>(OfSystem())});
  return Found;
}

RECT Outer(const RECT& Client, DWORD Style, DWORD ExStyle, UINT Dpi) {
  RECT Rect = Client;
  if (TAdjustWindowRectExForDpi* Call = AdjustForDpiCall())
    Call(&Rect, Style, FALSE, ExStyle, Dpi);
  else
    AdjustWindowRectEx(&Rect, Style, FALSE, ExStyle);
  return Rect;
}

} // namespace Win32Dpi

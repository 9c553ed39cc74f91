#pragma once
// The window system over user32 and gdi32.
// Implements: top-level windows of one window class (frameless popup, sizeable, or dialog frame;
// topmost; taskbar button, or a tool window when neither a button nor an owner), showing (which
// activates and restores a minimised window), hiding, minimising, stacking, moving, the work area,
// GDI regions and window regions, painting through a back buffer kept for each window (so nothing
// flickers), drawing on a window's screen pixels, text in fonts made once per font description,
// pointer capture, leave tracking (armed once per entry of the pointer, while the window asks for
// it) and shapes, keyboard input
// with its modifiers, owned and disabled windows, system colours and text measuring, thread timers,
// the message queue (waiting and taking in one GetMessageW), registered messages and MessageBoxW.
// Every message goes to the window's client first (see MessageDecoder.h).
// The scale: the program's 96-DPI units become each window's device pixels here (per-monitor
// aware, Win32Placement.h for places, the surface for drawing), pointer messages come back in
// units, and a window's shape is made from its outline at its scale. A window moved to a monitor
// of another DPI takes the rectangle that Windows suggests, its shape and its pictures anew.
// Leaves out: combining regions other than by union (the program unites its shape's parts);
// texts measured at another scale than the primary monitor's (a measure names no window); the
// outside events that only a test stages in the simulated window system.

#include "platform/WindowSystem.h"
#include "platform/scale/DpiScale.h"
#include "platform/scale/PictureScaler.h"
#include "platform/scale/RegionOutline.h"
#include "platform/scale/RegionTable.h"
#include "platform/win32/Win32BackBuffer.h"
#include "platform/win32/Win32Fonts.h"
#include "platform/win32/Win32Placement.h"

#include <windows.h>

#include <map>
#include <optional>
#include <set>

class TWin32WindowSystem : public TWindowSystem {
 public:
  TWin32WindowSystem();
  ~TWin32WindowSystem() override;

  TWindowHandle CreateTopWindow(const TWindowOptions& Options, TWindowClient& Client) override;
  void DestroyTopWindow(TWindowHandle Window) override;
  void SetCaption(TWindowHandle Window, std::string_view Caption) override;
  void Show(TWindowHandle Window) override;
  void Hide(TWindowHandle Window) override;
  bool IsVisible(TWindowHandle Window) const override;
  void Minimize(TWindowHandle Window) override;
  bool IsMinimized(TWindowHandle Window) const override;
  void BringToFront(TWindowHandle Window) override;
  TRect Bounds(TWindowHandle Window) const override;
  void SetBounds(TWindowHandle Window, const TRect& Bounds) override;
  TRect WorkArea() const override;
  TRect ScreenRect() const override;
  TColor SystemColor(TSystemColor Part) const override;
  TPoint MeasureText(std::string_view Text, const TFontSpec& Font, const TTextLayout& Layout,
                     std::int32_t WrapWidth) override;
  void SetEnabled(TWindowHandle Window, bool Enabled) override;
  bool IsEnabled(TWindowHandle Window) const override;
  TWindowStacking Stacking(TWindowHandle Window) const override;
  TRect BoundsForClient(const TWindowOptions& Options, const TRect& Client) const override;
  TIconHandle LoadIconResource(std::string_view Name) override;
  TRegionHandle CreatePolygonRegion(std::span<const TPoint> Points, TPolyFillMode Mode) override;
  TRegionHandle CreateEllipticRegion(TPoint Corner, TPoint OppositeCorner) override;
  void CombineRegion(TRegionHandle Target, TRegionHandle First, TRegionHandle Second,
                     TRegionCombine Mode) override;
  void DeleteRegion(TRegionHandle Region) override;
  void SetWindowRegion(TWindowHandle Window, TRegionHandle Region, TRedraw Redraw) override;
  void Invalidate(TWindowHandle Window, const TRect& Rect) override;
  void UpdateNow(TWindowHandle Window) override;
  std::unique_ptr<TSurface> WindowSurface(TWindowHandle Window) override;
  void CapturePointer(TWindowHandle Window) override;
  void ReleasePointer() override;
  void SetPointerShape(TWindowHandle Window, TPointerShape Shape) override;
  void WatchPointerLeave(TWindowHandle Window, bool Watch) override;
  void ResendPointer(TWindowHandle Window) override;
  TTimerId StartTimer(std::uint32_t IntervalMs, TTimerClient& Client) override;
  void StopTimer(TTimerId Timer) override;
  TDispatchResult DispatchNext() override;
  void WaitForMessage() override;
  void PostQuit(int ExitCode) override;
  int QuitExitCode() const override { return FQuitExitCode; }
  void PostWindowMessage(TWindowHandle Window, const TWindowMessage& Message) override;
  std::uint32_t RegisterWindowMessageA(std::string_view Name) override;
  std::int32_t ShowMessageBox(TWindowHandle Owner, std::string_view Text, std::string_view Caption,
                              std::uint32_t Style) override;

 private:
  static LRESULT CALLBACK WindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);
  static void CALLBACK TimerProc(HWND Window, UINT Msg, UINT_PTR Id, DWORD Time);
  struct TScaled {
    TDpiScale Scale;
    std::optional<TRegionOutline> Shape; // in units; none: the whole window
  };

  void TrackLeave(HWND Window, UINT Msg);
  void Paint(HWND Window, TWindowClient& Client);
  TDpiScale ScaleOf(HWND Window) const;
  TRegionHandle AddRegion(TRegionOutline Outline);
  void ApplyShape(HWND Window, const TScaled& Scaled, BOOL Redraw);
  // The window came to a monitor of another DPI: it takes the rectangle that Windows suggests.
  void DpiChanged(HWND Window, UINT Dpi, const RECT& Suggested);
  // The icon resource at the small-icon size of the screen's DPI (the tray's and a caption's).
  HICON SmallIcon(const wchar_t* Name) const;

  HINSTANCE FInstance;
  ATOM FWindowClass;
  std::map<UINT_PTR, TTimerClient*> FTimers; // by the id that SetTimer gave
  std::map<HWND, TPointerShape> FPointerShapes;
  HCURSOR FArrow;
  HCURSOR FHand;
  TWin32Fonts FFonts; // before the back buffers, which go first
  std::map<HWND, TWin32BackBuffer> FBackBuffers;
  TPictureScaler FPictures;
  mutable TWin32Placement FPlacement; // keeps the monitors it read, for the const queries
  std::map<HWND, TScaled> FScaled;
  TRegionTable FRegions; // the program's regions until a window takes one
  std::uintptr_t FLastRegion = 0;
  // The window whose leave tracking is armed: the thread has it for one window at a time, and
  // the WM_MOUSELEAVE that it brings ends it.
  HWND FLeaveTracked = nullptr;
  std::set<HWND> FLeaveWatched; // the windows that asked to hear of the pointer's leave
  // What WaitForMessage took, for the next DispatchNext.
  std::optional<MSG> FTaken;
  int FQuitExitCode = 0; // of the last WM_QUIT taken
};

#pragma once
// The window system as the toolkit uses it: top-level windows, painting, timers, the message
// queue and the message box. Input flows inwards: a backend hands every message to the window's
// client first (TWindowClient::RawMessage) and, unless the client took it, turns the messages it
// knows into the client's few calls (see MessageDecoder.h).

#include "platform/Geometry.h"
#include "platform/Pointer.h"
#include "platform/Region.h"
#include "platform/Surface.h"
#include "platform/WindowMessage.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

enum class TWindowHandle : std::uintptr_t { None = 0 };
enum class TTimerId : std::uintptr_t { None = 0 };
enum class TIconHandle : std::uintptr_t { None = 0 };

enum class TSystemColor { ButtonFace, ButtonText, ButtonShadow, ButtonHighlight, WindowText };

enum class TWindowFrame {
  None,     // no frame and no title bar: the client area is the whole window
  Sizeable, // title bar with its buttons and a resizing frame
  Dialog,   // title bar with a close box, fixed size
};
enum class TWindowStacking { Normal, StaysOnTop };
enum class TTaskbarButton { None, Shown };

struct TWindowOptions {
  std::string Caption;
  // A window that this one stays in front of and has no taskbar button of its own beside.
  TWindowHandle Owner = TWindowHandle::None;
  TRect Bounds; // outer bounds, in screen pixels
  TWindowFrame Frame = TWindowFrame::Sizeable;
  TWindowStacking Stacking = TWindowStacking::Normal;
  TTaskbarButton Taskbar = TTaskbarButton::Shown;
  TColor Background = Colors::Black;
};

// A window with neither a taskbar button nor an owner is kept off the taskbar as a tool window,
// which also gives it the small caption and no Alt+Tab entry. An owned window has no taskbar
// button anyway and keeps the ordinary frame.
inline bool IsToolWindow(const TWindowOptions& Options) {
  return Options.Taskbar == TTaskbarButton::None && Options.Owner == TWindowHandle::None;
}

// What a window tells its owner in the toolkit. The calls never let an exception out.
class TWindowClient {
 public:
  virtual ~TWindowClient() = default;
  // Every message the window receives, before anything else; true when the client handled it,
  // in which case nothing else is done with it (Message.Result is the answer).
  virtual bool RawMessage(TWindowMessage& Message) = 0;
  virtual void Paint(TSurface& Surface, const TRect& Dirty) = 0;
  // Pointer positions are client coordinates; with the pointer captured they may lie outside.
  virtual void PointerMoved(TPoint At, TShiftState Shift) = 0;
  virtual void PointerButton(TMouseButton Button, TButtonAction Action, TPoint At,
                             TShiftState Shift) = 0;
  virtual void PointerLeft() = 0;
  // The window system took the pointer capture away before the buttons were released.
  virtual void CaptureLost() = 0;
  // A key went down while the window had the keyboard focus (with Alt: a system key); `Key` is
  // the Windows virtual-key code. True when the client used it; otherwise the window system's
  // own handling follows (Alt+F4 closes, for one).
  virtual bool KeyDown(std::uint16_t Key, TShiftState Shift) = 0;
  // The character that a key down made (with Alt: a system character). True when used.
  virtual bool KeyChar(char32_t Char, TShiftState Shift) = 0;
  virtual void CloseRequested() = 0;
  // The logon session is about to end: may it? Then whether it ends after all.
  virtual bool QueryEndSession() = 0;
  virtual void EndSession(bool Ending) = 0;
};

class TTimerClient {
 public:
  virtual ~TTimerClient() = default;
  virtual void TimerTick() = 0;
};

enum class TDispatchResult {
  Dispatched, // one message was taken and handled
  Quit,       // the quit message was taken: the loop is to end
  Empty,      // nothing was waiting
};

class TWindowSystem {
 public:
  virtual ~TWindowSystem() = default;

  // Top-level windows, created hidden. `Client` outlives the window.
  virtual TWindowHandle CreateTopWindow(const TWindowOptions& Options, TWindowClient& Client) = 0;
  virtual void DestroyTopWindow(TWindowHandle Window) = 0;
  virtual void SetCaption(TWindowHandle Window, std::string_view Caption) = 0;
  // Shows the window in its normal state and activates it: it takes the keyboard and comes to
  // the front of its stacking band. A shown window stays as it is; a minimised one is restored.
  virtual void Show(TWindowHandle Window) = 0;
  virtual void Hide(TWindowHandle Window) = 0;
  // True for a minimised window too, as Windows has it.
  virtual bool IsVisible(TWindowHandle Window) const = 0;
  // Minimises a shown window to its taskbar button (or the dock): off the screen, but still in
  // the task list and Alt+Tab. The user can minimise a window through the window system too.
  virtual void Minimize(TWindowHandle Window) = 0;
  virtual bool IsMinimized(TWindowHandle Window) const = 0;
  // Puts the window in front of all others of its stacking band.
  virtual void BringToFront(TWindowHandle Window) = 0;
  // A disabled window takes no pointer or keyboard input (a modal dialog disables the others).
  virtual void SetEnabled(TWindowHandle Window, bool Enabled) = 0;
  virtual bool IsEnabled(TWindowHandle Window) const = 0;
  // The stacking band the window was made in.
  virtual TWindowStacking Stacking(TWindowHandle Window) const = 0;
  // The outer bounds of a window with these options whose client area is `Client`.
  virtual TRect BoundsForClient(const TWindowOptions& Options, const TRect& Client) const = 0;
  virtual TRect Bounds(TWindowHandle Window) const = 0;
  // A move keeps the window's top-left corner within -32768..32767 and its size within 32767,
  // the nearest place and size that a window can hold.
  virtual void SetBounds(TWindowHandle Window, const TRect& Bounds) = 0;
  // The desktop less the task bar and other docked bars, in screen pixels.
  virtual TRect WorkArea() const = 0;
  // The whole screen.
  virtual TRect ScreenRect() const = 0;
  // The system's colours for the parts of controls and windows.
  virtual TColor SystemColor(TSystemColor Part) const = 0;
  // The size that the text takes drawn with that font and layout, wrapped at `WrapWidth` when
  // the layout wraps.
  virtual TPoint MeasureText(std::string_view Text, const TFontSpec& Font,
                             const TTextLayout& Layout, std::int32_t WrapWidth) = 0;
  // An icon of the program's resources, by name, for the tray: its picture of the small-icon
  // size, as the shell shows it; it lasts as long as the program.
  virtual TIconHandle LoadIconResource(std::string_view Name) = 0;

  // Regions, in window coordinates. An elliptic region takes any two opposite corners.
  virtual TRegionHandle CreatePolygonRegion(std::span<const TPoint> Points, TPolyFillMode Mode) = 0;
  virtual TRegionHandle CreateEllipticRegion(TPoint Corner, TPoint OppositeCorner) = 0;
  virtual void CombineRegion(TRegionHandle Target, TRegionHandle First, TRegionHandle Second,
                             TRegionCombine Mode) = 0;
  virtual void DeleteRegion(TRegionHandle Region) = 0;
  // Only the region's inside is drawn and takes the pointer; the window owns the region now.
  virtual void SetWindowRegion(TWindowHandle Window, TRegionHandle Region, TRedraw Redraw) = 0;

  // Marks client pixels for the next paint.
  virtual void Invalidate(TWindowHandle Window, const TRect& Rect) = 0;
  // Paints what is marked now, instead of when the queue is empty.
  virtual void UpdateNow(TWindowHandle Window) = 0;
  // The window's pixels on the screen, for drawing outside a paint: what is drawn shows at once
  // and lasts until the next paint there.
  virtual std::unique_ptr<TSurface> WindowSurface(TWindowHandle Window) = 0;

  // Pointer events go to `Window` wherever the pointer is, until released.
  virtual void CapturePointer(TWindowHandle Window) = 0;
  virtual void ReleasePointer() = 0;
  // The pointer's shape while it is over the window's client area.
  virtual void SetPointerShape(TWindowHandle Window, TPointerShape Shape) = 0;
  // Whether the window is told when the pointer leaves it (WM_MOUSELEAVE); off until asked. A
  // window asks only while what lies under the pointer changes when it goes: the watch costs
  // Windows a look at the pointer several times a second, under Wine a server request each.
  virtual void WatchPointerLeave(TWindowHandle Window, bool Watch) = 0;
  // A pointer move at the pointer's place, to the window when the pointer lies over its client
  // area: for a window uncovered under a still pointer, which otherwise may hear of it only at
  // the next move.
  virtual void ResendPointer(TWindowHandle Window) = 0;

  // A periodic timer ticking on the thread that runs the message loop, also inside nested
  // loops. The first tick comes one full interval after the start. None when no timer is left.
  virtual TTimerId StartTimer(std::uint32_t IntervalMs, TTimerClient& Client) = 0;
  virtual void StopTimer(TTimerId Timer) = 0;

  virtual TDispatchResult DispatchNext() = 0;
  // Blocks until a message waits.
  virtual void WaitForMessage() = 0;
  virtual void PostQuit(int ExitCode) = 0;
  // The exit code of the quit message that DispatchNext took last, for a nested loop that ends
  // on it and posts it again for the loop outside.
  virtual int QuitExitCode() const = 0;
  virtual void PostWindowMessage(TWindowHandle Window, const TWindowMessage& Message) = 0;
  // RegisterWindowMessageA: a message number from 0xC000 to 0xFFFF, the same for the same name
  // (whatever its case) in every program of the session; 0 when none could be had.
  virtual std::uint32_t RegisterWindowMessageA(std::string_view Name) = 0;

  // A modal message box with the given Windows style; the answer is the Windows button id. It
  // runs a nested message loop until answered (timers keep ticking), with the owner disabled.
  virtual std::int32_t ShowMessageBox(TWindowHandle Owner, std::string_view Text,
                                      std::string_view Caption, std::uint32_t Style) = 0;
};

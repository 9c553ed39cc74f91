#pragma once
// The screen under the emulated window system (EmulatedWindowSystem.h), in plain terms: a
// backend's top-level windows with their pixels, shape, place and stacking, a pointer and keys, a
// clock and a wait. The emulation holds every rule of Windows' windows and messages; the backend
// does what TDisplay asks and tells what happened through TDisplayEvents.
// A backend must:
// - make, show, hide, minimise, restore, raise and move the windows it is asked to, known by the
//   handle the emulation gives each, and tell when its window manager or the user moved,
//   minimised or restored one, or changed its frame;
// - give a canvas on a window's content area, for a paint or for drawing that shows at once, that
//   fills, puts pixels and draws and measures text in the fonts asked for;
// - tell of the pointer and the keys where its system delivers them: the pointer to the window
//   under it, or to the one that holds the grab; keys to the one with the keyboard focus;
// - tell of what needs painting again, a close asked for, a grab that ended without being asked
//   to, and the end of the session;
// - tell where its monitors lie and their dots per inch, and when that changes;
// - keep a clock in milliseconds, and wait for its input until a deadline.
// Every place and length here is in device pixels: the emulation alone turns them into the
// program's 96-DPI units and back, by each window's scale (DpiScale.h, MonitorPlaces.h).

#include "platform/Geometry.h"
#include "platform/Pointer.h"
#include "platform/Surface.h"
#include "platform/WindowSystem.h"
#include "platform/emulation/Keys.h"
#include "platform/emulation/RegionMask.h"
#include "platform/scale/Monitor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The borders that a frame adds round a window's content area.
struct TFrameBorders {
  std::int32_t Left = 0;
  std::int32_t Right = 0;
  std::int32_t Top = 0; // the title bar included
  std::int32_t Bottom = 0;

  TRect Outer(const TRect& Content) const {
    return {Content.Left - Left, Content.Top - Top, Content.Right + Right, Content.Bottom + Bottom};
  }
  TRect Inner(const TRect& Bounds) const {
    return {Bounds.Left + Left, Bounds.Top + Top, Bounds.Right - Right, Bounds.Bottom - Bottom};
  }
};

// A tool window has the small title bar, and no taskbar button (its traits say so too) or
// switcher entry.
enum class TWindowRole { Normal, Tool };

// What a window is to the window manager.
struct TWindowTraits {
  std::string Caption;
  TWindowHandle Owner = TWindowHandle::None; // a window it stays in front of, or None
  TWindowFrame Frame = TWindowFrame::Sizeable;
  TWindowRole Role = TWindowRole::Normal;
  TWindowStacking Stacking = TWindowStacking::Normal;
  TTaskbarButton Taskbar = TTaskbarButton::Shown;
  TColor Background = Colors::Black;
  TRect Content; // where its content area goes on the screen
  // The ICO file of the window's icon, lasting as long as the window; empty: none.
  std::span<const std::uint8_t> Icon;
};

// Drawing on a window's content area, in its pixels. Every drawing keeps within the clip.
class TDisplayCanvas {
 public:
  virtual ~TDisplayCanvas() = default;
  // `Clip` lies within what the canvas may draw on (the part being painted, or all of it).
  virtual void SetClip(const TRect& Clip) = 0;
  virtual void FillRect(const TRect& Rect, TColor Color) = 0;
  virtual void SetPixel(TPoint At, TColor Color) = 0;
  // Every pixel replaces what is there.
  virtual void DrawPixels(TPoint At, const TPixelsView& Pixels) = 0;
  // Text in UTF-8 without a background inside `Bounds`, laid out as `Layout` says.
  virtual void DrawText(const TRect& Bounds, std::string_view Text, const TFontSpec& Font,
                        const TTextLayout& Layout) = 0;
  // What was drawn since the last call shows on the screen now, on a canvas that draws outside
  // a paint.
  virtual void Flush() = 0;
};

// Where the pointer is, and the keys and buttons held.
struct TPointerAt {
  TPoint Screen;
  TShiftState Held;
};

// How a move went: done, or left to the window manager, which tells the place it gave later.
enum class TMoveOutcome { Moved, LeftToWindowManager };

// How a session's end goes: it ends; another program or the user stopped it after the
// program's windows agreed; or it ends whatever they answer, and the program with it.
enum class TSessionEnd { Ends, Stopped, Forced };

// What the backend tells the emulation. Handles are the emulation's; a window not known to it
// (another program's, or one that just went) is never named.
class TDisplayEvents {
 public:
  virtual ~TDisplayEvents() = default;
  // The pointer over a window or grabbed by it: the screen place, and what is held after the
  // event (a press includes its own button, a release no longer does).
  virtual void PointerMoved(TWindowHandle Window, TPoint Screen, TShiftState Held) = 0;
  virtual void PointerButton(TWindowHandle Window, TMouseButton Button, TButtonAction Action,
                             TPoint Screen, TShiftState Held) = 0;
  virtual void PointerLeft(TWindowHandle Window) = 0;
  // A key going down or up on the window with the focus. `Typed`: the character that the layout
  // gives the stroke, without control characters, or 0; `Held`: Shift, Ctrl and Alt.
  virtual void Key(TWindowHandle Window, TKey Key, TButtonAction Action, char32_t Typed,
                   TShiftState Held) = 0;
  // The keyboard focus came to the window by the user or the window manager.
  virtual void FocusGained(TWindowHandle Window) = 0;
  // The pointer grab ended without being asked to (another program took it, the window went).
  virtual void GrabBroken() = 0;
  virtual void CloseAsked(TWindowHandle Window) = 0;
  // Part of the content area must be drawn again.
  virtual void Exposed(TWindowHandle Window, const TRect& Content) = 0;
  // The window manager or the user moved or sized the content area.
  virtual void Placed(TWindowHandle Window, const TRect& Content) = 0;
  virtual void FrameChanged(TWindowHandle Window, const TFrameBorders& Borders) = 0;
  virtual void MinimizedByUser(TWindowHandle Window, bool Minimized) = 0;
  // A monitor came, went, moved or changed its dots per inch.
  virtual void MonitorsChanged() = 0;
  virtual void SessionEnding(TSessionEnd How) = 0;

  // Whether the window takes input now, for a backend that decides where its focus goes.
  virtual bool TakesInput(TWindowHandle Window) const = 0;
  // Whether something waits to be dispatched, for a backend that does work of its own before it
  // waits.
  virtual bool MessageWaits() = 0;
  // When the next timer is due, on the display's clock; none without timers. A wait ends then.
  virtual std::optional<std::uint64_t> NextDue() = 0;
};

class TDisplay {
 public:
  virtual ~TDisplay() = default;

  // Where events go from now on: set once, before any window is made.
  virtual void Attach(TDisplayEvents& Events) = 0;

  // Windows, made hidden.
  virtual void CreateWindow(TWindowHandle Window, const TWindowTraits& Traits) = 0;
  virtual void DestroyWindow(TWindowHandle Window) = 0;
  virtual void SetWindowCaption(TWindowHandle Window, std::string_view Caption) = 0;
  // Shown in front of the others of its band (an owned window in front of its owner).
  virtual void ShowWindow(TWindowHandle Window) = 0;
  virtual void HideWindow(TWindowHandle Window) = 0;
  virtual void MinimizeWindow(TWindowHandle Window) = 0;
  virtual void RestoreWindow(TWindowHandle Window) = 0;
  virtual void RaiseWindow(TWindowHandle Window) = 0;
  // The window takes the keyboard focus, as it comes to the front.
  virtual void Activate(TWindowHandle Window) = 0;
  // The focus came to a window that takes no input, and goes on to `To`, its dialog.
  virtual void PassFocus(TWindowHandle From, TWindowHandle To) = 0;
  virtual TMoveOutcome MoveWindow(TWindowHandle Window, const TRect& Content) = 0;
  // Only the shape's pixels (window coordinates) show and take the pointer; none: all of them.
  virtual void SetShape(TWindowHandle Window, const std::optional<TRegionMask>& Shape) = 0;
  virtual void SetCursor(TWindowHandle Window, TPointerShape Shape) = 0;
  // The frame that a window of this kind gets.
  virtual TFrameBorders FrameBorders(const TWindowTraits& Traits) = 0;
  // The monitors, the primary one first; never none.
  virtual std::vector<TMonitor> Monitors() const = 0;
  // The primary monitor less the docked bars.
  virtual TRect DesktopArea() const = 0;
  // The windows, frontmost first, as far as the backend knows it.
  virtual std::vector<TWindowHandle> FrontToBack() const = 0;

  // A canvas for painting `Dirty`, shown when the paint ends with EndPaint.
  virtual std::unique_ptr<TDisplayCanvas> BeginPaint(TWindowHandle Window, const TRect& Dirty) = 0;
  virtual void EndPaint(TWindowHandle Window, const TRect& Dirty) = 0;
  // A canvas on the whole content area whose drawings show at each Flush.
  virtual std::unique_ptr<TDisplayCanvas> LiveCanvas(TWindowHandle Window) = 0;
  virtual TPoint TextSize(std::string_view Text, const TFontSpec& Font, const TTextLayout& Layout,
                          std::int32_t WrapWidth) = 0;

  // The pointer's events all go to the window until ungrabbed.
  virtual void GrabPointer(TWindowHandle Window) = 0;
  virtual void UngrabPointer() = 0;
  // Where the pointer is, when it lies on the window's shape within its content area.
  virtual std::optional<TPointerAt> PointerOver(TWindowHandle Window) = 0;

  virtual std::uint64_t NowMs() const = 0;
  // Blocks until input came or the next timer is due (TDisplayEvents::NextDue), telling the
  // events.
  virtual void Wait() = 0;
  // Tells the input that came meanwhile, without waiting.
  virtual void Poll() = 0;
};

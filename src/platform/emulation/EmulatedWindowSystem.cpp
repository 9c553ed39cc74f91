// The emulated window system's windows, places, regions, painting, queue and message boxes; its
// input is in EmulatedInput.cpp.

#include "platform/emulation/EmulatedWindowSystem.h"

#include "platform/MessageDecoder.h"
#include "platform/WindowsValues.h"
#include "platform/emulation/ClassicLook.h"
#include "platform/emulation/DrawnMessageBox.h"
#include "platform/emulation/EmulatedSurface.h"
#include "platform/emulation/MessageEncoder.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// A window's place is 16-bit on Windows: a move stops its top-left corner at the ends of that
// range and its size at the top, as close to the wish as a window can be.
TRect HeldBounds(const TRect& Wish) {
  // A wish for a left edge of 40000 stops at 32767, and one of -40000 at -32768. The size is
  // limited only at the top, and the corner and size are held separately, so the right edge may
  // still pass the range.
  constexpr std::int32_t Lowest = -32768, Highest = 32767;
  return TRect::FromSize(std::clamp(Wish.Left, Lowest, Highest),
                         std::clamp(Wish.Top, Lowest, Highest), std::min(Wish.Width(), Highest),
                         std::min(Wish.Height(), Highest));
}

// Leaves the icon and the content rectangle unset. CreateTopWindow fills them in, while
// BoundsForClient needs only what decides the frame's borders.
TWindowTraits TraitsOf(const TWindowOptions& Options) {
  TWindowTraits Traits;
  Traits.Caption = Options.Caption;
  Traits.Owner = Options.Owner;
  Traits.Frame = Options.Frame;
  Traits.Role = IsToolWindow(Options) ? TWindowRole::Tool : TWindowRole::Normal;
  Traits.Stacking = Options.Stacking;
  // An owned window has no taskbar button of its own, whatever it asks.
  Traits.Taskbar = Options.Owner != TWindowHandle::None ? TTaskbarButton::None : Options.Taskbar;
  Traits.Background = Options.Background;
  return Traits;
}

// The frame's borders in units, each edge read as a length.
TFrameBorders BordersInUnits(const TFrameBorders& Device, const TDpiScale& Scale) {
  return {Scale.ToUnits(Device.Left), Scale.ToUnits(Device.Right), Scale.ToUnits(Device.Top),
          Scale.ToUnits(Device.Bottom)};
}

} // namespace

// The queue reads the time through the display, so both follow one clock. Attaching passes this
// object to the display by reference.
TEmulatedWindowSystem::TEmulatedWindowSystem(TDisplay& Display, const TIconResources& Icons,
                                             TWindowSystemCalls* Calls)
    : FDisplay(Display), FIcons(Icons), FCalls(Calls),
      FQueue(*this, [this] { return FDisplay.NowMs(); }) {
  FDisplay.Attach(*this);
}

// --- windows ---

TEmulatedWindowSystem::TWindow* TEmulatedWindowSystem::Find(TWindowHandle Window) {
  // Gives null for a handle that is unknown or destroyed. Queries that must still answer for such
  // a window use this; calls that need a living window use Get, which ends the program.
  const auto Found = FWindows.find(Window);
  return Found == FWindows.end() ? nullptr : &Found->second;
}

const TEmulatedWindowSystem::TWindow* TEmulatedWindowSystem::Find(TWindowHandle Window) const {
  const auto Found = FWindows.find(Window);
  return Found == FWindows.end() ? nullptr : &Found->second;
}

TEmulatedWindowSystem::TWindow& TEmulatedWindowSystem::Get(TWindowHandle Window) {
  TWindow* Found = Find(Window);
  if (Found == nullptr)
    std::abort(); // a window used after it was destroyed
  return *Found;
}

TRect TEmulatedWindowSystem::ClientRect(const TWindow& Window) const {
  // A size below zero, which a wish smaller than its frame can lead to, counts as an empty client
  // area.
  return TRect::FromSize(0, 0, std::max(0, Window.Size.X), std::max(0, Window.Size.Y));
}

// The monitor's scale gives the size too.
TEmulatedWindowSystem::TPlace
TEmulatedWindowSystem::PlaceOf(const TRect& Outer, const TFrameBorders& Borders,
                               const std::optional<TRect>& Now) const {
  const TMonitorPlaces Monitors = Places();
  // A window that has a place stays with its monitor as long as the wish touches that monitor's
  // area in units. Only a wish wholly outside it, or a window without a place yet, has its monitor
  // looked up from the units.
  const TMonitor* Current = Now ? &Monitors.OfDevice(*Now) : nullptr;
  const TMonitor& On = Current != nullptr && TMonitorPlaces::AreaInUnits(*Current).Intersects(Outer)
                           ? *Current
                           : Monitors.OfUnits(Outer);
  const TDpiScale Scale = TMonitorPlaces::ScaleOf(On);
  // The borders come off in units and only the inner rectangle is scaled. At a scale of 2, an
  // outer width of 200 with borders of 4 pixels on each side loses 2 units per side, which leaves
  // 196 units, or 392 pixels. Both sizes are returned, so the one in units need not be worked back
  // from rounded pixels.
  const TRect Inner = BordersInUnits(Borders, Scale).Inner(Outer);
  const TPoint Corner = TMonitorPlaces::ToDevice(On, {Inner.Left, Inner.Top});
  return {TRect::FromSize(Corner.X, Corner.Y, Scale.ToDevice(Inner.Width()),
                          Scale.ToDevice(Inner.Height())),
          {Inner.Width(), Inner.Height()},
          Scale};
}

TRect TEmulatedWindowSystem::ContentInUnits(const TWindow& Window) const {
  // Only the corner is converted back. The size is the one kept in units, so rounding to pixels
  // and back cannot change it.
  const TPoint Corner = TMonitorPlaces::ToUnits(Places().OfDevice(Window.Content),
                                                TPoint{Window.Content.Left, Window.Content.Top});
  return TRect::FromSize(Corner.X, Corner.Y, Window.Size.X, Window.Size.Y);
}

// The window keeps its top-left corner and its size in units; its pixels are made anew.
void TEmulatedWindowSystem::FollowMonitor(TWindowHandle Handle, TWindow& Window) {
  // Reads the content rectangle and the size in units, so a caller must store both before calling
  // this.
  const TDpiScale Now = TMonitorPlaces::ScaleOf(Places().OfDevice(Window.Content));
  if (Now == Window.Scale)
    return;
  Window.Scale = Now;
  // At a change of scale from 1 to 2, a client area of 300 by 200 units grows from 300 by 200
  // pixels to 600 by 400, with its corner in the same pixel.
  const TRect Resized = TRect::FromSize(Window.Content.Left, Window.Content.Top,
                                        Now.ToDevice(Window.Size.X), Now.ToDevice(Window.Size.Y));
  // The content is updated only when the display says that the window moved; otherwise the record
  // keeps the old rectangle, though the new scale is already in use.
  if (Resized != Window.Content && FDisplay.MoveWindow(Handle, Resized) == TMoveOutcome::Moved)
    Window.Content = Resized;
  // The mask is made of device pixels, so the one for the old scale no longer fits, whether or not
  // the window was resized.
  ApplyShape(Handle, Window);
  FQueue.Validate(Handle);
  FQueue.Invalidate(Handle, ClientRect(Window));
}

void TEmulatedWindowSystem::ApplyShape(TWindowHandle Handle, const TWindow& Window) {
  // The outline is kept in units and turned into a mask here, which lets the same shape be applied
  // again at another scale. A window without a shape is left alone.
  if (Window.Shape)
    FDisplay.SetShape(Handle, TRegionMask::Of(*Window.Shape, Window.Scale));
}

TWindowHandle TEmulatedWindowSystem::CreateTopWindow(const TWindowOptions& Options,
                                                     TWindowClient& Client) {
  // Windows and regions draw their handles from the same counter, so a window and a region do not
  // share a number.
  const auto Handle = static_cast<TWindowHandle>(++FLastHandle);
  TWindowTraits Traits = TraitsOf(Options);
  Traits.Icon = FIcons.IcoOf(FIcons.Load("MAINICON"));
  // The borders must be known before the place: the content rectangle is what remains of the asked
  // bounds without them. They are kept with the window and used again for later moves.
  const TFrameBorders Borders = FDisplay.FrameBorders(Traits);
  // Made where it is asked, as Windows makes it; only a move holds the place to its range.
  const TPlace Place = PlaceOf(Options.Bounds, Borders);
  Traits.Content = Place.Content;
  // The window is recorded in full before the display makes it, so a call that comes back during
  // creation can find it.
  TWindow& Made = FWindows[Handle];
  Made.Options = Options;
  Made.Client = &Client;
  Made.Content = Place.Content;
  Made.Size = Place.Size;
  Made.Borders = Borders;
  Made.Scale = Place.Scale;
  FDisplay.CreateWindow(Handle, Traits);
  return Handle;
}

void TEmulatedWindowSystem::DestroyTopWindow(TWindowHandle Window) {
  // Destroying a window twice, or one that is unknown, does nothing.
  if (Find(Window) == nullptr)
    return;
  // The capture is dropped directly here and not through LoseCapture, which Minimize uses for a
  // window that lives on.
  if (FCapture == Window) {
    FCapture = TWindowHandle::None; // a window that goes hears nothing more
    FDisplay.UngrabPointer();
  }
  FDisplay.DestroyWindow(Window);
  // From here on Find gives null for the handle and ClientOf has no client for it, so the pointer
  // to the client is no longer handed out.
  FWindows.erase(Window);
  FQueue.Forget(Window);
}

void TEmulatedWindowSystem::SetCaption(TWindowHandle Window, std::string_view Caption) {
  Get(Window).Options.Caption = Caption;
  FDisplay.SetWindowCaption(Window, Caption);
}

void TEmulatedWindowSystem::Show(TWindowHandle Window) {
  TWindow& Shown = Get(Window);
  // Only a window that is visible and not minimized has nothing to do here, and it is not
  // activated again either.
  if (Shown.Visible && !Shown.Minimized)
    return;
  // Must be read before the flags change. A window still visible at this point was minimized, so
  // it is restored; any other was hidden and is shown.
  const bool Restored = Shown.Visible;
  Shown.Visible = true;
  Shown.Minimized = false;
  if (Restored)
    FDisplay.RestoreWindow(Window);
  else
    FDisplay.ShowWindow(Window);
  FQueue.Invalidate(Window, ClientRect(Shown));
  // Showing activates: the window takes the keyboard, unless it takes no input.
  if (Shown.Enabled)
    FDisplay.Activate(Window);
}

void TEmulatedWindowSystem::Hide(TWindowHandle Window) {
  TWindow& Hidden = Get(Window);
  if (!Hidden.Visible)
    return;
  Hidden.Visible = false;
  Hidden.Minimized = false; // off the taskbar too; the next showing is a normal one
  FDisplay.HideWindow(Window);
}

bool TEmulatedWindowSystem::IsVisible(TWindowHandle Window) const {
  const TWindow* Found = Find(Window);
  return Found != nullptr && Found->Visible;
}

void TEmulatedWindowSystem::Minimize(TWindowHandle Window) {
  // A minimized window still counts as visible. That is how Show tells restoring from a first
  // showing, and why PaintOrder checks both flags.
  TWindow& Minimized = Get(Window);
  if (!Minimized.Visible || Minimized.Minimized)
    return;
  Minimized.Minimized = true;
  // A window that leaves the screen cannot keep the pointer, so the capture ends before the
  // display minimizes it.
  if (FCapture == Window)
    LoseCapture();
  FDisplay.MinimizeWindow(Window);
}

bool TEmulatedWindowSystem::IsMinimized(TWindowHandle Window) const {
  const TWindow* Found = Find(Window);
  return Found != nullptr && Found->Minimized;
}

void TEmulatedWindowSystem::BringToFront(TWindowHandle Window) {
  // Called for its check alone: raising a destroyed window ends the program here and does not
  // reach the display.
  Get(Window);
  FDisplay.RaiseWindow(Window);
}

void TEmulatedWindowSystem::SetEnabled(TWindowHandle Window, bool Enabled) {
  // Only the flag changes and the display is not told. Show reads it to decide whether the window
  // may be activated.
  Get(Window).Enabled = Enabled;
}

bool TEmulatedWindowSystem::IsEnabled(TWindowHandle Window) const {
  const TWindow* Found = Find(Window);
  return Found != nullptr && Found->Enabled;
}

TWindowStacking TEmulatedWindowSystem::Stacking(TWindowHandle Window) const {
  // A window that is not known counts as one with normal stacking.
  const TWindow* Found = Find(Window);
  return Found != nullptr ? Found->Options.Stacking : TWindowStacking::Normal;
}

// --- places ---

TRect TEmulatedWindowSystem::BoundsForClient(const TWindowOptions& Options,
                                             const TRect& Client) const {
  // The scale is that of the monitor where the options' bounds lie, not where the client rectangle
  // lies. At a scale of 2, borders of 4 pixels are 2 units each, so a client area 100 units wide
  // needs an outer width of 104.
  const TDpiScale Scale = TMonitorPlaces::ScaleOf(Places().OfUnits(Options.Bounds));
  return BordersInUnits(FDisplay.FrameBorders(TraitsOf(Options)), Scale).Outer(Client);
}

TRect TEmulatedWindowSystem::Bounds(TWindowHandle Window) const {
  // The reverse of PlaceOf: the frame is added around the content again, in units. An unknown
  // window gives an empty rectangle.
  const TWindow* Placed = Find(Window);
  return Placed != nullptr
             ? BordersInUnits(Placed->Borders, Placed->Scale).Outer(ContentInUnits(*Placed))
             : TRect{};
}

void TEmulatedWindowSystem::SetBounds(TWindowHandle Window, const TRect& Wish) {
  TWindow& Moved = Get(Window);
  const TRect Old = Moved.Content;
  // The present content is passed along so that PlaceOf prefers the monitor the window is on.
  const TPlace Place = PlaceOf(HeldBounds(Wish), Moved.Borders, Moved.Content);
  // Both are compared, since the same pixels can stand for another size in units at another scale.
  // When the move is left to the window manager, the record keeps the old place and size, because
  // the wish has not been carried out here.
  if ((Place.Content == Old && Place.Size == Moved.Size) ||
      FDisplay.MoveWindow(Window, Place.Content) == TMoveOutcome::LeftToWindowManager)
    return;
  const TRect Content = Place.Content;
  // The content and size are stored before FollowMonitor, which works from them and sets the
  // window's new scale. If the content already has the right pixel size for that scale, it makes
  // no second move.
  Moved.Content = Content;
  Moved.Size = Place.Size;
  FollowMonitor(Window, Moved);
  // Windows tells a window that moved under the captured pointer where the pointer now is in it:
  // a drag that dropped moves while the window moved still catches up.
  if (FCapture == Window)
    FQueue.PostPointer(Window, PointerMoveMessage({}, FPointer.Held), FPointer.Screen);
  // A plain move asks for no painting; only a changed size in pixels makes the whole client area
  // dirty.
  if (Content.Width() != Old.Width() || Content.Height() != Old.Height()) {
    FQueue.Validate(Window);
    FQueue.Invalidate(Window, ClientRect(Moved));
  }
}

// The primary monitor's, as Windows gives them.
TRect TEmulatedWindowSystem::WorkArea() const {
  return TMonitorPlaces::ToUnits(Places().Primary(), FDisplay.DesktopArea());
}

TRect TEmulatedWindowSystem::ScreenRect() const {
  return TMonitorPlaces::AreaInUnits(Places().Primary());
}

TColor TEmulatedWindowSystem::SystemColor(TSystemColor Part) const {
  return ClassicLook::SystemColor(Part);
}

TPoint TEmulatedWindowSystem::MeasureText(std::string_view Text, const TFontSpec& Font,
                                          const TTextLayout& Layout, std::int32_t WrapWidth) {
  // No window is named in this call, so the primary monitor's scale is used. The text is measured
  // with the scaled font and wrap width, as it would be drawn there, and the result is then
  // brought back to units.
  const TDpiScale Scale = TMonitorPlaces::ScaleOf(Places().Primary());
  TFontSpec Scaled = Font;
  Scaled.Height = Scale.ToDevice(Font.Height);
  const TPoint Size = FDisplay.TextSize(Text, Scaled, Layout, Scale.ToDevice(WrapWidth));
  return {Scale.UnitsToHold(Size.X), Scale.UnitsToHold(Size.Y)};
}

TIconHandle TEmulatedWindowSystem::LoadIconResource(std::string_view Name) {
  return FIcons.Load(Name);
}

// --- regions ---

TRegionHandle TEmulatedWindowSystem::AddRegion(TRegionOutline Outline) {
  // Every region gets its handle here, whatever its outline, and is added to the store before its
  // creation is recorded.
  const auto Handle = static_cast<TRegionHandle>(++FLastHandle);
  FRegions.Add(Handle, std::move(Outline));
  return Handle;
}

TRegionHandle TEmulatedWindowSystem::CreatePolygonRegion(std::span<const TPoint> Points,
                                                         TPolyFillMode Mode) {
  const TRegionHandle Handle = AddRegion(TRegionOutline::Polygon(Points, Mode));
  if (FCalls != nullptr)
    FCalls->CreatePolygonRegion(Handle, Points, Mode);
  return Handle;
}

TRegionHandle TEmulatedWindowSystem::CreateEllipticRegion(TPoint Corner, TPoint OppositeCorner) {
  const TRegionHandle Handle = AddRegion(TRegionOutline::Ellipse(Corner, OppositeCorner));
  if (FCalls != nullptr)
    FCalls->CreateEllipticRegion(Handle, Corner, OppositeCorner);
  return Handle;
}

void TEmulatedWindowSystem::CombineRegion(TRegionHandle Target, TRegionHandle First,
                                          TRegionHandle Second, TRegionCombine Mode) {
  // The result goes to the region that Target names, so no new handle is made. The record hears
  // which regions took part but not the mode.
  FRegions.Combine(Target, First, Second, Mode);
  if (FCalls != nullptr)
    FCalls->CombineRegion(Target, First, Second);
}

void TEmulatedWindowSystem::DeleteRegion(TRegionHandle Region) {
  FRegions.Delete(Region);
  if (FCalls != nullptr)
    FCalls->DeleteRegion(Region);
}

void TEmulatedWindowSystem::SetWindowRegion(TWindowHandle Window, TRegionHandle Region,
                                            TRedraw Redraw) {
  TWindow& Shaped = Get(Window);
  // The shape is kept even while the window is hidden. Asking for a redraw then invalidates
  // nothing, as Show makes the whole client area dirty anyway.
  Shaped.Shape = FRegions.Take(Region); // the window owns it now
  ApplyShape(Window, Shaped);
  if (FCalls != nullptr)
    FCalls->SetWindowRegion(Window, Region, Redraw);
  if (Redraw == TRedraw::Yes && Shaped.Visible)
    FQueue.Invalidate(Window, ClientRect(Shaped));
}

// --- painting ---

void TEmulatedWindowSystem::Invalidate(TWindowHandle Window, const TRect& Rect) {
  // Cut to the client area, so a rectangle lying wholly outside it adds nothing that could be
  // painted.
  FQueue.Invalidate(Window, Rect.Intersection(ClientRect(Get(Window))));
}

void TEmulatedWindowSystem::UpdateNow(TWindowHandle Window) {
  FQueue.UpdateNow(Window);
}

void TEmulatedWindowSystem::PaintWindow(TWindowHandle Window, const TRect& Dirty) {
  TWindow& Target = Get(Window);
  // The client sees the raw paint message first. If it takes the message, no paint is begun on the
  // display and Paint is not called.
  TWindowMessage Message{WinValues::WmPaint, 0, 0, 0};
  if (Target.Client->RawMessage(Message))
    return;
  const TRect Device = Target.Scale.ToDevice(Dirty);
  {
    // The inner block matters: the surface owns the canvas that BeginPaint gave, and both must be
    // gone before EndPaint is called. The surface reaches only the dirty part inside the client
    // area, so the client cannot draw beyond it.
    TEmulatedSurface Surface(FDisplay.BeginPaint(Window, Device),
                             Dirty.Intersection(ClientRect(Target)), Target.Scale, FPictures);
    Target.Client->Paint(Surface, Dirty);
  }
  FDisplay.EndPaint(Window, Device);
}

std::unique_ptr<TSurface> TEmulatedWindowSystem::WindowSurface(TWindowHandle Window) {
  const TWindow& Target = Get(Window);
  // The surface copies the client area and the scale as they are now, so one kept across a resize
  // or a change of monitor goes on drawing with the old ones. It also refers to this object's
  // pictures and must not outlive it.
  return std::make_unique<TEmulatedSurface>(FDisplay.LiveCanvas(Window), ClientRect(Target),
                                            Target.Scale, FPictures);
}

TWindowClient* TEmulatedWindowSystem::ClientOf(TWindowHandle Window) {
  // Gives null once the window is destroyed, so a caller must check before it delivers anything.
  TWindow* Found = Find(Window);
  return Found != nullptr ? Found->Client : nullptr;
}

// The unit that holds the device pixel.
TPoint TEmulatedWindowSystem::ClientPoint(TWindowHandle Window, TPoint Screen) const {
  const TWindow* Placed = Find(Window);
  // Without a window there is no corner to count from, so the point comes back in screen pixels,
  // unchanged.
  if (Placed == nullptr)
    return Screen;
  // With the content's left edge at 100 and a scale of 2, the screen pixel 205 lies 105 pixels in
  // and so in unit 52.
  return Placed->Scale.UnitOf(
      TPoint{Screen.X - Placed->Content.Left, Screen.Y - Placed->Content.Top});
}

// Front first: a window paints before those it covers.
std::vector<TWindowHandle> TEmulatedWindowSystem::PaintOrder() const {
  std::vector<TWindowHandle> Order;
  // The order comes from the display, while the flags come from the windows kept here. A handle
  // that the display lists but that has no window here is passed over.
  for (const TWindowHandle Window : FDisplay.FrontToBack())
    if (const TWindow* Shown = Find(Window);
        Shown != nullptr && Shown->Visible && !Shown->Minimized)
      Order.push_back(Window);
  return Order;
}

// --- timers and the queue ---

TTimerId TEmulatedWindowSystem::StartTimer(std::uint32_t IntervalMs, TTimerClient& Client) {
  // At the limit no timer is made and None is returned, so callers must be ready for a timer that
  // did not start.
  if (FQueue.Timers() >= FTimerLimit)
    return TTimerId::None;
  return FQueue.StartTimer(IntervalMs, Client);
}

void TEmulatedWindowSystem::StopTimer(TTimerId Timer) {
  FQueue.StopTimer(Timer);
}

TDispatchResult TEmulatedWindowSystem::DispatchNext() {
  // Like a peek on Windows, this sees input that came meanwhile, without waiting for more.
  if (!FQueue.SomethingWaits())
    FDisplay.Poll();
  return FQueue.DispatchNext();
}

void TEmulatedWindowSystem::WaitForMessage() {
  // Checked again after each wait, because the display may wake without anything having reached
  // the queue. If something waits already, this returns at once.
  while (!FQueue.SomethingWaits())
    FDisplay.Wait();
}

void TEmulatedWindowSystem::PostQuit(int ExitCode) {
  FQueue.PostQuit(ExitCode);
}

void TEmulatedWindowSystem::PostWindowMessage(TWindowHandle Window, const TWindowMessage& Message) {
  FQueue.Post(Window, Message);
}

std::uint32_t TEmulatedWindowSystem::RegisterWindowMessageA(std::string_view Name) {
  return FRegisteredMessages.Register(Name);
}

void TEmulatedWindowSystem::Broadcast(std::string_view RegisteredName) {
  // Goes through the same table as RegisterWindowMessageA, so windows that registered the name
  // there can know the message by its number.
  const std::uint32_t Message = FRegisteredMessages.Register(RegisteredName);
  // Owned windows are passed over; only windows without an owner get the message.
  for (const auto& [Handle, Window] : FWindows)
    if (Window.Options.Owner == TWindowHandle::None)
      FQueue.Post(Handle, TWindowMessage{Message, 0, 0, 0});
}

// --- message boxes ---

std::int32_t TEmulatedWindowSystem::ShowMessageBox(TWindowHandle Owner, std::string_view Text,
                                                   std::string_view Caption, std::uint32_t Style) {
  // Recorded before the box opens, so the record has it even while the box still waits for an
  // answer.
  if (FCalls != nullptr)
    FCalls->ShowMessageBox(Caption, Text);
  if (FAnswers == nullptr)
    return ShowDrawnMessageBox(*this, Owner, Text, Caption, Style);
  return AnsweredMessageBox({Owner, std::string(Text), std::string(Caption), Style});
}

// The drawn box's loop, with the answer from the stand-in in place of the user's.
std::int32_t TEmulatedWindowSystem::AnsweredMessageBox(const TAskedMessageBox& Box) {
  FAnswers->Asked(Box);
  // The owner is disabled only if it was enabled, and only then enabled again. A second box over
  // the same owner therefore leaves it disabled when it ends, and the first box enables it.
  const bool Disables = Box.Owner != TWindowHandle::None && IsEnabled(Box.Owner);
  if (Disables)
    SetEnabled(Box.Owner, false);
  // Zero means that there is no answer yet, so the loop goes on until it has a button's number.
  std::int32_t Answer = 0;
  while (Answer == 0) {
    const TDispatchResult Result = DispatchNext();
    if (Result == TDispatchResult::Quit) {
      // The quit was taken from the queue by this loop, so it is posted again with the same exit
      // code; without that the outer loop would go on running.
      FQueue.PostQuit(FQueue.ExitCode()); // the box ends, and leaves the quit to the loop outside
      Answer = WinValues::IdOk;
    } else if (Result == TDispatchResult::Empty) {
      Answer = FAnswers->AnswerWhenIdle(Box).value_or(WinValues::IdOk);
      if (Answer == 0)
        WaitForMessage();
    }
  }
  // A message handled in the loop may have destroyed the owner, and SetEnabled ends the program
  // for a window that is gone.
  if (Disables && Find(Box.Owner) != nullptr)
    SetEnabled(Box.Owner, true);
  return Answer;
}

// The Linux window system beside window managers that do not take its orders, on an X server of
// the test's own: a stand-in on a second connection plays the window manager (one that gives the
// focus back, one that ignores moves, a compositor) or the desktop's settings (xrdb), and looks
// at what the program's windows do.

#include "OwnXServer.h"
#include "support/QuietWindowClient.h"

#include "mainwindow/art/Artwork.h"
#include "platform/linux/LinuxWindowSystem.h"
#include "toolkit/Inflate.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// A window that drags itself as the main window's skin does: a press captures the pointer, each
// move while held moves the window by as much as the pointer moved.
class TDragClient : public TQuietWindowClient {
 public:
  void PointerButton(TMouseButton, TButtonAction Action, TPoint At, TShiftState) override {
    Held = Action == TButtonAction::Down;
    Grabbed = At;
    if (Held)
      Windows->CapturePointer(Handle);
    else
      Windows->ReleasePointer();
  }
  void PointerMoved(TPoint At, TShiftState) override {
    if (!Held)
      return;
    const TRect Now = Windows->Bounds(Handle);
    Windows->SetBounds(Handle,
                       TRect::FromSize(Now.Left + At.X - Grabbed.X, Now.Top + At.Y - Grabbed.Y,
                                       Now.Width(), Now.Height()));
  }
  void CaptureLost() override {
    Held = false;
    ++Lost;
  }
  void Paint(TSurface& Surface, const TRect& Dirty) override {
    Surface.FillRect(Dirty, Fill);
    TFontSpec Font;
    Font.Name = "DejaVu Sans";
    Font.Height = 20;
    Surface.DrawTextIn(TRect::FromSize(15, 10, 40, 25), "Ab", Font, {});
    Painted = true;
  }

  TWindowSystem* Windows = nullptr;
  TWindowHandle Handle = TWindowHandle::None;
  TColor Fill{32, 64, 128};
  bool Held = false;
  TPoint Grabbed;
  int Lost = 0;
  bool Painted = false;
};

class WindowManagerTest : public TOnOwnXServer<> {
 protected:
  void SetUp() override {
    TOnOwnXServer::SetUp();
    if (!Ready())
      return;
    Root = DefaultRootWindow(Stand());
    Own = OpenConnection();
    ASSERT_NE(Own, nullptr);
    // What the window system reads of the window manager and the compositor comes first.
    Prepare();
    Windows = std::make_unique<TLinuxWindowSystem>(Own, Icons);
  }
  void TearDown() override {
    Windows.reset();
    if (Stand() == nullptr)
      return; // skipped: no server
    for (const Window Made : StandInWindows)
      XDestroyWindow(Stand(), Made);
    XSelectInput(Stand(), Root, NoEventMask);
    for (const char* Property : {"_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK", "RESOURCE_MANAGER"})
      XDeleteProperty(Stand(), Root, Intern(Stand(), Property));
    XSync(Stand(), XTrue);
  }

  virtual void Prepare() {}

  static Display* Stand() { return Connection(); } // the stand-in window manager's

  Window StandInWindow() {
    const Window Made = XCreateSimpleWindow(Stand(), Root, -10, -10, 1, 1, 0, 0, 0);
    StandInWindows.push_back(Made);
    return Made;
  }

  // A window manager as far as the program can tell: its check window, named, and the requests
  // it supports.
  void ActAsWindowManager(const char* Name, const std::vector<const char*>& Supported) {
    const Window Check = StandInWindow();
    const Atom CheckAtom = Intern(Stand(), "_NET_SUPPORTING_WM_CHECK");
    for (const Window On : {Root, Check}) {
      const long Value = static_cast<long>(Check);
      XChangeProperty(Stand(), On, CheckAtom, XA_WINDOW, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&Value), 1);
    }
    XChangeProperty(Stand(), Check, Intern(Stand(), "_NET_WM_NAME"), Intern(Stand(), "UTF8_STRING"),
                    8, PropModeReplace, reinterpret_cast<const unsigned char*>(Name),
                    static_cast<int>(std::string(Name).size()));
    std::vector<long> Atoms;
    for (const char* One : Supported)
      Atoms.push_back(static_cast<long>(Intern(Stand(), One)));
    XChangeProperty(Stand(), Root, Intern(Stand(), "_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(Atoms.data()),
                    static_cast<int>(Atoms.size()));
    XSelectInput(Stand(), Root, SubstructureRedirectMask);
    XSync(Stand(), XFalse);
  }

  // Runs the window system's loop and `Serve` (the stand-in's events) for `Rounds` rounds of
  // 5 ms, or until `Done` holds.
  template <typename TServe, typename TDone>
  bool Pump(TServe Serve, TDone Done, int Rounds = 200) {
    for (int Round = 0; Round < Rounds; ++Round) {
      XSync(Own, XFalse);
      while (Windows->DispatchNext() != TDispatchResult::Empty) {
      }
      XSync(Stand(), XFalse);
      while (XPending(Stand()) > 0) {
        XEvent Event;
        XNextEvent(Stand(), &Event);
        Serve(Event);
      }
      if (Done())
        return true;
      usleep(5000);
    }
    return false;
  }
  // A window manager that maps what asks and leaves everything else.
  static void MapWhatAsks(const XEvent& Event) {
    if (Event.type == MapRequest)
      XMapWindow(Stand(), Event.xmaprequest.window);
  }

  TWindowHandle Create(TDragClient& Client, const TRect& Bounds, TWindowFrame Frame,
                       TWindowHandle Owner = TWindowHandle::None) {
    TWindowOptions Options;
    Options.Bounds = Bounds;
    Options.Frame = Frame;
    Options.Owner = Owner;
    Client.Windows = Windows.get();
    Client.Handle = Windows->CreateTopWindow(Options, Client);
    return Client.Handle;
  }

  // What the stand-in sees of a press or a move of the real pointer at `At` on the screen; the
  // program takes synthetic ones as it takes the server's.
  void SendPointer(int Type, TWindowHandle To, TPoint At, unsigned State) {
    const TRect Placed = Windows->Bounds(To);
    XEvent Event{};
    Event.xbutton.type = Type;
    Event.xbutton.window = Windows->XWindowOf(To);
    Event.xbutton.root = Root;
    Event.xbutton.x = At.X - Placed.Left;
    Event.xbutton.y = At.Y - Placed.Top;
    Event.xbutton.x_root = At.X;
    Event.xbutton.y_root = At.Y;
    Event.xbutton.state = State;
    Event.xbutton.same_screen = XTrue;
    if (Type == MotionNotify)
      Event.xmotion.same_screen = XTrue;
    else
      Event.xbutton.button = Button1;
    XSendEvent(Stand(), Windows->XWindowOf(To), XFalse, NoEventMask, &Event);
    XSync(Stand(), XFalse);
  }

  const TIconResources Icons{{{"MAINICON", Inflate(Artwork::MainIcon)}}};
  Display* Own = nullptr; // the window system's, which it closes
  Window Root = XNone;
  std::unique_ptr<TLinuxWindowSystem> Windows;
  std::vector<Window> StandInWindows;
};

// Every window shows the program's main icon, in the ARGB longs that _NET_WM_ICON holds: its
// width, its height and its pixels, at each size the icon file has.
TEST_F(WindowManagerTest, EveryWindowCarriesTheMainIcon) {
  TDragClient Main;
  const TWindowHandle Made = Create(Main, TRect::FromSize(10, 10, 80, 60), TWindowFrame::None);
  XSync(Own, XFalse);
  Atom Type = XNone;
  int Format = 0;
  unsigned long Count = 0, After = 0;
  unsigned char* Data = nullptr;
  ASSERT_EQ(XGetWindowProperty(Stand(), Windows->XWindowOf(Made), Intern(Stand(), "_NET_WM_ICON"),
                               0, 1 << 16, XFalse, XA_CARDINAL, &Type, &Format, &Count, &After,
                               &Data),
            XSuccess);
  const auto* Longs = reinterpret_cast<const long*>(Data);
  ASSERT_GE(Count, 2u);
  const long Width = Longs[0], Height = Longs[1];
  EXPECT_GT(Width, 0);
  EXPECT_EQ(Width, Height);
  EXPECT_GE(Count, 2u + static_cast<unsigned long>(Width * Height));
  XFree(Data);
}

// A window manager that gives the focus back to the owner each time its dialog gets it (sway
// does): the owner hands it over once, and again only after the user pressed something.
TEST_F(WindowManagerTest, AHandOverThatTheWindowManagerUndoesIsNotRepeated) {
  TDragClient Main, Dialog;
  const TWindowHandle Owner = Create(Main, TRect::FromSize(10, 10, 80, 60), TWindowFrame::None);
  Create(Dialog, TRect::FromSize(40, 40, 80, 60), TWindowFrame::Dialog, Owner);
  Windows->Show(Owner);
  Windows->Show(Dialog.Handle);
  Windows->SetEnabled(Owner, false);
  Pump([](const XEvent&) {}, [] { return false; }, 20);

  XSelectInput(Stand(), Windows->XWindowOf(Dialog.Handle), FocusChangeMask);
  int HandedOver = 0;
  const auto GiveBack = [&](const XEvent& Event) {
    if (Event.type == FocusIn && Event.xfocus.mode == NotifyNormal) {
      ++HandedOver;
      XSetInputFocus(Stand(), Windows->XWindowOf(Owner), RevertToParent, CurrentTime);
    }
  };
  // The user's focus change to the disabled owner.
  XSetInputFocus(Stand(), Windows->XWindowOf(Owner), RevertToParent, CurrentTime);
  Pump(
      GiveBack, [] { return false; }, 60);
  EXPECT_EQ(HandedOver, 1);

  // A press on the owner: the next focus change is the user's again.
  SendPointer(ButtonPress, Owner, {20, 20}, 0);
  XSetInputFocus(Stand(), PointerRoot, RevertToParent, CurrentTime);
  XSetInputFocus(Stand(), Windows->XWindowOf(Owner), RevertToParent, CurrentTime);
  Pump(
      GiveBack, [] { return false; }, 60);
  EXPECT_EQ(HandedOver, 2);
}

// A drag of a frameless window: under the wlroots compositors' window manager, which ignores the
// program's moves, it is handed to the window manager, and the place follows the window
// manager's move; under another, the program moves the window itself.
class DragTest : public WindowManagerTest, public testing::WithParamInterface<const char*> {
 protected:
  void Prepare() override {
    ActAsWindowManager(GetParam(), {"_NET_WM_MOVERESIZE", "_NET_ACTIVE_WINDOW"});
  }
  bool Wlroots() const { return std::string(GetParam()) == "wlroots wm"; }
};

TEST_P(DragTest, GoesThroughTheWindowManagerOnlyWhereMovesAreIgnored) {
  TDragClient Main;
  const TWindowHandle Handle = Create(Main, TRect::FromSize(20, 20, 60, 40), TWindowFrame::None);
  Windows->Show(Handle);
  std::vector<std::array<long, 5>> Moveresize;
  int Configures = 0;
  const auto Serve = [&](const XEvent& Event) {
    MapWhatAsks(Event);
    if (Event.type == ConfigureRequest) {
      Configures += (Event.xconfigurerequest.value_mask & (CWX | CWY)) != 0;
      if (!Wlroots()) // the wlroots one ignores it, and says nothing
        XMoveWindow(Stand(), Event.xconfigurerequest.window, Event.xconfigurerequest.x,
                    Event.xconfigurerequest.y);
    }
    if (Event.type == ClientMessage &&
        Event.xclient.message_type == Intern(Stand(), "_NET_WM_MOVERESIZE") &&
        Event.xclient.window == Windows->XWindowOf(Handle)) {
      std::array<long, 5> Data{};
      for (std::size_t I = 0; I < Data.size(); ++I)
        Data[I] = Event.xclient.data.l[I];
      Moveresize.push_back(Data);
    }
  };
  ASSERT_TRUE(Pump(Serve, [&] { return Main.Painted; }));

  SendPointer(ButtonPress, Handle, {30, 30}, 0);
  ASSERT_TRUE(Pump(Serve, [&] { return Main.Held; }));
  SendPointer(MotionNotify, Handle, {40, 35}, Button1Mask);
  Pump(Serve, [&] { return !Moveresize.empty() || Windows->Bounds(Handle).Left != 20; });
  Pump(
      Serve, [] { return false; }, 20);

  if (!Wlroots()) {
    EXPECT_TRUE(Moveresize.empty());
    EXPECT_EQ(Windows->Bounds(Handle), TRect::FromSize(30, 25, 60, 40));
    EXPECT_EQ(Main.Lost, 0);
    return;
  }
  // Where the pointer is, a move, with the left button, asked by an application.
  ASSERT_EQ(Moveresize.size(), 1u);
  EXPECT_EQ(Moveresize[0], (std::array<long, 5>{40, 35, 8, 1, 1}));
  EXPECT_EQ(Configures, 0) << "the program moved the window itself";
  EXPECT_EQ(Windows->Bounds(Handle), TRect::FromSize(20, 20, 60, 40));
  // The pointer is free for the window manager's move, and the program's drag is over.
  EXPECT_EQ(Main.Lost, 1);
  EXPECT_FALSE(Main.Held);
  EXPECT_EQ(XGrabPointer(Stand(), Root, XFalse, ButtonReleaseMask, GrabModeAsync, GrabModeAsync,
                         XNone, XNone, CurrentTime),
            GrabSuccess);
  XUngrabPointer(Stand(), CurrentTime);

  // The window manager's move: the window's place follows it.
  XMoveWindow(Stand(), Windows->XWindowOf(Handle), 110, 90);
  EXPECT_TRUE(Pump(Serve, [&] { return Windows->Bounds(Handle).Left == 110; }));
  EXPECT_EQ(Windows->Bounds(Handle), TRect::FromSize(110, 90, 60, 40));
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, DragTest, testing::Values("wlroots wm", "Openbox"));

// Where a compositor owns its selection, a frameless window is drawn in the 32-bit visual: its
// cut corner has no alpha, what is drawn is opaque, text included; without one, the screen's
// visual as before.
class AlphaTest : public WindowManagerTest, public testing::WithParamInterface<bool> {
 protected:
  void Prepare() override {
    if (GetParam())
      XSetSelectionOwner(Stand(), Intern(Stand(), "_NET_WM_CM_S0"), StandInWindow(), CurrentTime);
    XSync(Stand(), XFalse);
  }
};

TEST_P(AlphaTest, DrawsTheCutCornersTransparentOnlyUnderACompositor) {
  TDragClient Main;
  Main.Fill = Colors::White;
  const TWindowHandle Handle = Create(Main, TRect::FromSize(10, 10, 60, 40), TWindowFrame::None);
  // All but the top-left corner's triangle.
  const std::array<TPoint, 5> Cut{{{12, 0}, {60, 0}, {60, 40}, {0, 40}, {0, 12}}};
  Windows->SetWindowRegion(Handle, Windows->CreatePolygonRegion(Cut, TPolyFillMode::Alternate),
                           TRedraw::Yes);
  Windows->Show(Handle);
  ASSERT_TRUE(Pump([](const XEvent&) {}, [&] { return Main.Painted; }));
  Pump([](const XEvent&) {}, [] { return false; }, 10);

  XWindowAttributes Attributes{};
  ASSERT_NE(XGetWindowAttributes(Stand(), Windows->XWindowOf(Handle), &Attributes), 0);
  ASSERT_EQ(Attributes.depth, GetParam() ? 32 : DefaultDepth(Stand(), 0));
  if (!GetParam())
    return; // the shape cuts the corner, as before
  XImage* Image = XGetImage(Stand(), Windows->XWindowOf(Handle), 0, 0, 60, 40, AllPlanes, ZPixmap);
  ASSERT_NE(Image, nullptr);
  const auto Pixel = [&](int X, int Y) {
    return static_cast<std::uint32_t>(XGetPixel(Image, X, Y));
  };
  EXPECT_EQ(Pixel(0, 0), 0u);
  EXPECT_EQ(Pixel(3, 3), 0u);
  EXPECT_EQ(Pixel(50, 30), 0xFFFFFFFFu);
  int Ink = 0, Translucent = 0;
  for (int Y = 10; Y < 35; ++Y)
    for (int X = 15; X < 55; ++X) {
      Ink += Pixel(X, Y) != 0xFFFFFFFFu;
      Translucent += Pixel(X, Y) >> 24 != 0xFF;
    }
  XDestroyImage(Image);
  EXPECT_GT(Ink, 20) << "no text";
  EXPECT_EQ(Translucent, 0);
}

INSTANTIATE_TEST_SUITE_P(Compositors, AlphaTest, testing::Bool());

// The screen's dots per inch come from the resource database on the root, as xrdb leaves them
// there before the program starts and changes them while it runs.
class ScreenDpiTest : public WindowManagerTest {
 protected:
  void Prepare() override { SetResources("Xft.dpi:\t192\n"); }
  void SetResources(const std::string& Text) {
    XChangeProperty(Stand(), Root, Intern(Stand(), "RESOURCE_MANAGER"), XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(Text.data()),
                    static_cast<int>(Text.size()));
    XSync(Stand(), XFalse);
  }
  TPoint DeviceSize(TWindowHandle Handle) {
    XWindowAttributes Attributes{};
    XGetWindowAttributes(Stand(), Windows->XWindowOf(Handle), &Attributes);
    return {Attributes.width, Attributes.height};
  }
};

TEST_F(ScreenDpiTest, WindowsFollowXftDpi) {
  TDragClient Main;
  const TWindowHandle Handle = Create(Main, TRect::FromSize(30, 20, 268, 161), TWindowFrame::None);
  Windows->Show(Handle);
  ASSERT_TRUE(Pump([](const XEvent&) {}, [&] { return Main.Painted; }));
  EXPECT_EQ(DeviceSize(Handle), (TPoint{536, 322}));
  EXPECT_EQ(Windows->Bounds(Handle), TRect::FromSize(30, 20, 268, 161));

  Main.Painted = false;
  SetResources("Xft.dpi:\t96\n");
  EXPECT_TRUE(Pump([](const XEvent&) {}, [&] { return DeviceSize(Handle) == TPoint{268, 161}; }));
  EXPECT_TRUE(Pump([](const XEvent&) {}, [&] { return Main.Painted; }));
  EXPECT_EQ(Windows->Bounds(Handle).Width(), 268);
}

// GDK_SCALE, set for the program, counts over the resources: a factor of 1 keeps the window its
// own size at Xft.dpi 192.
class GdkScaleTest : public ScreenDpiTest {
 protected:
  void Prepare() override {
    ScreenDpiTest::Prepare();
    setenv("GDK_SCALE", "1", 1);
  }
  void TearDown() override {
    unsetenv("GDK_SCALE");
    ScreenDpiTest::TearDown();
  }
};

TEST_F(GdkScaleTest, CountsOverXftDpi) {
  TDragClient Main;
  const TWindowHandle Handle = Create(Main, TRect::FromSize(30, 20, 268, 161), TWindowFrame::None);
  Windows->Show(Handle);
  ASSERT_TRUE(Pump([](const XEvent&) {}, [&] { return Main.Painted; }));
  EXPECT_EQ(DeviceSize(Handle), (TPoint{268, 161}));
}

} // namespace

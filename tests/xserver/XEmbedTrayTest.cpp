// The tray icon in an XEmbed system tray on an X server of the test's own, with no session bus:
// the emulated notification icons over the tray icon on the Linux window system, and a stand-in
// tray manager on a second connection that docks the icon's window, reads its pixels back and
// presses buttons on it.

#include "OwnXServer.h"
#include "support/TrayCallbacks.h"
#include "support/TrayRecord.h"

#include "mainwindow/art/Artwork.h"
#include "platform/WindowsValues.h"
#include "platform/emulation/EmulatedNotifyIcons.h"
#include "platform/emulation/IconImage.h"
#include "platform/linux/LinuxTrayIcon.h"
#include "platform/linux/LinuxWindowSystem.h"
#include "toolkit/Inflate.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace WinValues;
constexpr std::uint32_t CallbackMessage = 34567;
constexpr int IconSize = 24; // the stand-in's, unless a test gives another
constexpr unsigned long TrayBackground = 0x203040;

// A tray manager: owns the selection, says so on the root, and embeds what asks to dock.
class TStandInTray {
 public:
  TStandInTray(Display* Connection, VisualID Offered, int Size = IconSize)
      : FConnection(Connection), FSize(Size) {
    const Window Root = DefaultRootWindow(Connection);
    FWindow = XCreateSimpleWindow(Connection, Root, 0, 0, 100, 40, 0, 0, TrayBackground);
    if (Offered != 0) {
      const unsigned long Id = Offered;
      XChangeProperty(Connection, FWindow, Intern(Connection, "_NET_SYSTEM_TRAY_VISUAL"),
                      XA_VISUALID, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&Id),
                      1);
    }
    const unsigned long Asked = static_cast<unsigned long>(Size);
    XChangeProperty(Connection, FWindow, Intern(Connection, "_NET_SYSTEM_TRAY_ICON_SIZE"),
                    XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&Asked), 1);
    XMapWindow(Connection, FWindow);
    const Atom Selection = Intern(Connection, "_NET_SYSTEM_TRAY_S0");
    XSetSelectionOwner(Connection, Selection, FWindow, CurrentTime);
    XEvent Manager{};
    Manager.xclient.type = ClientMessage;
    Manager.xclient.window = Root;
    Manager.xclient.message_type = Intern(Connection, "MANAGER");
    Manager.xclient.format = 32;
    Manager.xclient.data.l[0] = CurrentTime;
    Manager.xclient.data.l[1] = static_cast<long>(Selection);
    Manager.xclient.data.l[2] = static_cast<long>(FWindow);
    XSendEvent(Connection, Root, XFalse, StructureNotifyMask, &Manager);
    XSync(Connection, XFalse);
  }
  ~TStandInTray() {
    XDestroyWindow(FConnection, FWindow);
    XSync(FConnection, XFalse);
  }
  TStandInTray(const TStandInTray&) = delete;
  TStandInTray& operator=(const TStandInTray&) = delete;

  // Takes the dock requests that came, embedding each window as a tray does.
  void Serve() {
    while (XPending(FConnection) > 0) {
      XEvent Event;
      XNextEvent(FConnection, &Event);
      if (Event.type != ClientMessage ||
          Event.xclient.message_type != Intern(FConnection, "_NET_SYSTEM_TRAY_OPCODE") ||
          Event.xclient.data.l[1] != 0)
        continue;
      Docked = static_cast<Window>(Event.xclient.data.l[2]);
      Requests++;
      XReparentWindow(FConnection, Docked, FWindow, 8, 8);
      XResizeWindow(FConnection, Docked, static_cast<unsigned>(FSize),
                    static_cast<unsigned>(FSize));
      XMapWindow(FConnection, Docked);
    }
    XSync(FConnection, XFalse);
  }

  Window Docked = XNone;
  int Requests = 0;

 private:
  Display* FConnection; // the test's
  int FSize;
  Window FWindow;
};

class XEmbedTrayTest : public TOnOwnXServer<testing::TestWithParam<bool>> {
 protected:
  void SetUp() override {
    TOnOwnXServer::SetUp();
    if (!Ready())
      return;
    // No session bus, so no watcher: the icon has to go to the XEmbed tray.
    const char* Session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    FSession = Session != nullptr ? std::optional<std::string>(Session) : std::nullopt;
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quiletta-test-bus", 1);
    Display* Own = OpenConnection();
    ASSERT_NE(Own, nullptr);
    Windows = std::make_unique<TLinuxWindowSystem>(Own, Icons);
    TrayIcon = std::make_unique<TLinuxTrayIcon>(*Windows, Windows.get());
    Tray = std::make_unique<TEmulatedNotifyIcons>(*Windows, *TrayIcon, Icons);
    TWindowOptions Options;
    Options.Bounds = TRect::FromSize(200, 200, 50, 50);
    MainWindow = Windows->CreateTopWindow(Options, Receiver);
    if (GetParam()) {
      XVisualInfo Found{};
      ASSERT_NE(XMatchVisualInfo(Manager(), 0, 32, TrueColor, &Found), 0);
      Offered = Found.visualid;
    }
  }
  void TearDown() override {
    Tray.reset();
    TrayIcon.reset();
    Windows.reset();
    if (FSession)
      setenv("DBUS_SESSION_BUS_ADDRESS", FSession->c_str(), 1);
  }

  static Display* Manager() { return Connection(); } // the stand-in tray manager's

  TNotifyIconData Record(const char* Icon = "MAINICON") const {
    return TrayRecord(MainWindow, CallbackMessage, Icons.Load(Icon));
  }

  // Runs the window system's loop and the stand-in until `Done` holds, for at most two seconds.
  template <typename TDone>
  bool PumpUntil(TStandInTray& Host, TDone Done) {
    for (int Round = 0; Round < 400; ++Round) {
      XSync(Windows->Connection(), XFalse);
      while (Windows->DispatchNext() != TDispatchResult::Empty) {
      }
      Host.Serve();
      if (Done())
        return true;
      usleep(5000);
    }
    return false;
  }

  // Runs the window system's loop alone for a while (a tray that does not take the icon in).
  void PumpWindowsOnly(const std::function<bool()>& Done) {
    for (int Round = 0; Round < 100 && !Done(); ++Round) {
      XSync(Windows->Connection(), XFalse);
      while (Windows->DispatchNext() != TDispatchResult::Empty) {
      }
      usleep(5000);
    }
  }

  // What the docked window shows, as 0xRRGGBB, or 0xAARRGGBB in the alpha visual.
  std::vector<std::uint32_t> Shown(Window Docked, int Size = IconSize) const {
    XImage* Image = XGetImage(Manager(), Docked, 0, 0, static_cast<unsigned>(Size),
                              static_cast<unsigned>(Size), AllPlanes, ZPixmap);
    std::vector<std::uint32_t> Pixels;
    if (Image == nullptr)
      return Pixels;
    for (int Y = 0; Y < Size; ++Y)
      for (int X = 0; X < Size; ++X)
        Pixels.push_back(static_cast<std::uint32_t>(XGetPixel(Image, X, Y)));
    XDestroyImage(Image);
    return Pixels;
  }

  // The icon's picture `Picture` (IconAtSize's at the tray's size by default) as the tray shows
  // it: premultiplied in the alpha visual, else over the tray's background where it is less than
  // half opaque.
  std::vector<std::uint32_t> Expected(const char* Name, int Size = IconSize) const {
    return AsShown(IconAtSize(DecodeIco(Icons.IcoOf(Icons.Load(Name))), Size));
  }
  std::vector<std::uint32_t> AsShown(const TIconImage& Picture) const {
    std::vector<std::uint32_t> Pixels;
    for (const std::uint32_t Pixel : Picture.Argb) {
      const std::uint32_t A = Pixel >> 24;
      if (!GetParam()) {
        Pixels.push_back(A >= 128 ? Pixel & 0xFFFFFF : TrayBackground);
        continue;
      }
      std::uint32_t Premultiplied = A << 24;
      for (const int Shift : {16, 8, 0})
        Premultiplied |= (((Pixel >> Shift) & 0xFF) * A + 127) / 255 << Shift;
      Pixels.push_back(Premultiplied);
    }
    return Pixels;
  }

  const TIconResources Icons{
      {{"MAINICON", Inflate(Artwork::MainIcon)}, {"FORMICON", Inflate(Artwork::FormIcon)}}};
  std::unique_ptr<TLinuxWindowSystem> Windows;
  std::unique_ptr<TLinuxTrayIcon> TrayIcon;
  std::unique_ptr<TEmulatedNotifyIcons> Tray;
  TTrayCallbacks Receiver{CallbackMessage};
  TWindowHandle MainWindow = TWindowHandle::None;
  VisualID Offered = 0; // the alpha visual the stand-in offers, if it does

 private:
  std::optional<std::string> FSession;
};

TEST_P(XEmbedTrayTest, DocksAndDrawsTheIconAtTheTraysSizeAndRedrawsItOnAModify) {
  TStandInTray Host(Manager(), Offered);
  ASSERT_TRUE(Tray->ShellNotifyIconA(NimAdd, Record()));
  ASSERT_TRUE(PumpUntil(Host, [&] { return Host.Docked != XNone; }));

  XWindowAttributes Attributes{};
  ASSERT_NE(XGetWindowAttributes(Manager(), Host.Docked, &Attributes), 0);
  EXPECT_EQ(Attributes.depth, GetParam() ? 32 : DefaultDepth(Manager(), 0));
  if (GetParam()) {
    EXPECT_EQ(XVisualIDFromVisual(Attributes.visual), Offered);
  }
  Atom Type = XNone;
  int Format = 0;
  unsigned long Count = 0, After = 0;
  unsigned char* Data = nullptr;
  const Atom Info = Intern(Manager(), "_XEMBED_INFO");
  ASSERT_EQ(XGetWindowProperty(Manager(), Host.Docked, Info, 0, 2, XFalse, Info, &Type, &Format,
                               &Count, &After, &Data),
            XSuccess);
  ASSERT_EQ(Count, 2u);
  const auto* Values = reinterpret_cast<const unsigned long*>(Data);
  EXPECT_EQ(Values[0], 0u); // the version
  EXPECT_EQ(Values[1], 1u); // mapped
  XFree(Data);

  EXPECT_TRUE(PumpUntil(Host, [&] { return Shown(Host.Docked) == Expected("MAINICON"); }));
  ASSERT_TRUE(Tray->ShellNotifyIconA(NimModify, Record("FORMICON")));
  EXPECT_TRUE(PumpUntil(Host, [&] { return Shown(Host.Docked) == Expected("FORMICON"); }));
}

// At a size the icon has, its own picture of that size; at one it lacks (22, a common tray's), the
// next larger one (24) averaged down to it, not the 32 or the 16 scaled.
TEST_P(XEmbedTrayTest, DrawsTheIconsOwnPictureOfTheTraysSizeOrTheNextLargerScaledDown) {
  const std::vector<TIconImage> Sizes = IconSizes(DecodeIco(Icons.IcoOf(Icons.Load("MAINICON"))));
  ASSERT_EQ(Sizes.at(2).Width, 24);
  struct TCase {
    int Size;
    TIconImage Picture;
  };
  for (const TCase& Case : {TCase{24, Sizes[2]}, TCase{22, IconAtSize(std::span(&Sizes[2], 1), 22)},
                            TCase{16, Sizes[0]}}) {
    SCOPED_TRACE(Case.Size);
    TStandInTray Host(Manager(), Offered, Case.Size);
    ASSERT_TRUE(Tray->ShellNotifyIconA(NimAdd, Record()));
    ASSERT_TRUE(PumpUntil(Host, [&] { return Host.Docked != XNone; }));
    EXPECT_TRUE(
        PumpUntil(Host, [&] { return Shown(Host.Docked, Case.Size) == AsShown(Case.Picture); }));
    ASSERT_TRUE(Tray->ShellNotifyIconA(NimDelete, Record()));
  }
}

TEST_P(XEmbedTrayTest, PressesAndReleasesPostTheirOwnMessagesAndSecondPressesDoubleClicks) {
  TStandInTray Host(Manager(), Offered);
  ASSERT_TRUE(Tray->ShellNotifyIconA(NimAdd, Record()));
  ASSERT_TRUE(PumpUntil(Host, [&] { return Host.Docked != XNone; }));
  struct TPress {
    unsigned Button;
    Time At;
    int X;
  };
  struct TCase {
    const char* Name;
    std::vector<TPress> Presses;
    std::vector<std::uint32_t> Messages;
  };
  const TCase Cases[] = {
      {"left", {{Button1, 1000, 210}}, {WmLButtonDown, WmLButtonUp}},
      {"right", {{Button3, 2000, 210}}, {WmRButtonDown, WmRButtonUp}},
      {"middle", {{Button2, 3000, 210}}, {WmMButtonDown, WmMButtonUp}},
      {"the wheel", {{Button4, 4000, 210}}, {}},
      // The second of two presses soon and near is a double-click's, as Windows' shell sends it:
      // the program toggles once.
      {"right twice",
       {{Button3, 5000, 210}, {Button3, 5200, 211}},
       {WmRButtonDown, WmRButtonUp, WmRButtonDblClk, WmRButtonUp}},
      {"right twice, apart",
       {{Button3, 7000, 210}, {Button3, 7200, 230}},
       {WmRButtonDown, WmRButtonUp, WmRButtonDown, WmRButtonUp}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    std::size_t Wanted = 0;
    for (const TPress& Press : Case.Presses)
      for (const int Type : {ButtonPress, ButtonRelease}) {
        XEvent Event{};
        Event.xbutton.type = Type;
        Event.xbutton.window = Host.Docked;
        Event.xbutton.button = Press.Button;
        Event.xbutton.time = Press.At + (Type == ButtonRelease ? 80 : 0);
        Event.xbutton.x_root = Press.X;
        Event.xbutton.y_root = 12;
        Event.xbutton.same_screen = XTrue;
        XSendEvent(Manager(), Host.Docked, XFalse,
                   Type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &Event);
        Wanted = std::min(Wanted + 1, Case.Messages.size());
        PumpUntil(Host, [&] { return Receiver.Received.size() >= Wanted; });
        // One message for each, the press's before the release comes.
        EXPECT_EQ(Receiver.Received, std::vector<std::uint32_t>(Case.Messages.begin(),
                                                                Case.Messages.begin() + Wanted));
      }
    Receiver.Received.clear();
  }
}

TEST_P(XEmbedTrayTest, AsksForItsSizeInTheSizeHintsThatTraysRead) {
  TStandInTray Host(Manager(), Offered);
  ASSERT_TRUE(Tray->ShellNotifyIconA(NimAdd, Record()));
  ASSERT_TRUE(PumpUntil(Host, [&] { return Host.Docked != XNone; }));
  XSizeHints Hints{};
  long Supplied = 0;
  ASSERT_NE(XGetWMNormalHints(Manager(), Host.Docked, &Hints, &Supplied), 0);
  EXPECT_EQ(Hints.flags & (PBaseSize | PMinSize), PBaseSize | PMinSize);
  EXPECT_EQ(std::pair(Hints.base_width, Hints.base_height), std::pair(IconSize, IconSize));
  EXPECT_EQ(std::pair(Hints.min_width, Hints.min_height), std::pair(IconSize, IconSize));
}

TEST_P(XEmbedTrayTest, WaitsForATrayDocksInEachNewOneAndGoesOnADelete) {
  ASSERT_TRUE(Tray->ShellNotifyIconA(NimAdd, Record())); // as a shell not yet running
  EXPECT_FALSE(Tray->IsShownInTray(Record()));
  Window First = XNone;
  {
    TStandInTray Host(Manager(), Offered);
    // Asked to dock and not taken in yet: the icon's window is there, in no tray.
    PumpWindowsOnly([] { return false; });
    EXPECT_FALSE(Tray->IsShownInTray(Record()));
    ASSERT_TRUE(PumpUntil(Host, [&] { return Tray->IsShownInTray(Record()); }));
    First = Host.Docked;
    EXPECT_NE(First, XNone);
  }
  // Shown in no tray while there is none.
  PumpWindowsOnly([&] { return !Tray->IsShownInTray(Record()); });
  EXPECT_FALSE(Tray->IsShownInTray(Record()));
  // The tray went: its icon's window goes too, and comes anew in the next tray.
  TStandInTray Next(Manager(), Offered);
  ASSERT_TRUE(PumpUntil(Next, [&] { return Tray->IsShownInTray(Record()); }));
  EXPECT_EQ(Next.Requests, 1);
  EXPECT_NE(Next.Docked, First);
  XWindowAttributes Attributes{};
  EXPECT_EQ(XGetWindowAttributes(Manager(), First, &Attributes), 0);
  EXPECT_TRUE(PumpUntil(Next, [&] { return Shown(Next.Docked) == Expected("MAINICON"); }));

  ASSERT_TRUE(Tray->ShellNotifyIconA(NimDelete, Record()));
  PumpUntil(Next, [] { return false; });
  EXPECT_EQ(XGetWindowAttributes(Manager(), Next.Docked, &Attributes), 0);
}

// A socket that takes connections into its backlog and never answers them: a session bus that
// hangs.
class TSilentBus {
 public:
  TSilentBus() {
    char Folder[] = "/tmp/quiletta-silent.XXXXXX";
    if (mkdtemp(Folder) == nullptr)
      throw std::runtime_error("no folder for the silent socket");
    FFolder = Folder;
    FSocket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    std::strncpy(Address.sun_path, Path().c_str(), sizeof Address.sun_path - 1);
    if (bind(FSocket, reinterpret_cast<sockaddr*>(&Address), sizeof Address) != 0 ||
        listen(FSocket, 8) != 0)
      throw std::runtime_error("no silent socket");
  }
  ~TSilentBus() {
    close(FSocket);
    unlink(Path().c_str());
    rmdir(FFolder.c_str());
  }
  TSilentBus(const TSilentBus&) = delete;
  TSilentBus& operator=(const TSilentBus&) = delete;
  std::string Address() const { return "unix:path=" + Path(); }

 private:
  std::string Path() const { return FFolder + "/bus"; }
  std::string FFolder;
  int FSocket = -1;
};

// The message wait's own ticks, so that the loop also runs the item's deadline.
class TTicks : public TTimerClient {
 public:
  void TimerTick() override {}
};

TEST_P(XEmbedTrayTest, WithASessionBusThatHangsTheIconDocksOnceTheWatcherHadItsSecond) {
  const TSilentBus Silent;
  setenv("DBUS_SESSION_BUS_ADDRESS", Silent.Address().c_str(), 1);
  TStandInTray Host(Manager(), Offered);
  TTicks Ticks;
  const TTimerId Timer = Windows->StartTimer(20, Ticks);
  const auto Start = std::chrono::steady_clock::now();
  ASSERT_TRUE(Tray->ShellNotifyIconA(NimAdd, Record()));
  EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::milliseconds(500));
  const auto Run = [&](const std::function<bool()>& Done) {
    while (!Done() && std::chrono::steady_clock::now() - Start < std::chrono::seconds(3)) {
      Windows->WaitForMessage();
      while (Windows->DispatchNext() != TDispatchResult::Empty) {
      }
      Host.Serve();
    }
  };
  // No XEmbed icon while a watcher may still take the item, as it normally does at once.
  Run([&] { return std::chrono::steady_clock::now() - Start > std::chrono::milliseconds(700); });
  EXPECT_EQ(Host.Requests, 0);
  Run([&] { return Tray->IsShownInTray(Record()); });
  EXPECT_TRUE(Tray->IsShownInTray(Record()));
  EXPECT_GE(std::chrono::steady_clock::now() - Start, std::chrono::milliseconds(950));
  Windows->StopTimer(Timer);
}

INSTANTIATE_TEST_SUITE_P(Visuals, XEmbedTrayTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& Info) {
                           return Info.param ? std::string("AlphaVisualOffered")
                                             : std::string("ParentsBackground");
                         });

} // namespace

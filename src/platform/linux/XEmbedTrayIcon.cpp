// The XEmbed tray icon.
// Implements: the tray manager found as the owner of _NET_SYSTEM_TRAY_S<screen> (the server
// grabbed while its owner is found and watched, so that it cannot go unseen in between); the
// icon's window in the manager's visual when it offers one with alpha (_NET_SYSTEM_TRAY_VISUAL),
// else in the screen's visual over the tray's own background (ParentRelative); _XEMBED_INFO
// (version 0, mapped), WM_CLASS "quiletta-tray"; the first size from
// _NET_SYSTEM_TRAY_ICON_SIZE, then the embedder's, with WM_NORMAL_HINTS giving it as the base and
// the least size (trays that embed as GTK does take the size from there); the dock request
// (opcode 0); docked while the tray has taken the window in (reparented it); the icon drawn at
// the window's size, centred: its own picture of that size, else the next larger one averaged
// down (IconAtSize); buttons 1-3 pressed and released, with their times
// and places; docking again in each new manager (MANAGER on the root), the window destroyed when
// its manager goes.
// Leaves out: the XEmbed messages (focus and activation: the icon takes no keys), balloon
// messages (opcodes 1 and 2), the tip (the protocol carries none; as a window name it would pass
// for the main window, whose caption is the same), _NET_SYSTEM_TRAY_ORIENTATION and _COLORS, and
// half-transparent pixels without an alpha visual (a pixel is drawn when at least half opaque).

#include "platform/linux/XEmbedTrayIcon.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr long SystemTrayRequestDock = 0;
constexpr long XEmbedVersion = 0;
constexpr long XEmbedMapped = 1;
// Before the embedder says: a common tray's size.
constexpr int FirstSize = 22;

// The 8-bit channel `Value` in the bits of `Mask`.
unsigned long Channel(std::uint32_t Value, unsigned long Mask) {
  if (Mask == 0)
    return 0;
  const int Shift = std::countr_zero(Mask);
  const unsigned long Most = Mask >> Shift;
  return ((Value * Most + 127) / 255) << Shift;
}

class TXEmbedIcon final : public TTrayItem, private TForeignEvents {
 public:
  TXEmbedIcon(TTrayItemClient& Client, TSharedConnection& X, const TTrayLook& Look);
  ~TXEmbedIcon() override;
  TXEmbedIcon(const TXEmbedIcon&) = delete;
  TXEmbedIcon& operator=(const TXEmbedIcon&) = delete;

  void Show(const TTrayLook& Look) override;
  bool IsShownInTray() const override { return FIcon != XNone && FDocked; }

 private:
  void ForeignEvent(const XEvent& Event) override;
  // Docks in the manager there is now, if any, leaving the one before.
  void Dock();
  void Undock();
  // The window is gone (or going): what belongs to it goes too.
  void ForgetIcon();
  void CreateIcon(int Size);
  void Draw();
  void OnButton(const XButtonEvent& Event);
  bool ReadCardinal(Window Owner, Atom Property, Atom Type, unsigned long& Value) const;

  TTrayItemClient& FClient;
  TSharedConnection& FX;
  Display* FDisplay; // FX's
  int FScreen;
  Window FRoot;
  long FRootMask; // what this connection watched on the root before
  TTrayLook FLook;
  Atom FSelection, FManagerMessage, FOpcode, FXEmbedInfo, FTrayVisual, FIconSize;
  Window FManager = XNone;
  Window FIcon = XNone;       // owned
  Colormap FColormap = XNone; // owned, for an alpha visual
  GC FGc = nullptr;           // owned, the icon window's
  Visual* FIconVisual = nullptr;
  int FIconDepth = 0;
  bool FAlpha = false;
  bool FDocked = false; // the icon's window is in the tray's
  int FWidth = 0;
  int FHeight = 0;
};

TXEmbedIcon::TXEmbedIcon(TTrayItemClient& Client, TSharedConnection& X, const TTrayLook& Look)
    : FClient(Client), FX(X), FDisplay(X.Connection()), FScreen(X.ScreenNumber()),
      FRoot(RootWindow(FDisplay, FScreen)), FRootMask(0), FLook(Look) {
  std::string Selection = "_NET_SYSTEM_TRAY_S" + std::to_string(FScreen);
  char* Names[] = {Selection.data(),
                   const_cast<char*>("MANAGER"),
                   const_cast<char*>("_NET_SYSTEM_TRAY_OPCODE"),
                   const_cast<char*>("_XEMBED_INFO"),
                   const_cast<char*>("_NET_SYSTEM_TRAY_VISUAL"),
                   const_cast<char*>("_NET_SYSTEM_TRAY_ICON_SIZE")};
  Atom Atoms[std::size(Names)] = {};
  XInternAtoms(FDisplay, Names, static_cast<int>(std::size(Names)), XFalse, Atoms);
  FSelection = Atoms[0];
  FManagerMessage = Atoms[1];
  FOpcode = Atoms[2];
  FXEmbedInfo = Atoms[3];
  FTrayVisual = Atoms[4];
  FIconSize = Atoms[5];
  // A new manager says so to the root's structure watchers.
  XWindowAttributes Root{};
  if (XGetWindowAttributes(FDisplay, FRoot, &Root) != 0)
    FRootMask = Root.your_event_mask;
  XSelectInput(FDisplay, FRoot, FRootMask | StructureNotifyMask);
  FX.AddForeignEvents(*this);
  Dock();
}

TXEmbedIcon::~TXEmbedIcon() {
  FX.RemoveForeignEvents(*this);
  Undock();
  XSelectInput(FDisplay, FRoot, FRootMask);
  XFlush(FDisplay);
}

bool TXEmbedIcon::ReadCardinal(Window Owner, Atom Property, Atom Type, unsigned long& Value) const {
  Atom Actual = XNone;
  int Format = 0;
  unsigned long Count = 0, After = 0;
  unsigned char* Data = nullptr;
  const bool Read = XGetWindowProperty(FDisplay, Owner, Property, 0, 1, XFalse, Type, &Actual,
                                       &Format, &Count, &After, &Data) == XSuccess &&
                    Actual == Type && Format == 32 && Count == 1;
  if (Read)
    Value = *reinterpret_cast<unsigned long*>(Data); // format 32 comes as longs
  if (Data != nullptr)
    XFree(Data);
  return Read;
}

void TXEmbedIcon::Dock() {
  Undock();
  XGrabServer(FDisplay);
  FManager = XGetSelectionOwner(FDisplay, FSelection);
  if (FManager != XNone)
    XSelectInput(FDisplay, FManager, StructureNotifyMask); // to see it go
  XUngrabServer(FDisplay);
  if (FManager == XNone) {
    XFlush(FDisplay);
    return; // until a manager appears
  }
  FIconVisual = DefaultVisual(FDisplay, FScreen);
  FIconDepth = DefaultDepth(FDisplay, FScreen);
  FAlpha = false;
  unsigned long VisualId = 0;
  if (ReadCardinal(FManager, FTrayVisual, XA_VISUALID, VisualId)) {
    XVisualInfo Wanted{};
    Wanted.visualid = VisualId;
    Wanted.screen = FScreen;
    int Count = 0;
    XVisualInfo* Found = XGetVisualInfo(FDisplay, VisualIDMask | VisualScreenMask, &Wanted, &Count);
    if (Found != nullptr && Count > 0 && Found->depth == 32 && Found->c_class == TrueColor) {
      FIconVisual = Found->visual;
      FIconDepth = 32;
      FAlpha = true;
    }
    if (Found != nullptr)
      XFree(Found);
  }
  unsigned long Size = FirstSize;
  if (!ReadCardinal(FManager, FIconSize, XA_CARDINAL, Size) || Size == 0 || Size > 512)
    Size = FirstSize;
  CreateIcon(static_cast<int>(Size));
  XEvent Request{};
  Request.xclient.type = ClientMessage;
  Request.xclient.window = FManager;
  Request.xclient.message_type = FOpcode;
  Request.xclient.format = 32;
  Request.xclient.data.l[0] = CurrentTime;
  Request.xclient.data.l[1] = SystemTrayRequestDock;
  Request.xclient.data.l[2] = static_cast<long>(FIcon);
  XSendEvent(FDisplay, FManager, XFalse, NoEventMask, &Request);
  XFlush(FDisplay);
}

void TXEmbedIcon::CreateIcon(int Size) {
  XSetWindowAttributes Attributes{};
  unsigned long Mask = CWEventMask;
  Attributes.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask;
  if (FAlpha) {
    FColormap = XCreateColormap(FDisplay, FRoot, FIconVisual, AllocNone);
    Attributes.colormap = FColormap;
    Attributes.background_pixel = 0; // fully transparent
    Attributes.border_pixel = 0;
    Mask |= CWColormap | CWBackPixel | CWBorderPixel;
  } else {
    Attributes.background_pixmap = ParentRelative; // the tray's own background shows through
    Mask |= CWBackPixmap;
  }
  FIcon =
      XCreateWindow(FDisplay, FRoot, 0, 0, static_cast<unsigned>(Size), static_cast<unsigned>(Size),
                    0, FIconDepth, InputOutput, FIconVisual, Mask, &Attributes);
  FWidth = FHeight = Size;
  FGc = XCreateGC(FDisplay, FIcon, 0, nullptr);
  const long Info[2] = {XEmbedVersion, XEmbedMapped};
  XChangeProperty(FDisplay, FIcon, FXEmbedInfo, FXEmbedInfo, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(Info), 2);
  XClassHint Class{const_cast<char*>("quiletta-tray"), const_cast<char*>("Quiletta")};
  XSetClassHint(FDisplay, FIcon, &Class);
  XSizeHints Hints{};
  Hints.flags = PBaseSize | PMinSize;
  Hints.base_width = Hints.min_width = Size;
  Hints.base_height = Hints.min_height = Size;
  XSetWMNormalHints(FDisplay, FIcon, &Hints);
}

void TXEmbedIcon::ForgetIcon() {
  if (FIcon == XNone)
    return;
  XFreeGC(FDisplay, FGc);
  FGc = nullptr;
  FIcon = XNone;
  FDocked = false;
  if (FColormap != XNone) {
    XFreeColormap(FDisplay, FColormap);
    FColormap = XNone;
  }
}

void TXEmbedIcon::Undock() {
  if (FIcon != XNone)
    XDestroyWindow(FDisplay, FIcon);
  ForgetIcon();
  if (FManager != XNone) // a BadWindow for one that just went is ignored
    XSelectInput(FDisplay, FManager, NoEventMask);
  FManager = XNone;
}

void TXEmbedIcon::Show(const TTrayLook& Look) {
  FLook = Look;
  Draw();
}

void TXEmbedIcon::Draw() {
  if (FIcon == XNone || FWidth <= 0 || FHeight <= 0)
    return;
  XClearWindow(FDisplay, FIcon);
  const int Size = std::min(FWidth, FHeight);
  const TIconImage Image = IconAtSize(FLook.Entries, Size);
  if (Image.Width != Size || Image.Height != Size)
    return; // no picture: the tray's background alone
  XImage* Picture =
      XCreateImage(FDisplay, FIconVisual, static_cast<unsigned>(FIconDepth), ZPixmap, 0, nullptr,
                   static_cast<unsigned>(Size), static_cast<unsigned>(Size), 32, 0);
  if (Picture == nullptr)
    return;
  // Freed by XDestroyImage.
  Picture->data = static_cast<char*>(
      std::malloc(static_cast<std::size_t>(Picture->bytes_per_line) * static_cast<unsigned>(Size)));
  if (Picture->data == nullptr) {
    XDestroyImage(Picture);
    return;
  }
  const unsigned long Red = FIconVisual->red_mask, Green = FIconVisual->green_mask,
                      Blue = FIconVisual->blue_mask;
  const unsigned long AlphaMask = FAlpha ? 0xFFFFFFFFul & ~(Red | Green | Blue) : 0;
  const int RowBytes = (Size + 7) / 8;
  std::vector<char> Opaque(static_cast<std::size_t>(RowBytes * Size), 0); // LSB first, as XBM
  for (int Y = 0; Y < Size; ++Y)
    for (int X = 0; X < Size; ++X) {
      const std::uint32_t Pixel = Image.Argb[static_cast<std::size_t>(Y * Size + X)];
      std::uint32_t A = Pixel >> 24, R = (Pixel >> 16) & 0xFF, G = (Pixel >> 8) & 0xFF,
                    B = Pixel & 0xFF;
      if (FAlpha) { // premultiplied, as compositors take it
        R = (R * A + 127) / 255;
        G = (G * A + 127) / 255;
        B = (B * A + 127) / 255;
      } else if (A >= 128) {
        Opaque[static_cast<std::size_t>(Y * RowBytes + X / 8)] |= static_cast<char>(1 << (X % 8));
      }
      XPutPixel(Picture, X, Y,
                Channel(R, Red) | Channel(G, Green) | Channel(B, Blue) | Channel(A, AlphaMask));
    }
  const int Left = (FWidth - Size) / 2, Top = (FHeight - Size) / 2;
  Pixmap Clip = XNone;
  if (!FAlpha) {
    // On the root: a window that a dying tray took with it meanwhile would fail the
    // bitmap's own graphics context, loudly; the drawing itself fails silently.
    Clip = XCreateBitmapFromData(FDisplay, FRoot, Opaque.data(), static_cast<unsigned>(Size),
                                 static_cast<unsigned>(Size));
    XSetClipMask(FDisplay, FGc, Clip);
    XSetClipOrigin(FDisplay, FGc, Left, Top);
  }
  XPutImage(FDisplay, FIcon, FGc, Picture, 0, 0, Left, Top, static_cast<unsigned>(Size),
            static_cast<unsigned>(Size));
  if (Clip != XNone) {
    XSetClipMask(FDisplay, FGc, XNone);
    XFreePixmap(FDisplay, Clip);
  }
  XDestroyImage(Picture);
}

void TXEmbedIcon::OnButton(const XButtonEvent& Event) {
  const TButtonAction Action = Event.type == ButtonPress ? TButtonAction::Down : TButtonAction::Up;
  const auto At = static_cast<std::uint32_t>(Event.time);
  const TPoint Where{Event.x_root, Event.y_root};
  switch (Event.button) {
  case Button1:
    FClient.PointerButton(TMouseButton::Left, Action, At, Where);
    break;
  case Button2:
    FClient.PointerButton(TMouseButton::Middle, Action, At, Where);
    break;
  case Button3:
    FClient.PointerButton(TMouseButton::Right, Action, At, Where);
    break;
  default: // the wheel
    break;
  }
}

void TXEmbedIcon::ForeignEvent(const XEvent& Event) {
  switch (Event.type) {
  case ClientMessage:
    if (Event.xclient.window == FRoot && Event.xclient.message_type == FManagerMessage &&
        static_cast<Atom>(Event.xclient.data.l[1]) == FSelection)
      Dock();
    break;
  case DestroyNotify:
    // A tray that ends destroys the window with its own, or gives it back to the root: either
    // way it goes until a manager appears.
    if (FIcon != XNone && Event.xdestroywindow.window == FIcon)
      ForgetIcon();
    else if (FManager != XNone && Event.xdestroywindow.window == FManager)
      Undock();
    break;
  case ReparentNotify:
    // Into the tray's window, or back to the root when the tray lets it go.
    if (FIcon != XNone && Event.xreparent.window == FIcon)
      FDocked = Event.xreparent.parent != FRoot;
    break;
  case ConfigureNotify:
    if (FIcon != XNone && Event.xconfigure.window == FIcon &&
        (Event.xconfigure.width != FWidth || Event.xconfigure.height != FHeight)) {
      FWidth = Event.xconfigure.width;
      FHeight = Event.xconfigure.height;
      Draw();
    }
    break;
  case Expose:
    if (FIcon != XNone && Event.xexpose.window == FIcon && Event.xexpose.count == 0)
      Draw();
    break;
  case ButtonPress:
  case ButtonRelease:
    if (FIcon != XNone && Event.xbutton.window == FIcon)
      OnButton(Event.xbutton);
    break;
  default:
    break;
  }
}

} // namespace

std::unique_ptr<TTrayItem> OpenXEmbedTrayIcon(TTrayItemClient& Client, TSharedConnection& X,
                                              const TTrayLook& Look) {
  return std::make_unique<TXEmbedIcon>(Client, X, Look);
}

#pragma once
// The canvas of a Linux window: its back buffer, a pixmap of the content area's size.
// Implements: clip rectangles (on the GC and on the text's XftDraw), filled rectangles and points,
// pixels put with XPutImage as 32-bit values in the visual's own layout (opaque in a visual with
// alpha), and text through TXftText. A canvas for drawing outside a paint copies what was drawn to
// the window at each flush. Leaves out: visuals other than true-colour ones (an X server of the
// last twenty years has one as its default), reading pixels back.

#include "platform/emulation/Display.h"
#include "platform/linux/XftText.h"
#include "platform/linux/Xlib.h"

// How the visual lays a colour into a pixel value.
class TPixelFormat {
 public:
  // `Bits`: the visual's depth; one of 32 holds alpha in the bits that its colours leave free.
  TPixelFormat(const Visual* Shown, int Bits);
  // Opaque, in a visual with alpha.
  unsigned long Pixel(TColor Color) const;
  // Whether 0x00RRGGBB values already are the visual's pixels.
  bool IsPlainRgb() const { return FPlain; }
  unsigned long RedMask() const { return FRed.Mask; }
  unsigned long GreenMask() const { return FGreen.Mask; }
  unsigned long BlueMask() const { return FBlue.Mask; }

 private:
  struct TChannel {
    unsigned long Mask;
    int Shift; // of the mask's lowest bit
    int Bits;
  };
  static TChannel ChannelOf(unsigned long Bits);
  static unsigned long Place(const TChannel& Channel, std::uint8_t Value);
  TChannel FRed, FGreen, FBlue;
  unsigned long FAlpha; // the alpha bits, all set; none without alpha
  bool FPlain;
};

// What a surface draws with; none of it is owned.
struct TLinuxCanvas {
  Display* Connection = nullptr;
  Pixmap Buffer = XNone;   // the back buffer
  GC Gc = nullptr;         // graphics exposures off; its clip belongs to the surface in use
  XftDraw* Text = nullptr; // on the back buffer
  TXftText* Fonts = nullptr;
  const TPixelFormat* Format = nullptr;
  int Depth = 24;
  Window CopyTo = XNone; // a window to copy each drawing to at once, or none
};

class TLinuxSurface : public TDisplayCanvas {
 public:
  // `Reach` limits every drawing (the part being painted, or the whole content area).
  TLinuxSurface(const TLinuxCanvas& Canvas, const TRect& Reach);

  void SetClip(const TRect& Clip) override;
  void FillRect(const TRect& Rect, TColor Color) override;
  void SetPixel(TPoint At, TColor Color) override;
  void DrawPixels(TPoint At, const TPixelsView& Pixels) override;
  void DrawText(const TRect& Bounds, std::string_view Text, const TFontSpec& Font,
                const TTextLayout& Layout) override;
  // Copies what was drawn since to the window, when the canvas has one to copy to.
  void Flush() override;

 private:
  TLinuxCanvas FCanvas;
  TRect FReach;
  TRect FClip;
  TRect FDrawn; // since the last copy
};

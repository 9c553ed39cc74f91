/*
 * Draws rectangles, points, pixels and text into a window's back buffer, within a clip that stays
 * inside the reach given at construction. SetClip puts the clip on the shared drawing objects; the
 * drawing methods also test their own area against it, return early when nothing is left, and
 * otherwise add that area to FDrawn. Flush copies the one rectangle FDrawn has grown to and starts
 * anew.
 */
#include "platform/linux/LinuxSurface.h"

#include <bit>
#include <climits>
#include <vector>

// Inverting the masks also sets the upper half of a 64-bit long, so only the low 32 bits are kept.
// With 8-bit colour masks at depth 32 this leaves 0xFF000000; the format is then not plain, and
// DrawPixels converts each pixel to set its alpha.
TPixelFormat::TPixelFormat(const Visual* Shown, int Bits)
    : FRed(ChannelOf(Shown->red_mask)), FGreen(ChannelOf(Shown->green_mask)),
      FBlue(ChannelOf(Shown->blue_mask)),
      FAlpha(Bits == 32 ? ~(Shown->red_mask | Shown->green_mask | Shown->blue_mask) & 0xFFFFFFFFUL
                        : 0),
      FPlain(FAlpha == 0 && Shown->red_mask == 0xFF0000 && Shown->green_mask == 0xFF00 &&
             Shown->blue_mask == 0xFF) {}

TPixelFormat::TChannel TPixelFormat::ChannelOf(unsigned long Bits) {
  if (Bits == 0)
    return {0, 0, 0};
  // A mask of 0xF800 gives shift 11 and 5 bits; the bit count is the channel's width only for a
  // mask without holes.
  return {Bits, std::countr_zero(Bits), std::popcount(Bits)};
}

unsigned long TPixelFormat::Place(const TChannel& Channel, std::uint8_t Value) {
  if (Channel.Bits == 0)
    return 0;
  // The top bits of the 8-bit value, or the value widened, to fill the channel.
  const unsigned long Scaled = Channel.Bits >= 8
                                   ? static_cast<unsigned long>(Value) << (Channel.Bits - 8)
                                   : static_cast<unsigned long>(Value) >> (8 - Channel.Bits);
  // In a 5-bit channel at shift 11, 255 becomes 255 >> 3 = 31, then 0xF800; in a 10-bit one, 128
  // becomes 128 << 2 = 512 before its shift.
  return (Scaled << Channel.Shift) & Channel.Mask;
}

unsigned long TPixelFormat::Pixel(TColor Color) const {
  return Place(FRed, Color.R) | Place(FGreen, Color.G) | Place(FBlue, Color.B) | FAlpha;
}

TLinuxSurface::TLinuxSurface(const TLinuxCanvas& Canvas, const TRect& Reach)
    : FCanvas(Canvas), FReach(Reach), FClip(Reach) {
  // The GC may still carry another surface's clip, so it is set before the first drawing.
  SetClip(Reach);
}

void TLinuxSurface::SetClip(const TRect& Clip) {
  FClip = Clip.Intersection(FReach);
  XRectangle Area{};
  int Count = 0;
  if (!FClip.IsEmpty()) {
    Area = {static_cast<short>(FClip.Left), static_cast<short>(FClip.Top),
            static_cast<unsigned short>(FClip.Width()),
            static_cast<unsigned short>(FClip.Height())};
    Count = 1;
  }
  // An empty clip is sent as a list of no rectangles, which makes X draw nothing; removing the
  // clip instead would let everything through.
  XSetClipRectangles(FCanvas.Connection, FCanvas.Gc, 0, 0, &Area, Count, Unsorted);
  if (FCanvas.Text != nullptr)
    XftDrawSetClipRectangles(FCanvas.Text, 0, 0, &Area, Count);
}

void TLinuxSurface::FillRect(const TRect& Rect, TColor Color) {
  const TRect Area = Rect.Intersection(FClip);
  if (Area.IsEmpty())
    return;
  XSetForeground(FCanvas.Connection, FCanvas.Gc, FCanvas.Format->Pixel(Color));
  XFillRectangle(FCanvas.Connection, FCanvas.Buffer, FCanvas.Gc, Area.Left, Area.Top,
                 static_cast<unsigned>(Area.Width()), static_cast<unsigned>(Area.Height()));
  FDrawn = FDrawn.Union(Area);
}

void TLinuxSurface::SetPixel(TPoint At, TColor Color) {
  if (!FClip.Contains(At))
    return;
  XSetForeground(FCanvas.Connection, FCanvas.Gc, FCanvas.Format->Pixel(Color));
  XDrawPoint(FCanvas.Connection, FCanvas.Buffer, FCanvas.Gc, At.X, At.Y);
  FDrawn = FDrawn.Union(TRect::FromSize(At.X, At.Y, 1, 1));
}

void TLinuxSurface::DrawPixels(TPoint At, const TPixelsView& Pixels) {
  const TRect Area = TRect::FromSize(At.X, At.Y, Pixels.Width, Pixels.Height).Intersection(FClip);
  if (Area.IsEmpty())
    return;
  // Only the visible part travels; in a visual of another layout, converted first.
  std::vector<std::uint32_t> Converted;
  const std::uint32_t* Data = Pixels.Data;
  std::int32_t Stride = Pixels.Width;
  // The first visible pixel within the source: an image at (10, 10) whose visible area starts at
  // (15, 12) gives (5, 2).
  TPoint From{Area.Left - At.X, Area.Top - At.Y};
  if (!FCanvas.Format->IsPlainRgb()) {
    Converted.reserve(static_cast<std::size_t>(Area.Width()) *
                      static_cast<std::size_t>(Area.Height()));
    for (std::int32_t Y = 0; Y < Area.Height(); ++Y)
      for (std::int32_t X = 0; X < Area.Width(); ++X)
        Converted.push_back(static_cast<std::uint32_t>(FCanvas.Format->Pixel(
            UnpackPixel(Data[static_cast<std::ptrdiff_t>(From.Y + Y) * Stride + From.X + X]))));
    // The converted copy holds the visible part only, so the stride and the offset change with it.
    // The vector is declared outside this block because XPutImage still reads from it.
    Data = Converted.data();
    Stride = Area.Width();
    From = {0, 0};
  }
  XImage Image{};
  Image.width = Stride;
  // The rows end with the last visible one, while the width stays the whole stride so that rows
  // are stepped over correctly.
  Image.height = From.Y + Area.Height();
  Image.format = ZPixmap;
  Image.data = const_cast<char*>(reinterpret_cast<const char*>(Data)); // only read
  Image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  Image.bitmap_unit = 32;
  Image.bitmap_bit_order = Image.byte_order;
  Image.bitmap_pad = 32;
  Image.depth = FCanvas.Depth;
  Image.bytes_per_line = Stride * 4;
  Image.bits_per_pixel = 32;
  Image.red_mask = FCanvas.Format->RedMask();
  Image.green_mask = FCanvas.Format->GreenMask();
  Image.blue_mask = FCanvas.Format->BlueMask();
  // Fills in the image's functions that XPutImage needs; on failure nothing is drawn or marked as
  // drawn.
  if (XInitImage(&Image) == 0)
    return;
  XPutImage(FCanvas.Connection, FCanvas.Buffer, FCanvas.Gc, &Image, From.X, From.Y, Area.Left,
            Area.Top, static_cast<unsigned>(Area.Width()), static_cast<unsigned>(Area.Height()));
  FDrawn = FDrawn.Union(Area);
}

void TLinuxSurface::DrawText(const TRect& Bounds, std::string_view Text, const TFontSpec& TextFont,
                             const TTextLayout& Layout) {
  const TRect Shown = Bounds.Intersection(FClip);
  if (Shown.IsEmpty() || FCanvas.Text == nullptr)
    return;
  // The text gets its full bounds, not the clipped ones, so that a partial repaint does not change
  // its layout.
  FCanvas.Fonts->Draw({FCanvas.Text, FCanvas.Gc, FCanvas.Format->Pixel(TextFont.Color)}, Bounds,
                      Text, TextFont, Layout);
  FDrawn = FDrawn.Union(Shown);
}

void TLinuxSurface::Flush() {
  if (FCanvas.CopyTo != XNone && !FDrawn.IsEmpty())
    XCopyArea(FCanvas.Connection, FCanvas.Buffer, FCanvas.CopyTo, FCanvas.Gc, FDrawn.Left,
              FDrawn.Top, static_cast<unsigned>(FDrawn.Width()),
              static_cast<unsigned>(FDrawn.Height()), FDrawn.Left, FDrawn.Top);
  FDrawn = {};
}

#pragma once
// Text on Linux through Xft: the program's fonts found through fontconfig, measured and drawn
// with the same layout rules as on Windows; in the X server's core font where fontconfig has none.

#include "platform/Surface.h"
#include "platform/linux/Xlib.h"

#include <cstdint>
#include <memory>
#include <string_view>

// Where text is drawn: Xft's drawing, and for the core font the same drawable's graphics context,
// with the same clip, and the pixel of the text's colour there.
struct TTextTarget {
  XftDraw* Xft = nullptr;
  GC Core = nullptr;
  unsigned long CorePixel = 0;
};

class TXftText {
 public:
  // `Connection` is not owned and outlives this object.
  TXftText(Display* Connection, int ScreenNumber);
  ~TXftText();
  TXftText(const TXftText&) = delete;
  TXftText& operator=(const TXftText&) = delete;

  // The size that the text takes, wrapped at `WrapWidth` when the layout wraps.
  TPoint Measure(std::string_view Text, const TFontSpec& Font, const TTextLayout& Layout,
                 std::int32_t WrapWidth);
  // Draws the text without a background inside `Bounds`, on a target whose clip the caller set.
  void Draw(const TTextTarget& Target, const TRect& Bounds, std::string_view Text,
            const TFontSpec& Font, const TTextLayout& Layout);

 private:
  struct TFonts;
  std::unique_ptr<TFonts> FFonts;
};

#pragma once
// A drawing target of the window system: a window's paint surface, or its screen surface for
// drawing outside a paint. Coordinates are the window's client pixels at 96 DPI; a window system
// that shows the window at another scale draws there at the screen's own resolution.

#include "platform/Geometry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class TFontWeight { Regular, Bold };
enum class TFontPitch { Default, Variable };

struct TFontSpec {
  std::string Name = "Tahoma";
  // Faces to take instead, in order, where the named one is not installed.
  std::vector<std::string> Substitutes;
  std::int32_t Height = 11; // character height in pixels
  TFontWeight Weight = TFontWeight::Regular;
  TFontPitch Pitch = TFontPitch::Default;
  bool Underline = false;
  TColor Color = Colors::Black;
  friend bool operator==(const TFontSpec&, const TFontSpec&) = default;
};

enum class THorzAlign { Left, Center, Right };
enum class TVertAlign { Top, Center, Bottom };
enum class TTextWrap { SingleLine, WordWrap };

// A picture's copy at twice its size that is made only when a window at a scale first draws it:
// at 100 % the 2× artwork is never inflated.
class TDoubleSource {
 public:
  virtual ~TDoubleSource() = default;
  // The 2 Width × 2 Height values, made at the first call and kept.
  virtual const std::uint32_t* DoublePixels() const = 0;
};

// Pixels to draw: Width × Height values 0x00RRGGBB, row by row from the top, and the same
// picture drawn at twice the size (2 Width × 2 Height values) where the artwork has one, made or
// to be made. A window at 96 DPI shows Data as it is; one at 200 % shows the 2× copy as it is;
// other scales show the nearest larger copy made to fit.
struct TPixelsView {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  const std::uint32_t* Data = nullptr;
  const TDoubleSource* Double = nullptr; // may be none

  bool HasDouble() const { return Double != nullptr; }
  // The 2× copy, made now if it was not yet; none: nullptr.
  const std::uint32_t* DoublePixels() const {
    return Double != nullptr ? Double->DoublePixels() : nullptr;
  }
};

// A colour as one of those values, and back.
constexpr std::uint32_t PackPixel(TColor Color) {
  return static_cast<std::uint32_t>(Color.R) << 16 | static_cast<std::uint32_t>(Color.G) << 8 |
         Color.B;
}

constexpr TColor UnpackPixel(std::uint32_t Value) {
  return {static_cast<std::uint8_t>(Value >> 16), static_cast<std::uint8_t>(Value >> 8),
          static_cast<std::uint8_t>(Value)};
}

// Whether "&" marks the next character as the control's accelerator (drawn underlined, "&&"
// for an "&" itself) or is drawn as it is.
enum class TPrefix { None, Accelerator };

struct TTextLayout {
  THorzAlign Horz = THorzAlign::Left;
  TVertAlign Vert = TVertAlign::Top;
  TTextWrap Wrap = TTextWrap::SingleLine;
  TPrefix Prefix = TPrefix::None;
};

// How the system's own controls look in a given state.
struct TButtonLook {
  bool Pressed = false;
  bool Hot = false;     // the pointer is over it
  bool Default = false; // Enter presses it
  friend bool operator==(const TButtonLook&, const TButtonLook&) = default;
};

class TSurface {
 public:
  virtual ~TSurface() = default;
  // Limits every later drawing to `Clip`, within what the surface may draw at all.
  virtual void SetClip(const TRect& Clip) = 0;
  virtual void FillRect(const TRect& Rect, TColor Color) = 0;
  // Every pixel replaces what is there.
  virtual void DrawPixels(TPoint At, const TPixelsView& Pixels) = 0;
  // The picture's pixels where `Mask`, of its size (with a 2× copy where the picture has one), is
  // black; where it is white what is there stays.
  virtual void DrawMaskedPixels(TPoint At, const TPixelsView& Pixels, const TPixelsView& Mask) = 0;
  // The system's push button face and frame, and its check box square, as they look here.
  virtual void DrawPushButton(const TRect& Bounds, const TButtonLook& Look) = 0;
  virtual void DrawCheckBox(const TRect& Box, bool Checked, const TButtonLook& Look) = 0;
  // The dotted rectangle round what has the keyboard focus.
  virtual void DrawFocusRect(const TRect& Rect) = 0;
  // Text in UTF-8, drawn without a background inside `Bounds`.
  virtual void DrawTextIn(const TRect& Bounds, std::string_view Text, const TFontSpec& Font,
                          const TTextLayout& Layout) = 0;
};

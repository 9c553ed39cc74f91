#pragma once
// The program's fonts and colours as Xft has them, each opened or allocated once for as long as
// the connection lasts. A font is found through fontconfig: its face when fontconfig really has
// that family, else the first substitute it has, else DejaVu Sans, else whatever fontconfig
// offers for that. Where fontconfig has no font at all (an empty configuration, a stripped-down
// system), the X server's core "fixed" font at the height asked, or at its own, stands in, and
// one line on the standard error says so. Leaves out the pitch, a hint that every one of the
// program's faces meets.

#include "platform/Surface.h"
#include "platform/linux/FontconfigStart.h"
#include "platform/linux/Xlib.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// An open font and where its underline goes, in pixels below the baseline.
struct TXftFace {
  XftFont* Font = nullptr;     // owned by the TXftFonts that gave it
  XFontStruct* Core = nullptr; // the core font where there is no Xft font; owned likewise
  std::int32_t UnderlineOffset = 1;
  std::int32_t UnderlineHeight = 1;
};

class TXftFonts {
 public:
  // `Connection` is not owned and outlives this object.
  TXftFonts(Display* Connection, int ScreenNumber);
  ~TXftFonts();
  TXftFonts(const TXftFonts&) = delete;
  TXftFonts& operator=(const TXftFonts&) = delete;

  Display* Connection() const { return FConnection; }
  // The font for the face, substitutes, height and weight of `Wanted`; underline and colour are
  // drawn by the caller, so fonts that differ only in them share one. Its Xft font is null when
  // fontconfig has no font at all, and its core font too when the server has no "fixed".
  TXftFace FaceOf(const TFontSpec& Wanted);
  // Lasts as long as this object.
  const XftColor& ColorOf(TColor Color);

 private:
  struct TOpenFace {
    TFontSpec Wanted; // with the underline and colour of the first that asked for it
    TXftFace Face;
  };
  struct TAllocatedColor {
    std::uint32_t Value; // PackPixel's
    XftColor Color;
    bool Allocated; // false: allocating failed, and the colour is only its value
  };

  // Whether a font is taken only when it has the asked family, or whatever it is.
  enum class TMatch { SameFamily, Anything };
  XftFont* Open(const std::string& Family, const TFontSpec& Wanted, TMatch Match);
  XFontStruct* OpenCore(const TFontSpec& Wanted);

  TFontconfigStart FStart; // first: fontconfig starts while the rest is made
  Display* FConnection;    // not owned
  int FScreenNumber;
  bool FToldCore = false; // the line about the core font is written once
  std::vector<TOpenFace> FFaces;
  std::deque<TAllocatedColor> FColors; // a deque, so that ColorOf's references stay valid
};

/*
 * Turns font specs and colours into open Xft fonts and allocated colours, kept for as long as the
 * object lives. FaceOf searches the faces it already has; on a miss it tries one family after
 * another through Open, falls back to OpenCore, and lets PlaceUnderline measure the result before
 * storing it. ColorOf works the same way over its own list. Entries are dropped only by the
 * destructor, which needs the connection still open.
 */
#include "platform/linux/XftFonts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* LastFace = "DejaVu Sans";

// What tells fonts apart: all but the underline and the colour.
bool SameFont(const TFontSpec& A, const TFontSpec& B) {
  // The substitutes count too, since they can decide which family is opened for the same name.
  return A.Name == B.Name && A.Substitutes == B.Substitutes && A.Height == B.Height &&
         A.Weight == B.Weight;
}

bool HasFamily(FcPattern* Match, const std::string& Family) {
  const auto* Wanted = reinterpret_cast<const FcChar8*>(Family.c_str());
  FcChar8* Found = nullptr;
  // A pattern can carry several names for one family, so each is compared until fontconfig has no
  // more. The strings belong to the pattern and are not freed here.
  for (int At = 0; FcPatternGetString(Match, FC_FAMILY, At, &Found) == FcResultMatch; ++At)
    if (FcStrCmpIgnoreCase(Found, Wanted) == 0)
      return true;
  return false;
}

// The font's own underline, scaled to its size; one pixel, a pixel below the baseline, where
// the font gives none.
void PlaceUnderline(TXftFace& Face) {
  if (Face.Font == nullptr)
    return;
  // The lock keeps the FreeType face loaded while its metrics are read. Each successful lock needs
  // the unlock at the end; a null result locked nothing.
  FT_Face Outline = XftLockFace(Face.Font);
  if (Outline == nullptr)
    return;
  if (FT_IS_SCALABLE(Outline) && Outline->units_per_EM > 0 && Outline->size != nullptr) {
    // Font units to pixels: at 32 pixels per em and 2048 units per em the scale is 1/64. A
    // thickness of 128 gives 2 pixels, and a position of -256 puts the middle 4 below the
    // baseline, so the top edge lies at 4 - 2/2 = 3.
    const double Scale = static_cast<double>(Outline->size->metrics.y_ppem) /
                         static_cast<double>(Outline->units_per_EM);
    const double Thickness = Outline->underline_thickness * Scale;
    const double Middle = -Outline->underline_position * Scale; // below the baseline
    Face.UnderlineHeight =
        std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(Thickness)));
    Face.UnderlineOffset =
        std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(Middle - Thickness / 2)));
  }
  XftUnlockFace(Face.Font);
}

} // namespace

TXftFonts::TXftFonts(Display* Connection, int ScreenNumber)
    : FConnection(Connection), FScreenNumber(ScreenNumber) {}

TXftFonts::~TXftFonts() {
  // Two specs may have led to the same Xft font. Xft counts its opens, so one close for each entry
  // is the right number.
  for (const TOpenFace& Open : FFaces) {
    if (Open.Face.Font != nullptr)
      XftFontClose(FConnection, Open.Face.Font);
    if (Open.Face.Core != nullptr)
      XFreeFont(FConnection, Open.Face.Core);
  }
  for (TAllocatedColor& Known : FColors)
    if (Known.Allocated)
      XftColorFree(FConnection, DefaultVisual(FConnection, FScreenNumber),
                   DefaultColormap(FConnection, FScreenNumber), &Known.Color);
}

XftFont* TXftFonts::Open(const std::string& Family, const TFontSpec& Wanted, TMatch Match) {
  // Fontconfig may still be starting when the first font is asked for, so this wait comes before
  // any pattern is made.
  FStart.Wait();
  FcPattern* Query = FcPatternCreate();
  FcPatternAddString(Query, FC_FAMILY, reinterpret_cast<const FcChar8*>(Family.c_str()));
  // The height is the em's, as Windows takes a negative height.
  FcPatternAddDouble(Query, FC_PIXEL_SIZE, std::max(1, Wanted.Height));
  FcPatternAddInteger(Query, FC_WEIGHT,
                      Wanted.Weight == TFontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(Query, FC_SLANT, FC_SLANT_ROMAN);
  // Fontconfig's substitutions, Xft's defaults for the screen, then fontconfig's best match.
  FcResult Result = FcResultNoMatch;
  FcPattern* Found = XftFontMatch(FConnection, FScreenNumber, Query, &Result);
  FcPatternDestroy(Query);
  if (Found == nullptr)
    return nullptr;
  // Fontconfig answers with its nearest font even for a family it lacks. Without this check the
  // first name would always win and the substitutes would never be tried.
  if (Match == TMatch::SameFamily && !HasFamily(Found, Family)) {
    FcPatternDestroy(Found);
    return nullptr;
  }
  XftFont* Opened = XftFontOpenPattern(FConnection, Found); // takes `Found` when it opens
  if (Opened == nullptr)
    FcPatternDestroy(Found);
  return Opened;
}

XFontStruct* TXftFonts::OpenCore(const TFontSpec& Wanted) {
  if (!FToldCore)
    std::fputs("quiletta: fontconfig has no font: the texts are drawn in the X server's core font "
               "\"fixed\"\n",
               stderr);
  FToldCore = true;
  // The Unicode "fixed" at the height asked (the server scales its bitmaps where it has no such
  // size), else the server's own "fixed".
  char Name[96];
  // The number fills the name's pixel size field, never below 6. The longest name is about 60
  // characters, well inside the buffer.
  std::snprintf(Name, sizeof Name, "-misc-fixed-%s-r-normal--%d-*-*-*-*-*-iso10646-1",
                Wanted.Weight == TFontWeight::Bold ? "bold" : "medium", std::max(6, Wanted.Height));
  XFontStruct* Opened = XLoadQueryFont(FConnection, Name);
  return Opened != nullptr ? Opened : XLoadQueryFont(FConnection, "fixed");
}

TXftFace TXftFonts::FaceOf(const TFontSpec& Wanted) {
  for (const TOpenFace& Open : FFaces)
    if (SameFont(Open.Wanted, Wanted))
      return Open.Face;
  TXftFace Face;
  Face.Font = this->Open(Wanted.Name, Wanted, TMatch::SameFamily);
  for (auto Next = Wanted.Substitutes.begin();
       Face.Font == nullptr && Next != Wanted.Substitutes.end(); ++Next)
    Face.Font = this->Open(*Next, Wanted, TMatch::SameFamily);
  if (Face.Font == nullptr)
    Face.Font = this->Open(LastFace, Wanted, TMatch::Anything);
  if (Face.Font == nullptr)
    Face.Core = OpenCore(Wanted);
  PlaceUnderline(Face);
  // A face with neither font is stored as well, so a failed search is not repeated at each
  // drawing.
  FFaces.push_back({Wanted, Face});
  return Face;
}

const XftColor& TXftFonts::ColorOf(TColor Color) {
  const std::uint32_t Value = PackPixel(Color);
  for (const TAllocatedColor& Known : FColors)
    if (Known.Value == Value)
      return Known.Color;
  // Xft's 16 bits a channel: 0xFF becomes 0xFFFF.
  const XRenderColor Wanted{static_cast<unsigned short>(Color.R * 0x101),
                            static_cast<unsigned short>(Color.G * 0x101),
                            static_cast<unsigned short>(Color.B * 0x101), 0xFFFF};
  TAllocatedColor& Added = FColors.emplace_back(TAllocatedColor{Value, {}, false});
  Added.Allocated =
      XftColorAllocValue(FConnection, DefaultVisual(FConnection, FScreenNumber),
                         DefaultColormap(FConnection, FScreenNumber), &Wanted, &Added.Color) != 0;
  // Xft takes the colour from this field when it draws through XRender, so the text keeps its
  // colour without an allocated pixel. The entry stays marked unallocated and the destructor skips
  // it.
  if (!Added.Allocated)
    Added.Color.color = Wanted;
  return Added.Color;
}

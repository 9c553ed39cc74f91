/*
 * Turns two drawings made of letters into a picture and mask each, 15 by 13 pixels. Each glyph is
 * built on the first call of its function, and later calls return the same object.
 */
#include "toolkit/ButtonGlyphs.h"

#include <map>
#include <string_view>

namespace {

// Each glyph as rows of letters: '.' is left out, the others are colours.
TGlyph FromRows(std::initializer_list<std::string_view> Rows,
                const std::map<char, TColor>& Palette) {
  const auto Height = static_cast<std::int32_t>(Rows.size());
  // The first row sets the width, so the list must not be empty and no later row may be shorter:
  // the index into Row is unchecked.
  const auto Width = static_cast<std::int32_t>(Rows.begin()->size());
  // Both bitmaps start black, so a pixel counts as drawn until a '.' whitens it in the mask.
  TGlyph Glyph{TBitmap(Width, Height), TBitmap(Width, Height)};
  std::int32_t Y = 0;
  for (const std::string_view Row : Rows) {
    for (std::int32_t X = 0; X < Width; ++X) {
      const char Letter = Row[static_cast<std::size_t>(X)];
      if (Letter == '.')
        Glyph.Mask.SetPixel(X, Y, Colors::White);
      else
        Glyph.Picture.SetPixel(X, Y, Palette.at(Letter));
    }
    ++Y;
  }
  return Glyph;
}

} // namespace

const TGlyph& CheckGlyph() {
  // The local static lives until the program ends, so callers may keep the reference.
  static const TGlyph Glyph = FromRows(
      {
          "...............",
          "............d..",
          "...........dGd.",
          "..........dGGd.",
          ".........dGGd..",
          "..d.....dGGd...",
          ".dGd...dGGd....",
          ".dGGd.dGGd.....",
          "..dGGdGGd......",
          "...dGGGd.......",
          "....dGd........",
          ".....d.........",
          "...............",
      },
      {{'d', {0, 96, 0}}, {'G', {0, 176, 0}}});
  return Glyph;
}

const TGlyph& CrossGlyph() {
  // It has the same size as the check mark, so a button's caption sits equally far from either.
  static const TGlyph Glyph = FromRows(
      {
          "...............",
          "..d.......d....",
          ".dRd.....dRd...",
          "..dRd...dRd....",
          "...dRd.dRd.....",
          "....dRdRd......",
          ".....dRd.......",
          "....dRdRd......",
          "...dRd.dRd.....",
          "..dRd...dRd....",
          ".dRd.....dRd...",
          "..d.......d....",
          "...............",
      },
      {{'d', {128, 0, 0}}, {'R', {224, 0, 0}}});
  return Glyph;
}

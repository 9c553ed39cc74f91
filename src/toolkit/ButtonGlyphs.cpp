#include "toolkit/ButtonGlyphs.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using TRows = std::vector<std::string>;

// The drawing at twice its size by the pixel-art rule that keeps diagonals diagonal: each pixel
// becomes 2 × 2, a quarter taking the colour of the two neighbours it touches where they agree and
// the other two differ (Scale2x). Straight edges stay as they are; a diagonal's steps halve.
TRows Doubled(const TRows& Rows) {
  const auto Height = static_cast<std::int32_t>(Rows.size());
  const auto Width = static_cast<std::int32_t>(Rows.front().size());
  const auto At = [&](std::int32_t X, std::int32_t Y, char Otherwise) {
    return X < 0 || Y < 0 || X >= Width || Y >= Height
               ? Otherwise
               : Rows[static_cast<std::size_t>(Y)][static_cast<std::size_t>(X)];
  };
  TRows Out(static_cast<std::size_t>(2 * Height),
            std::string(static_cast<std::size_t>(2 * Width), '.'));
  for (std::int32_t Y = 0; Y < Height; ++Y)
    for (std::int32_t X = 0; X < Width; ++X) {
      const char P = At(X, Y, '.');
      const char A = At(X, Y - 1, P), B = At(X + 1, Y, P), C = At(X - 1, Y, P), D = At(X, Y + 1, P);
      const auto Put = [&](std::int32_t Dx, std::int32_t Dy, char Letter) {
        Out[static_cast<std::size_t>(2 * Y + Dy)][static_cast<std::size_t>(2 * X + Dx)] = Letter;
      };
      Put(0, 0, C == A && C != D && A != B ? A : P);
      Put(1, 0, A == B && A != C && B != D ? B : P);
      Put(0, 1, D == C && D != B && C != A ? C : P);
      Put(1, 1, B == D && B != A && D != C ? D : P);
    }
  return Out;
}

// The picture and the mask of rows of letters: '.' is left out, the others are colours.
void Paint(const TRows& Rows, const std::map<char, TColor>& Palette,
           std::vector<std::uint32_t>& Picture, std::vector<std::uint32_t>& Mask) {
  for (const std::string& Row : Rows)
    for (const char Letter : Row) {
      Picture.push_back(Letter == '.' ? 0 : PackPixel(Palette.at(Letter)));
      Mask.push_back(PackPixel(Letter == '.' ? Colors::White : Colors::Black));
    }
}

// Each glyph as rows of letters, drawn at 1× and, from the same rows, at 2×.
TGlyph FromRows(std::initializer_list<std::string_view> Letters,
                const std::map<char, TColor>& Palette) {
  const TRows Rows(Letters.begin(), Letters.end());
  const auto Height = static_cast<std::int32_t>(Rows.size());
  const auto Width = static_cast<std::int32_t>(Rows.front().size());
  TGlyph Glyph{TBitmap(Width, Height), TBitmap(Width, Height)};
  for (std::int32_t Y = 0; Y < Height; ++Y)
    for (std::int32_t X = 0; X < Width; ++X) {
      const char Letter = Rows[static_cast<std::size_t>(Y)][static_cast<std::size_t>(X)];
      if (Letter == '.')
        Glyph.Mask.SetPixel(X, Y, Colors::White);
      else
        Glyph.Picture.SetPixel(X, Y, Palette.at(Letter));
    }
  std::vector<std::uint32_t> Picture;
  std::vector<std::uint32_t> Mask;
  Paint(Doubled(Rows), Palette, Picture, Mask);
  Glyph.Picture.SetDouble(std::move(Picture));
  Glyph.Mask.SetDouble(std::move(Mask));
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

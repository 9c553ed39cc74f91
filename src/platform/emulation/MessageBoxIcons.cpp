/*
 * Draws the message box icons in code, as rows of packed pixels over a given background. Pixels
 * picks the shape: a disc or triangle goes down first, then the cross or a sign on top, and since
 * each pixel simply replaces the one before, that order matters. Shapes are tested pixel by pixel
 * in whole numbers, with no smoothing at the edges.
 */
#include "platform/emulation/MessageBoxIcons.h"

#include "platform/Surface.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace MessageBoxIcons {

namespace {

// The picture's sign as rows of '#' for its colour and '.' for what is beneath.
struct TSign {
  // Where the sign's top left corner lies in the picture.
  TPoint At;
  // Rows may be shorter than 15 in use: the warning sign ends with an empty one, which draws
  // nothing.
  std::array<std::string_view, 15> Rows;
};

constexpr TSign InformationSign{{13, 6},
                                {"..##..", "..##..", "..##..", "......", "......", ".###..",
                                 "..##..", "..##..", "..##..", "..##..", "..##..", "..##..",
                                 "..##..", "..##..", ".####."}};
constexpr TSign QuestionSign{{11, 8},
                             {"..######..", ".##....##.", "##......##", "##......##", "........##",
                              ".......##.", "......##..", ".....##...", "....##....", "....##....",
                              "....##....", "..........", "..........", "....##....",
                              "....##...."}};
constexpr TSign WarningSign{{14, 11},
                            {".##.", "####", "####", "####", ".##.", ".##.", ".##.", ".##.", ".##.",
                             "....", "....", ".##.", "####", ".##.", ""}};

class TPicture {
 public:
  explicit TPicture(TColor Background)
      : FPixels(static_cast<std::size_t>(Size * Size), PackPixel(Background)) {}

  // Does not check its range: X and Y must lie from 0 to Size - 1, so a sign has to fit the
  // picture from its corner on.
  void Set(std::int32_t X, std::int32_t Y, TColor Color) {
    FPixels[static_cast<std::size_t>(Y * Size + X)] = PackPixel(Color);
  }
  void Draw(const TSign& Sign, TColor Color) {
    for (std::size_t Row = 0; Row < Sign.Rows.size(); ++Row)
      for (std::size_t Column = 0; Column < Sign.Rows[Row].size(); ++Column)
        if (Sign.Rows[Row][Column] == '#')
          Set(Sign.At.X + static_cast<std::int32_t>(Column),
              Sign.At.Y + static_cast<std::int32_t>(Row), Color);
  }
  // Moves the pixels out, so it is the last call on a picture.
  std::vector<std::uint32_t> Take() { return std::move(FPixels); }

 private:
  std::vector<std::uint32_t> FPixels;
};

// Offsets from the picture's centre, doubled so that they are whole: pixel X's centre lies at
// X + 0.5, the picture's at 16.
std::int32_t Doubled(std::int32_t At) {
  // With a Size of 32, pixels 0, 15, 16 and 31 give -31, -1, 1 and 31: odd numbers, even on both
  // sides of the centre.
  return 2 * At + 1 - Size;
}

void DrawDisc(TPicture& Picture, TColor Color) {
  for (std::int32_t Y = 0; Y < Size; ++Y)
    for (std::int32_t X = 0; X < Size; ++X) {
      const std::int32_t Dx = Doubled(X), Dy = Doubled(Y);
      // The radius is 15 pixels, 30 when doubled, which leaves a margin of one. In row 16, pixel 0
      // gives 961 + 1, over 900, and stays background; pixel 1 gives 841 + 1 and is coloured.
      if (Dx * Dx + Dy * Dy <= (Size - 2) * (Size - 2))
        Picture.Set(X, Y, Color);
    }
}

// Two strokes three pixels wide, corner to corner of the disc's inner square.
void DrawCross(TPicture& Picture) {
  for (std::int32_t Y = 0; Y < Size; ++Y)
    for (std::int32_t X = 0; X < Size; ++X) {
      const std::int32_t Dx = Doubled(X), Dy = Doubled(Y);
      // The difference of two odd numbers is even, so up to 2 means -2, 0 or 2: three pixels in a
      // row.
      const bool OnStroke = std::abs(Dx - Dy) <= 2 || std::abs(Dx + Dy) <= 2;
      // Keeps the strokes to pixels 7 to 24. The corner, 17 * 17 * 2 = 578, is well inside the
      // disc's 900.
      if (OnStroke && std::abs(Dx) <= 17 && std::abs(Dy) <= 17)
        Picture.Set(X, Y, Colors::White);
    }
}

// Apex at the top centre, base along the bottom row but one.
bool InTriangle(std::int32_t X, std::int32_t Y) {
  constexpr std::int32_t Apex = 1, Base = Size - 2;
  // The half width grows with the row, multiplied out to avoid a division. In row 1, 29 times the
  // offset may reach 31, so only pixels 15 and 16 pass; in row 30 it may reach 930, and the whole
  // row passes.
  return Y >= Apex && Y <= Base &&
         std::abs(Doubled(X)) * (Base - Apex) <= (Size - 1) * (Y - Apex + 1);
}

void DrawTriangle(TPicture& Picture) {
  for (std::int32_t Y = 0; Y < Size; ++Y)
    for (std::int32_t X = 0; X < Size; ++X) {
      if (!InTriangle(X, Y))
        continue;
      // A pixel with a neighbour outside the triangle is outline. Neighbours may lie beyond the
      // picture, which is fine as they are only tested: X of -1 gives 33 * 29 = 957, over 930, so
      // pixel 0 of the base row turns black.
      const bool Edge = !InTriangle(X - 1, Y) || !InTriangle(X + 1, Y) || !InTriangle(X, Y - 1) ||
                        !InTriangle(X, Y + 1);
      Picture.Set(X, Y, Edge ? Colors::Black : WarningYellow);
    }
}

} // namespace

std::vector<std::uint32_t> Pixels(TMessageBoxIcon Icon, TColor Background) {
  TPicture Picture(Background);
  switch (Icon) {
  case TMessageBoxIcon::Nothing:
    // An empty result, not a blank picture, tells the painter that there is no icon to draw.
    return {};
  case TMessageBoxIcon::Error:
    DrawDisc(Picture, ErrorRed);
    DrawCross(Picture);
    break;
  case TMessageBoxIcon::Warning:
    DrawTriangle(Picture);
    Picture.Draw(WarningSign, Colors::Black);
    break;
  case TMessageBoxIcon::Information:
    DrawDisc(Picture, InformationBlue);
    Picture.Draw(InformationSign, Colors::White);
    break;
  case TMessageBoxIcon::Question:
    DrawDisc(Picture, InformationBlue);
    Picture.Draw(QuestionSign, Colors::White);
    break;
  }
  return Picture.Take();
}

} // namespace MessageBoxIcons

// The classic look's pixels: each control in each state, drawn one pixel in from the corner of
// a small picture so that a stray pixel outside its bounds shows too.

#include "platform/emulation/ClassicLook.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A picture as letters: f the button face, s its shadow, w white (the highlight too), k black,
// . untouched.
class TLetterPicture : public TPixelTarget {
 public:
  // One string per row, all dots at first, so whatever a control leaves alone still reads as
  // untouched.
  TLetterPicture(std::int32_t Width, std::int32_t Height)
      : FRows(static_cast<std::size_t>(Height), std::string(static_cast<std::size_t>(Width), '.')) {
  }
  // Right and bottom are exclusive: {1, 1, 7, 5} fills columns 1 to 6 and rows 1 to 4.
  void FillRect(const TRect& Rect, TColor Color) override {
    for (std::int32_t Y = Rect.Top; Y < Rect.Bottom; ++Y)
      for (std::int32_t X = Rect.Left; X < Rect.Right; ++X)
        SetPixel({X, Y}, Color);
  }
  void SetPixel(TPoint At, TColor Color) override {
    // The checked at() throws for a pixel outside the picture. A negative coordinate turns into a
    // huge index and throws too, so drawing beyond the margin fails the test instead of corrupting
    // memory.
    FRows.at(static_cast<std::size_t>(At.Y)).at(static_cast<std::size_t>(At.X)) = Letter(Color);
  }
  const std::vector<std::string>& Rows() const { return FRows; }

 private:
  static char Letter(TColor Color) {
    if (Color == ClassicLook::ButtonFace)
      return 'f';
    if (Color == ClassicLook::ButtonShadow)
      return 's';
    if (Color == Colors::White)
      return 'w';
    // No expected picture contains a question mark, so a colour outside these four always shows as
    // a mismatch.
    return Color == Colors::Black ? 'k' : '?';
  }
  std::vector<std::string> FRows;
};

struct TLookCase {
  const char* What;
  // Gives controls with different parameters one signature, so that a single loop can draw them
  // all.
  std::function<void(TPixelTarget&, const TRect&)> Draw;
  std::vector<std::string> Picture; // with the untouched margin
};

TEST(ClassicLookTest, DrawsEachControlInEachState) {
  using namespace ClassicLook;
  // The pictures also fix the corners, which belong to two edges: the plain button's top right
  // pixel is shadow, not highlight. In the focus rectangle the gaps between dots stay untouched,
  // so it must not paint a background.
  const TLookCase Cases[] = {
      {"push button",
       [](TPixelTarget& Target, const TRect& Bounds) { DrawPushButton(Target, Bounds, {}); },
       {"........", ".wwwwws.", ".wffffs.", ".wffffs.", ".ssssss.", "........"}},
      {"pressed push button",
       [](TPixelTarget& Target, const TRect& Bounds) {
         // The edges swap colours against the plain button: shadow at the top and left, white at
         // the right and bottom.
         DrawPushButton(Target, Bounds, {.Pressed = true});
       },
       {"........", ".sssssw.", ".sffffw.", ".sffffw.", ".wwwwww.", "........"}},
      {"default push button",
       [](TPixelTarget& Target, const TRect& Bounds) {
         // The black frame takes one pixel on each side of the bounds. Inside it, the 8 by 6
         // button shows exactly the 6 by 4 picture of the plain one.
         DrawPushButton(Target, Bounds, {.Default = true});
       },
       {"..........", ".kkkkkkkk.", ".kwwwwwsk.", ".kwffffsk.", ".kwffffsk.", ".kssssssk.",
        ".kkkkkkkk.", ".........."}},
      {"checked check box",
       [](TPixelTarget& Target, const TRect& Box) { DrawCheckBox(Target, Box, true, {}); },
       {"...............", ".ssssssssssssw.", ".swwwwwwwwwwww.", ".swwwwwwwwwwww.",
        ".swwwwwwwwkwww.", ".swwwwwwwkkwww.", ".swwkwwwkkwwww.", ".swwkkwkkwwwww.",
        ".swwwkkkwwwwww.", ".swwwwkwwwwwww.", ".swwwwwwwwwwww.", ".swwwwwwwwwwww.",
        ".swwwwwwwwwwww.", ".wwwwwwwwwwwww.", "..............."}},
      {"pressed check box",
       [](TPixelTarget& Target, const TRect& Box) {
         // Pressing turns the inside from white to the face colour, while the sunken edge stays as
         // it is.
         DrawCheckBox(Target, Box, false, {.Pressed = true});
       },
       {"...............", ".ssssssssssssw.", ".sfffffffffffw.", ".sfffffffffffw.",
        ".sfffffffffffw.", ".sfffffffffffw.", ".sfffffffffffw.", ".sfffffffffffw.",
        ".sfffffffffffw.", ".sfffffffffffw.", ".sfffffffffffw.", ".sfffffffffffw.",
        ".sfffffffffffw.", ".wwwwwwwwwwwww.", "..............."}},
      {"focus rectangle",
       [](TPixelTarget& Target, const TRect& Rect) { DrawFocusRect(Target, Rect); },
       {"........", ".k.k.kk.", "........", ".k....k.", "........", ".k.k.kk.", "........"}},
  };
  for (const TLookCase& Case : Cases) {
    // The expected picture sets the size, so a new case needs no separate measurements. All its
    // rows must be equally long, as the width is taken from the first.
    const auto Width = static_cast<std::int32_t>(Case.Picture.front().size());
    const auto Height = static_cast<std::int32_t>(Case.Picture.size());
    TLetterPicture Picture(Width, Height);
    // Leaves the margin of one pixel: a picture 8 wide and 6 high gives bounds {1, 1, 7, 5}, a
    // control of 6 by 4.
    Case.Draw(Picture, {1, 1, Width - 1, Height - 1});
    EXPECT_EQ(Picture.Rows(), Case.Picture) << Case.What;
  }
}

// Ties the colours handed out by SystemColor to the ones Letter recognises, so that whatever is
// painted with them matches the drawn controls.
TEST(ClassicLookTest, GivesTheColoursItDrawsWith) {
  EXPECT_EQ(ClassicLook::SystemColor(TSystemColor::ButtonFace), ClassicLook::ButtonFace);
  EXPECT_EQ(ClassicLook::SystemColor(TSystemColor::ButtonShadow), ClassicLook::ButtonShadow);
  EXPECT_EQ(ClassicLook::SystemColor(TSystemColor::ButtonHighlight), Colors::White);
  EXPECT_EQ(ClassicLook::SystemColor(TSystemColor::ButtonText), Colors::Black);
}

} // namespace

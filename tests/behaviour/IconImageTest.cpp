// The ICO decoder on the program's two icons (one 32 x 32 entry of 16 colours each, with its AND
// mask), on entries of the other depths made here, and on damaged files, which it must refuse
// without reading past the bytes (the sanitizers watch that).

#include "platform/emulation/IconImage.h"
#include "mainwindow/art/Artwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

using TBytes = std::vector<std::uint8_t>;

std::uint32_t PixelAt(const TIconImage& Image, std::int32_t X, std::int32_t Y) {
  return Image.Argb.at(static_cast<std::size_t>(Y * Image.Width + X));
}

void Put32(TBytes& Bytes, std::uint32_t Value) {
  for (int Shift = 0; Shift < 32; Shift += 8)
    Bytes.push_back(static_cast<std::uint8_t>(Value >> Shift));
}

void Put16(TBytes& Bytes, std::uint32_t Value) {
  Bytes.push_back(static_cast<std::uint8_t>(Value));
  Bytes.push_back(static_cast<std::uint8_t>(Value >> 8));
}

// An ICO file of one 2 x 2 entry: `Body` is its palette, colour rows and mask, bottom row first.
TBytes OneEntryIco(std::uint32_t Bits, const TBytes& Body, std::uint32_t ColoursUsed = 0) {
  TBytes Ico;
  Put16(Ico, 0);
  Put16(Ico, 1);
  Put16(Ico, 1);
  Ico.insert(Ico.end(), {2, 2, 0, 0});
  Put16(Ico, 1);
  Put16(Ico, Bits);
  Put32(Ico, static_cast<std::uint32_t>(40 + Body.size()));
  Put32(Ico, 22);
  Put32(Ico, 40);
  Put32(Ico, 2);
  Put32(Ico, 4); // the colour rows and the mask's
  Put16(Ico, 1);
  Put16(Ico, Bits);
  for (int Field = 0; Field < 4; ++Field) // no compression, the sizes left to the reader
    Put32(Ico, 0);
  Put32(Ico, ColoursUsed);
  Put32(Ico, 0);
  Ico.insert(Ico.end(), Body.begin(), Body.end());
  return Ico;
}

// The mask of a 2 x 2 entry: the bottom-left pixel transparent.
const TBytes BottomLeftMask = {0x80, 0, 0, 0, 0, 0, 0, 0};

TBytes Joined(TBytes First, const TBytes& Second) {
  First.insert(First.end(), Second.begin(), Second.end());
  return First;
}

TEST(IconImage, ProgramIconsAreOneEntryOf32PixelsWithTheirMaskAsTransparency) {
  struct TCase {
    const char* Name;
    const TDeflated& Icon;
    std::uint32_t Button; // a pixel of the round button: blue while stopped, red while counting
  };
  for (const TCase& Case : {TCase{"main", Artwork::MainIcon, 0xFF6666A8u},
                            TCase{"form", Artwork::FormIcon, 0xFFE66666u}}) {
    SCOPED_TRACE(Case.Name);
    const std::vector<TIconImage> Images = DecodeIco(Inflate(Case.Icon));
    ASSERT_EQ(Images.size(), 1u);
    const TIconImage& Image = Images[0];
    ASSERT_EQ(Image.Width, 32);
    ASSERT_EQ(Image.Height, 32);
    EXPECT_EQ(PixelAt(Image, 0, 0), 0u); // the mask's rounded corners
    EXPECT_EQ(PixelAt(Image, 31, 31), 0u);
    EXPECT_EQ(PixelAt(Image, 3, 2), 0u);
    EXPECT_EQ(PixelAt(Image, 4, 3), 0xFF060E30u);
    EXPECT_EQ(PixelAt(Image, 0, 7) >> 24, 0xFFu);
    EXPECT_EQ(PixelAt(Image, 8, 8), 0xFF585A60u);
    EXPECT_EQ(PixelAt(Image, 3, 16), 0xFF08184Cu);
    EXPECT_EQ(PixelAt(Image, 25, 21), Case.Button);
  }
}

TEST(IconImage, SmallerSizesAverageTheEntryAndLetTransparentPixelsLendNoColour) {
  const std::vector<TIconImage> Images = DecodeIco(Inflate(Artwork::FormIcon));
  const TIconImage Small = IconAtSize(Images, 16);
  ASSERT_EQ(Small.Width, 16);
  ASSERT_EQ(Small.Height, 16);
  EXPECT_EQ(PixelAt(Small, 0, 0), 0u);
  EXPECT_EQ(PixelAt(Small, 8, 9), 0xFF284CA8u); // (16, 18) to (17, 19), all one blue
  EXPECT_EQ(PixelAt(Small, 8, 8), 0xFF040C26u); // two black pixels over two dark blue ones
  // (0, 4) to (1, 5): three pixels transparent and one opaque, whose colour it takes at a
  // quarter of its alpha.
  const TIconImage& Large = Images[0];
  ASSERT_EQ(PixelAt(Large, 1, 5) >> 24, 0xFFu);
  EXPECT_EQ(PixelAt(Small, 0, 2), 0x40000000u | (PixelAt(Large, 1, 5) & 0xFFFFFFu));
  EXPECT_EQ(IconAtSize(Images, 32).Argb, Large.Argb);
  const TIconImage Big = IconAtSize(Images, 64);
  EXPECT_EQ(PixelAt(Big, 50, 42), PixelAt(Large, 25, 21)); // each pixel repeated
  EXPECT_TRUE(IconAtSize({}, 16).Argb.empty());
}

TEST(IconImage, DecodesEveryBitmapDepth) {
  struct TCase {
    const char* What;
    std::uint32_t Bits;
    TBytes Body;
    std::uint32_t ColoursUsed;
  };
  // Each entry: bottom row red (masked), green; top row blue, white.
  const TBytes Palette = {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0};
  const TCase Cases[] = {
      {"4 bits", 4, Joined(Joined(Palette, {0x01, 0, 0, 0, 0x23, 0, 0, 0}), BottomLeftMask), 4},
      {"8 bits", 8, Joined(Joined(Palette, {0, 1, 0, 0, 2, 3, 0, 0}), BottomLeftMask), 4},
      {"24 bits", 24,
       Joined({0, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0}, BottomLeftMask),
       0},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    const std::vector<TIconImage> Images =
        DecodeIco(OneEntryIco(Case.Bits, Case.Body, Case.ColoursUsed));
    ASSERT_EQ(Images.size(), 1u);
    EXPECT_EQ(Images[0].Argb,
              (std::vector<std::uint32_t>{0xFF0000FFu, 0xFFFFFFFFu, 0u, 0xFF00FF00u}));
  }
  // 32 bits with alpha: the alpha says the transparency and the mask is not looked at.
  const TBytes Alpha = {0, 0, 0xFF, 0xFF, 0, 0xFF, 0, 0xFF, 0xFF, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0};
  EXPECT_EQ(DecodeIco(OneEntryIco(32, Joined(Alpha, BottomLeftMask)))[0].Argb,
            (std::vector<std::uint32_t>{0x800000FFu, 0x00FFFFFFu, 0xFFFF0000u, 0xFF00FF00u}));
  // 32 bits without alpha: opaque but for the mask.
  TBytes NoAlpha = Alpha;
  for (std::size_t At = 3; At < NoAlpha.size(); At += 4)
    NoAlpha[At] = 0;
  EXPECT_EQ(DecodeIco(OneEntryIco(32, Joined(NoAlpha, BottomLeftMask)))[0].Argb,
            (std::vector<std::uint32_t>{0xFF0000FFu, 0xFFFFFFFFu, 0u, 0xFF00FF00u}));
  // 1 bit: black and white.
  const TBytes Mono = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0x40, 0, 0, 0, 0x80, 0, 0, 0};
  EXPECT_EQ(DecodeIco(OneEntryIco(1, Joined(Mono, BottomLeftMask)))[0].Argb,
            (std::vector<std::uint32_t>{0xFFFFFFFFu, 0xFF000000u, 0u, 0xFFFFFFFFu}));
}

TEST(IconImage, RefusesDamagedFilesWithoutReadingPastThem) {
  const TBytes Good = Inflate(Artwork::MainIcon);
  EXPECT_TRUE(DecodeIco({}).empty());
  EXPECT_TRUE(DecodeIco(TBytes{0, 0, 2, 0, 1, 0}).empty()); // a cursor file
  for (std::size_t Length = 0; Length < Good.size(); ++Length) {
    const TBytes Cut(Good.begin(), Good.begin() + static_cast<std::ptrdiff_t>(Length));
    // Cut inside the mask the picture is opaque; cut before, there is none.
    for (const TIconImage& Image : DecodeIco(Cut))
      EXPECT_EQ(Image.Argb.size(), 32u * 32u);
  }
  TBytes Png = Good;
  const std::uint8_t Signature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::copy(std::begin(Signature), std::end(Signature), Png.begin() + 22);
  EXPECT_TRUE(DecodeIco(Png).empty());
  TBytes Huge = Good;
  Huge[22 + 4 + 2] = 0x7F; // a width of millions
  EXPECT_TRUE(DecodeIco(Huge).empty());
}

} // namespace

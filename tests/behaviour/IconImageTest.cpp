// The ICO decoder on the program's two icons (a 32 x 32 entry of 16 colours with its AND mask, and
// 32-bit entries with alpha of seven sizes), on entries of the other depths made here, the
// pictures scaled from them, and damaged files, which it must refuse without reading past the
// bytes (the sanitizers watch that).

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

TEST(IconImage, ProgramIconsHoldTheirOldEntryOf16ColoursAndOneOf32BitsAtEachSize) {
  struct TCase {
    const char* Name;
    const TDeflated& Icon;
    std::uint32_t Button; // a pixel of the round button: blue while stopped, red while counting
  };
  for (const TCase& Case : {TCase{"main", Artwork::MainIcon, 0xFF6666A8u},
                            TCase{"form", Artwork::FormIcon, 0xFFE66666u}}) {
    SCOPED_TRACE(Case.Name);
    const std::vector<TIconImage> Images = DecodeIco(Inflate(Case.Icon));
    ASSERT_EQ(Images.size(), 8u);
    // The 16 colours, their mask as transparency.
    const TIconImage& Old = Images[0];
    ASSERT_EQ(Old.Width, 32);
    ASSERT_EQ(Old.Height, 32);
    EXPECT_EQ(Old.Bits, 4u);
    EXPECT_EQ(PixelAt(Old, 0, 0), 0u); // the mask's rounded corners
    EXPECT_EQ(PixelAt(Old, 31, 31), 0u);
    EXPECT_EQ(PixelAt(Old, 3, 2), 0u);
    EXPECT_EQ(PixelAt(Old, 4, 3), 0xFF060E30u);
    EXPECT_EQ(PixelAt(Old, 0, 7) >> 24, 0xFFu);
    EXPECT_EQ(PixelAt(Old, 8, 8), 0xFF585A60u);
    EXPECT_EQ(PixelAt(Old, 3, 16), 0xFF08184Cu);
    EXPECT_EQ(PixelAt(Old, 25, 21), Case.Button);

    // The rest with their own alpha: smoothed edges, half-transparent pixels among them.
    const std::vector<TIconImage> Sizes = IconSizes(Images);
    std::vector<std::int32_t> Sides;
    for (const TIconImage& Image : Sizes) {
      SCOPED_TRACE(Image.Width);
      Sides.push_back(Image.Width);
      EXPECT_EQ(Image.Bits, 32u); // at 32 too, over the entry of 16 colours
      EXPECT_EQ(PixelAt(Image, 0, 0), 0u);
      EXPECT_EQ(PixelAt(Image, Image.Width / 2, Image.Width / 2) >> 24, 0xFFu);
      EXPECT_TRUE(std::any_of(Image.Argb.begin(), Image.Argb.end(), [](std::uint32_t Pixel) {
        return (Pixel >> 24) != 0 && (Pixel >> 24) != 0xFF;
      }));
    }
    EXPECT_EQ(Sides, (std::vector<std::int32_t>{16, 20, 24, 32, 40, 48, 64}));
    EXPECT_EQ(IconAtSize(Images, 32).Argb, Sizes[3].Argb);
  }
}

// A picture of a size the icon lacks comes from the nearest larger entry, each pixel the average
// of the area it covers.
TEST(IconImage, OtherSizesAverageTheAreaOfTheNearestLargerEntry) {
  // 3 x 3 to 2 x 2: the top-left pixel covers all of (0, 0), half of (1, 0) and of (0, 1) and a
  // quarter of (1, 1), which is transparent and lends no colour, however white.
  const TIconImage Three{
      3,
      3,
      {0xFF00005Au, 0xFF0000B4u, 0xFFFFFFFFu, 0xFF000000u, 0x00FFFFFFu, 0xFFFFFFFFu, 0, 0, 0}};
  const TIconImage Two = IconAtSize(std::span(&Three, 1), 2);
  ASSERT_EQ(Two.Argb.size(), 4u);
  // Colour (4 * 0x5A + 2 * 0xB4 + 2 * 0) / 8; alpha 8 / 9 of 255.
  EXPECT_EQ(Two.Argb[0], 0xE300005Au);
  // The bottom-left: only half of (0, 1), black, is opaque under it, 2 / 9 of its area.
  EXPECT_EQ(Two.Argb[2], ((2u * 255 + 4) / 9) << 24);

  const std::vector<TIconImage> Images = DecodeIco(Inflate(Artwork::FormIcon));
  const std::vector<TIconImage> Sizes = IconSizes(Images);
  // 22 from the 24, not from the 32 or the 64.
  EXPECT_EQ(IconAtSize(Images, 22).Argb, IconAtSize(std::span(&Sizes[2], 1), 22).Argb);
  EXPECT_NE(IconAtSize(Images, 22).Argb, IconAtSize(std::span(&Sizes[3], 1), 22).Argb);
  EXPECT_EQ(IconAtSize(Images, 48).Argb, Sizes[5].Argb);
  // Past the largest, each of its pixels repeated.
  const TIconImage Big = IconAtSize(Images, 128);
  EXPECT_EQ(PixelAt(Big, 101, 85), PixelAt(Sizes[6], 50, 42));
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
  // Every cut through the directory and the first entry, then one every 61 bytes.
  for (std::size_t Length = 0; Length < Good.size(); Length += Length < 1024 ? 1 : 61) {
    const TBytes Cut(Good.begin(), Good.begin() + static_cast<std::ptrdiff_t>(Length));
    // Cut inside the mask the picture is opaque; cut before, there is none.
    for (const TIconImage& Image : DecodeIco(Cut))
      EXPECT_EQ(Image.Argb.size(), static_cast<std::size_t>(Image.Width * Image.Height));
  }
  // The first entry made another PNG or millions of pixels wide: the others are read still.
  const std::size_t First = Good[18] | std::size_t{Good[19]} << 8;
  TBytes Png = Good;
  const std::uint8_t Signature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::copy(std::begin(Signature), std::end(Signature), Png.begin() + First);
  TBytes Huge = Good;
  Huge[First + 4 + 2] = 0x7F;
  for (const TBytes& Damaged : {Png, Huge}) {
    const std::vector<TIconImage> Images = DecodeIco(Damaged);
    EXPECT_EQ(Images.size(), 7u);
    EXPECT_TRUE(std::all_of(Images.begin(), Images.end(),
                            [](const TIconImage& Image) { return Image.Bits == 32; }));
  }
}

} // namespace

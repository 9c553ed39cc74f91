// Text measured and drawn through Xft on an X server of the test's own: black on white in a
// pixmap, read back and searched for ink.

#include "OwnXServer.h"

#include "platform/linux/XftText.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Failures print sizes as numbers; inline, as another test may print points too.
inline void PrintTo(const TPoint& Point, std::ostream* Out) {
  *Out << "(" << Point.X << ", " << Point.Y << ")";
}

namespace {

// InkIn and IsInk don't clip, so each area a test searches must lie within 200 by 80.
constexpr int PictureWidth = 200;
constexpr int PictureHeight = 80;

// Where a picture is not white.
struct TInk {
  // While this is false, Box holds no position. Equality compares both fields, so two blank areas
  // are equal.
  bool Any = false;
  TRect Box; // the smallest rectangle round the ink
  friend bool operator==(const TInk&, const TInk&) = default;
};

// Pixels are stored row by row from the top, as Draw fills them. Equality is exact for each pixel,
// so a single differing shade of grey makes two pictures unequal.
class TPicture {
 public:
  std::vector<std::uint32_t> Pixels;
  // Everything but pure white counts, so the pale edges of smoothed glyphs are ink too. X=5, Y=2
  // reads index 2 * 200 + 5 = 405; neither coordinate is checked.
  bool IsInk(int X, int Y) const {
    return Pixels[static_cast<std::size_t>(Y * PictureWidth + X)] != 0xFFFFFF;
  }
  // Right and Bottom are exclusive, in Area and in the resulting box, and the box is in picture
  // coordinates, not relative to Area. Dots at (3, 4) and (5, 9) give Left 3, Top 4, Right 6,
  // Bottom 10.
  TInk InkIn(const TRect& Area) const {
    TInk Ink;
    for (int Y = Area.Top; Y < Area.Bottom; ++Y)
      for (int X = Area.Left; X < Area.Right; ++X)
        if (IsInk(X, Y)) {
          const TRect Dot = TRect::FromSize(X, Y, 1, 1);
          // The first dot replaces the default rectangle, which would otherwise take part in the
          // union.
          Ink.Box = Ink.Any ? Ink.Box.Union(Dot) : Dot;
          Ink.Any = true;
        }
    return Ink;
  }
  TInk Ink() const { return InkIn({0, 0, PictureWidth, PictureHeight}); }
  bool RowHasInk(int Y) const { return InkIn({0, Y, PictureWidth, Y + 1}).Any; }
  friend bool operator==(const TPicture&, const TPicture&) = default;
};

TFontSpec Face(const char* Name, std::int32_t Height = 20) {
  TFontSpec Wanted;
  Wanted.Name = Name;
  Wanted.Height = Height;
  return Wanted;
}

// With this layout ampersands are ordinary text; Accelerated makes them a prefix.
constexpr TTextLayout Plain{};
constexpr TTextLayout Accelerated{THorzAlign::Left, TVertAlign::Top, TTextWrap::SingleLine,
                                  TPrefix::Accelerator};

class XftTextTest : public TOnOwnXServer<> {
 protected:
  void SetUp() override {
    TOnOwnXServer::SetUp();
    // Text then stays null, and Measure and Draw use it unchecked, so no test body may run in that
    // state.
    if (!Ready())
      return;
    Text = std::make_unique<TXftText>(Connection(), DefaultScreen(Connection()));
  }
  void TearDown() override { Text.reset(); }

  TPoint Measure(std::string_view Words, const TFontSpec& Wanted, const TTextLayout& Layout = Plain,
                 std::int32_t WrapWidth = PictureWidth) {
    return Text->Measure(Words, Wanted, Layout, WrapWidth);
  }

  // The text drawn black inside `Bounds` of a white picture.
  TPicture Draw(std::string_view Words, const TFontSpec& Wanted, const TTextLayout& Layout = Plain,
                const TRect& Bounds = {0, 0, PictureWidth, PictureHeight}) {
    const int ScreenNumber = DefaultScreen(Connection());
    // A pixmap needs no mapping or exposure before it can be read back. Its depth has to match the
    // default visual that the XftDraw is made with.
    const Pixmap Target = XCreatePixmap(
        Connection(), RootWindow(Connection(), ScreenNumber), PictureWidth, PictureHeight,
        static_cast<unsigned>(DefaultDepth(Connection(), ScreenNumber)));
    XftDraw* Drawing =
        XftDrawCreate(Connection(), Target, DefaultVisual(Connection(), ScreenNumber),
                      DefaultColormap(Connection(), ScreenNumber));
    // Both forms of the colour are filled in by hand: Xft uses the 16-bit channels when it draws
    // through XRender and the pixel when it falls back to core requests. Nothing is allocated, so
    // nothing has to be freed.
    XftColor White{};
    White.pixel = WhitePixel(Connection(), ScreenNumber);
    White.color = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    // A new pixmap has undefined contents; without this fill, leftovers would count as ink.
    XftDrawRect(Drawing, &White, 0, 0, PictureWidth, PictureHeight);
    const GC Core = XCreateGC(Connection(), Target, 0, nullptr);
    Text->Draw({Drawing, Core, BlackPixel(Connection(), ScreenNumber)}, Bounds, Words, Wanted,
               Layout);
    XFreeGC(Connection(), Core);
    // The server handles one connection's requests in order, so the text is in the pixmap before
    // it is read, with no XSync.
    XImage* Image =
        XGetImage(Connection(), Target, 0, 0, PictureWidth, PictureHeight, AllPlanes, ZPixmap);
    TPicture Picture;
    for (int Y = 0; Y < PictureHeight; ++Y)
      for (int X = 0; X < PictureWidth; ++X)
        Picture.Pixels.push_back(static_cast<std::uint32_t>(XGetPixel(Image, X, Y)) & 0xFFFFFF);
    XDestroyImage(Image);
    // The XftDraw refers to the pixmap, so it goes first.
    XftDrawDestroy(Drawing);
    XFreePixmap(Connection(), Target);
    return Picture;
  }

  std::unique_ptr<TXftText> Text;
};

TEST_F(XftTextTest, TakesTheFirstFaceThatIsThereAndDejaVuSansLast) {
  const char* Words = "Quiletta 12:34";
  TFontSpec Missing = Face("No Such Face");
  EXPECT_EQ(Measure(Words, Missing), Measure(Words, Face("DejaVu Sans")));
  EXPECT_EQ(Draw(Words, Missing), Draw(Words, Face("DejaVu Sans")));

  // Both later names exist, so a match with Liberation Sans also shows that the search stops at
  // the first one found.
  Missing.Substitutes = {"Nor This One", "Liberation Sans", "DejaVu Sans"};
  EXPECT_EQ(Draw(Words, Missing), Draw(Words, Face("Liberation Sans")))
      << "a face that fontconfig only stands in for is passed over";
  // The two faces must differ in size, or the comparisons above could not tell them apart.
  EXPECT_NE(Measure(Words, Face("Liberation Sans")), Measure(Words, Face("DejaVu Sans")));
}

TEST_F(XftTextTest, MeasuresBoldWiderAndLinesByTheFont) {
  TFontSpec Bold = Face("DejaVu Sans", 16);
  Bold.Weight = TFontWeight::Bold;
  const TPoint Regular = Measure("Apagar el equipo", Face("DejaVu Sans", 16));
  EXPECT_GT(Measure("Apagar el equipo", Bold).X, Regular.X);
  EXPECT_GE(Regular.Y, 16) << "a line holds the em and more";
  // The line height may be 16 to 24 pixels for a 16 pixel font.
  EXPECT_LE(Regular.Y, 16 * 3 / 2);
  // Empty text has no width but still takes one line's height.
  EXPECT_EQ(Measure("", Face("DejaVu Sans", 16)), (TPoint{0, Regular.Y}));
}

TEST_F(XftTextTest, WrapsIntoLinesOneLineHighEach) {
  const TFontSpec Wanted = Face("DejaVu Sans", 14);
  const std::int32_t LineHeight = Measure("x", Wanted).Y;
  const TTextLayout Wrapped{THorzAlign::Left, TVertAlign::Top, TTextWrap::WordWrap};
  // Exactly wide enough for the wider expected line, so both lines fit but the whole text does
  // not.
  const std::int32_t Widest = std::max(Measure("uno dos", Wanted).X, Measure("Opción", Wanted).X);
  const TPoint Size = Measure("uno dos Opción", Wanted, Wrapped, Widest);
  EXPECT_EQ(Size, (TPoint{Widest, 2 * LineHeight})) << "uno dos / Opción";

  const TPicture Picture =
      Draw("uno dos Opción", Wanted, Wrapped, TRect::FromSize(0, 0, Widest, PictureHeight));
  // Ink in each line's band, and below the last none.
  EXPECT_TRUE(Picture.InkIn({0, 0, PictureWidth, LineHeight}).Any);
  EXPECT_TRUE(Picture.InkIn({0, LineHeight, PictureWidth, 2 * LineHeight}).Any);
  EXPECT_FALSE(Picture.InkIn({0, 2 * LineHeight, PictureWidth, PictureHeight}).Any);
  EXPECT_LE(Picture.Ink().Box.Right, Widest);
}

TEST_F(XftTextTest, PlacesInkWhereTheLayoutSays) {
  const TFontSpec Wanted = Face("DejaVu Sans", 14);
  // Spans 20 to 180 across and 10 to 70 down, so its centre is (100, 40), away from the picture's
  // own edges.
  const TRect Bounds = TRect::FromSize(20, 10, 160, 60);
  const auto InkOf = [&](THorzAlign Horz, TVertAlign Vert) {
    return Draw("No", Wanted, {Horz, Vert, TTextWrap::SingleLine}, Bounds).Ink();
  };
  const TInk TopLeft = InkOf(THorzAlign::Left, TVertAlign::Top);
  ASSERT_TRUE(TopLeft.Any);
  EXPECT_LE(TopLeft.Box.Left, Bounds.Left + 3);
  // The slack is larger vertically because the line, not the ink, is aligned, and a line has room
  // above its capitals.
  EXPECT_LE(TopLeft.Box.Top, Bounds.Top + 6);

  const TInk Centred = InkOf(THorzAlign::Center, TVertAlign::Center);
  EXPECT_NEAR((Centred.Box.Left + Centred.Box.Right) / 2, 100, 3);
  EXPECT_NEAR((Centred.Box.Top + Centred.Box.Bottom) / 2, 40, 4);

  const TInk BottomRight = InkOf(THorzAlign::Right, TVertAlign::Bottom);
  EXPECT_GE(BottomRight.Box.Right, Bounds.Right - 3);
  EXPECT_LE(BottomRight.Box.Right, Bounds.Right);
  EXPECT_GE(BottomRight.Box.Bottom, Bounds.Bottom - 6);
  EXPECT_LE(BottomRight.Box.Bottom, Bounds.Bottom);
}

TEST_F(XftTextTest, UnderlinesTheAcceleratorAndUnderlineFonts) {
  const TFontSpec Wanted = Face("DejaVu Sans", 16);
  const TPicture Word = Draw("Salir", Wanted, Accelerated);
  const TPicture Marked = Draw("&Salir", Wanted, Accelerated);
  // Bottom is exclusive, so this is the first row below the letters, where the search for the
  // underline starts.
  const std::int32_t Baseline = Word.Ink().Box.Bottom; // "Salir" has no descender
  // The underline is the only ink below the word, and no wider than the "S".
  const TInk UnderWord = Marked.InkIn({0, Baseline, PictureWidth, PictureHeight});
  ASSERT_TRUE(UnderWord.Any) << "the S is underlined";
  EXPECT_LE(UnderWord.Box.Right, Measure("S", Wanted).X + 1);
  EXPECT_LE(UnderWord.Box.Height(), 3);
  // This compares the boxes round the ink, not the single pixels.
  EXPECT_EQ(Marked.InkIn({0, 0, PictureWidth, Baseline}),
            Word.InkIn({0, 0, PictureWidth, Baseline}))
      << "above it, the same word";

  TFontSpec Underlined = Wanted;
  Underlined.Underline = true;
  // The plain layout marks no accelerator, so the line can come only from the font's Underline.
  const TInk Line = Draw("Salir", Underlined).InkIn({0, Baseline, PictureWidth, PictureHeight});
  ASSERT_TRUE(Line.Any);
  EXPECT_GE(Line.Box.Width(), Measure("Salir", Wanted).X - 1) << "under the whole word";
}

TEST_F(XftTextTest, DrawsADoubledAmpersandAsOne) {
  const TFontSpec Wanted = Face("DejaVu Sans", 16);
  EXPECT_EQ(Draw("A&&B", Wanted, Accelerated), Draw("A&B", Wanted));
  EXPECT_EQ(Measure("A&&B", Wanted, Accelerated), Measure("A&B", Wanted));
  EXPECT_NE(Draw("A&&B", Wanted), Draw("A&B", Wanted)) << "without the prefix both are drawn";
}

// fontconfig without a font, as with an empty configuration: the core font draws the digits
// and the texts, at the height asked, and one line says so however many faces are asked for.
TEST_F(XftTextTest, DrawsInTheCoreFontWhereFontconfigHasNone) {
  // Takes a reference to the current configuration, so that it outlives its replacement and can be
  // put back below.
  FcConfig* Before = FcConfigReference(nullptr);
  FcConfig* Empty = FcConfigCreate();
  ASSERT_TRUE(FcConfigSetCurrent(Empty));
  FcConfigDestroy(Empty); // the current configuration holds it
  // The object from SetUp was made under the earlier configuration.
  Text = std::make_unique<TXftText>(Connection(), DefaultScreen(Connection()));

  testing::internal::CaptureStderr();
  const TPoint Small = Measure("12:34", Face("DejaVu Sans", 13));
  const TPoint Large = Measure("12:34", Face("DejaVu Sans", 40));
  const TPicture Digits = Draw("12:34", Face("DejaVu Sans", 40));
  TFontSpec Bold = Face("Tahoma", 16);
  Bold.Weight = TFontWeight::Bold;
  const TPicture Word = Draw("Salir", Bold, Accelerated);
  const TPicture Marked = Draw("&Salir", Bold, Accelerated);
  const std::string Said = testing::internal::GetCapturedStderr();
  // Restored before the checks, since a failing ASSERT returns at once and would leave later tests
  // in this process without fonts.
  FcConfigSetCurrent(Before);
  FcConfigDestroy(Before);

  // Five calls with two face names must yield this line exactly once.
  EXPECT_EQ(Said,
            "quiletta: fontconfig has no font: the texts are drawn in the X server's core font "
            "\"fixed\"\n");
  ASSERT_TRUE(Digits.Ink().Any) << "the digits show";
  EXPECT_LE(Digits.Ink().Box.Right, Large.X);
  // The heights asked are 40 and 13, about three to one; more than double is enough, as core fonts
  // may not come in the exact size.
  EXPECT_GT(Large.Y, 2 * Small.Y) << "the height asked is kept, near enough";
  ASSERT_TRUE(Word.Ink().Any);
  const std::int32_t Baseline = Word.Ink().Box.Bottom;
  EXPECT_TRUE(Marked.InkIn({0, Baseline, PictureWidth, PictureHeight}).Any)
      << "the accelerator is underlined";
}

} // namespace

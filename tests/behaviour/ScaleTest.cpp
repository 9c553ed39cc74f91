// The program on monitors of 100 %, 150 % and 200 %: the same window in 96-DPI units, shown at
// the monitor's resolution. The skin and its button strips carry 2× artwork, which the window
// shows at 200 % and scales down from at 150 %.

#include "ProgramFixture.h"
#include "app/Quiletta.h"
#include "dialogs/AboutBox.h"
#include "platform/WindowsValues.h"
#include "platform/scale/DpiScale.h"
#include "platform/scale/PictureScaler.h"
#include "toolkit/ButtonGlyphs.h"
#include "toolkit/Exception.h"
#include "toolkit/ImageList.h"

#include <algorithm>
#include <cstring>

namespace {

TEST(DpiScaleTest, ScalesEdgesAndFindsTheUnitUnderEachDevicePixel) {
  struct TCase {
    std::int32_t Dpi;
    TRect Window;     // 268 × 161 from the origin
    TRect Zone;       // the hours' up arrow
    std::int32_t Ten; // a length of 10 read back from device pixels
  };
  for (const TCase& Case : {TCase{96, {0, 0, 268, 161}, {70, 119, 91, 126}, 10},
                            TCase{144, {0, 0, 402, 242}, {105, 179, 137, 189}, 7},
                            TCase{192, {0, 0, 536, 322}, {140, 238, 182, 252}, 5}}) {
    const TDpiScale Scale(Case.Dpi);
    EXPECT_EQ(Scale.ToDevice(TRect{0, 0, 268, 161}), Case.Window) << Case.Dpi;
    EXPECT_EQ(Scale.ToDevice(TRect::FromSize(70, 119, 21, 7)), Case.Zone) << Case.Dpi;
    EXPECT_EQ(Scale.ToUnits(10), Case.Ten) << Case.Dpi;
    // Every device pixel lies in the unit whose scaled edges hold it, negative ones too.
    for (std::int32_t Unit = -20; Unit < 20; ++Unit)
      for (std::int32_t Device = Scale.ToDevice(Unit); Device < Scale.ToDevice(Unit + 1); ++Device)
        EXPECT_EQ(Scale.UnitOf(Device), Unit) << Case.Dpi << " at " << Device;
    for (std::int32_t Units : {-7, 0, 1, 161, 268, 32767})
      EXPECT_EQ(Scale.ToUnits(Scale.ToDevice(Units)), Units) << Case.Dpi;
  }
  EXPECT_EQ(TDpiScale(72), TDpiScale(96)); // never below 100 %
}

TEST(PictureScalerTest, DrawsTheCopyThatFitsAndMakesOthersOnceFromTheNearestLarger) {
  // A 2 × 1 picture, black and white, whose 2× copy is its own (grey), so each use shows.
  const std::uint32_t Single[] = {0x000000, 0xFFFFFF};
  std::uint32_t Double[8];
  std::fill(std::begin(Double), std::end(Double), 0x808080u);
  struct TReady : TDoubleSource {
    const std::uint32_t* Pixels;
    explicit TReady(const std::uint32_t* Made) : Pixels(Made) {}
    const std::uint32_t* DoublePixels() const override { return Pixels; }
  } const Ready(Double);
  TPictureScaler Scaler;
  const TPixelsView Both{2, 1, Single, &Ready};
  EXPECT_EQ(Scaler.At(Both, {2, 1}).Data, Single);
  EXPECT_EQ(Scaler.At(Both, {4, 2}).Data, Double);
  EXPECT_EQ(Scaler.CopiesMade(), 0u);

  const TPixelsView AtThree = Scaler.At(Both, {3, 2}); // 150 %: from the 2× copy
  EXPECT_EQ(std::vector(AtThree.Data, AtThree.Data + 6), std::vector<std::uint32_t>(6, 0x808080));
  const TPixelsView AtSix = Scaler.At(Both, {6, 3}); // 300 %: from the 2× copy too
  EXPECT_EQ(AtSix.Data[0], 0x808080u);
  EXPECT_EQ(Scaler.CopiesMade(), 2u);
  Scaler.At(Both, {3, 2});
  EXPECT_EQ(Scaler.CopiesMade(), 2u); // made once

  // Without a 2× copy, from the 1× one, area-averaged: the middle column is half of each.
  const TPixelsView Alone{2, 1, Single};
  const TPixelsView Made = Scaler.At(Alone, {3, 2});
  EXPECT_EQ(std::vector(Made.Data, Made.Data + 3),
            (std::vector<std::uint32_t>{0x000000, 0x808080, 0xFFFFFF}));
  // The same memory drawn anew is a new picture.
  std::uint32_t Changing[] = {0x000000, 0xFFFFFF};
  Scaler.At({2, 1, Changing}, {3, 1});
  Changing[0] = 0xFFFFFF;
  EXPECT_EQ(Scaler.At({2, 1, Changing}, {3, 1}).Data[1], 0xFFFFFFu);
}

// Two images of 1 × 1 pixel, and at 2× of 2 × 2 with the left column of the second transparent.
TEST(ImageListTest, CopiesOutTheDoubleImagesOverWhatTheTargetShowed) {
  constexpr TColor Grey{10, 10, 10}, Red{255, 0, 0}, Blue{0, 0, 255}, Green{0, 255, 0};
  TImageList List;
  TBitmap Images(2, 1);
  Images.SetPixel(1, 0, Grey);
  List.SetImages(1, 1, Images, TBitmap(2, 1));
  TBitmap Double(4, 2), DoubleMask(4, 2);
  for (std::int32_t Y = 0; Y < 2; ++Y) {
    Double.SetPixel(3, Y, Red);
    DoubleMask.SetPixel(2, Y, Colors::White);
  }
  List.SetDoubleImages(Double, DoubleMask);
  auto DoubleOf = [](const TBitmap& Bitmap) {
    const TPixelsView View = Bitmap.View();
    return !View.HasDouble() ? std::vector<std::uint32_t>{}
                             : std::vector(View.DoublePixels(), View.DoublePixels() + 4);
  };
  const std::uint32_t R = PackPixel(Red), B = PackPixel(Blue), G = PackPixel(Green);

  TBitmap Target(1, 1); // without a 2× copy: its pixel, doubled, shows through
  Target.SetPixel(0, 0, Blue);
  List.GetBitmap(1, Target);
  EXPECT_EQ(Target.Pixel(0, 0), Grey);
  EXPECT_EQ(DoubleOf(Target), (std::vector<std::uint32_t>{B, R, B, R}));
  List.GetBitmap(1, Target); // with one: its 2× pixels show through, not its 1× ones doubled
  EXPECT_EQ(DoubleOf(Target), (std::vector<std::uint32_t>{B, R, B, R}));
  List.SetBkColor(Green);
  List.GetBitmap(1, Target);
  EXPECT_EQ(DoubleOf(Target), (std::vector<std::uint32_t>{G, R, G, R}));
  EXPECT_THROW(List.SetDoubleImages(Images, TBitmap(2, 1)), Exception);
}

// A screen of 1920 × 1080 with a task bar of 40 pixels, at the test's dots per inch.
class ScaleTest : public ProgramTest, public ::testing::WithParamInterface<std::int32_t> {
 protected:
  void SetUp() override {
    Windows().SetScreen(TRect::FromSize(0, 0, 1920, 1080), TRect::FromSize(0, 0, 1920, 1040));
    Windows().SetDpi(GetParam());
  }
  TDpiScale Scale() const { return TDpiScale(GetParam()); }
  // The device pixel at the top-left of a control's unit `Local`.
  TPoint DevicePointOf(const TControl& Control, TPoint Local) {
    const TRect& Bounds = Control.BoundsRect();
    const TPoint Origin = Windows().Window(Control.Parent().Handle()).ClientOrigin();
    const TPoint In = Scale().ToDevice(TPoint{Bounds.Left + Local.X, Bounds.Top + Local.Y});
    return {Origin.X + In.X, Origin.Y + In.Y};
  }
  const TSimWindow& MainWindow() { return Windows().Window(FTimer->Handle()); }
};

// Centred in the work area in units, and as large as Windows would stretch it.
TEST_P(ScaleTest, TheMainWindowKeepsItsUnitsAndTakesItsScaledSize) {
  struct TExpected {
    TRect Units;  // Left, Top and the size the program sees
    TRect Device; // the window on the screen
  };
  const TExpected Expected =
      GetParam() == 96
          ? TExpected{TRect::FromSize(826, 439, 268, 161), TRect::FromSize(826, 439, 268, 161)}
      : GetParam() == 144
          ? TExpected{TRect::FromSize(506, 266, 268, 161), TRect::FromSize(759, 399, 402, 242)}
          : TExpected{TRect::FromSize(346, 179, 268, 161), TRect::FromSize(692, 358, 536, 322)};
  Start();
  EXPECT_EQ(FTimer->BoundsRect(), Expected.Units);
  EXPECT_EQ(MainWindow().Options.Bounds, Expected.Device);
}

TEST_P(ScaleTest, ZonesAreHitAtTheirScaledEdges) {
  Start();
  // One device pixel left of the hours' up arrow is the skin; its first pixel is the arrow.
  const TPoint Edge = DevicePointOf(*FTimer->lbHourUp, {0, 0});
  Windows().Click({Edge.X - 1, Edge.Y});
  Application->ProcessMessages();
  EXPECT_EQ(Shown(), "00:01:00");
  Windows().Click(Edge);
  Application->ProcessMessages();
  EXPECT_EQ(Shown(), "01:01:00");
  // The last device pixel of the arrow still is, and the down arrow begins under it.
  const TPoint Last = DevicePointOf(*FTimer->lbHourUp, {21, 7});
  Windows().Click({Last.X - 1, Last.Y - 1});
  Application->ProcessMessages();
  EXPECT_EQ(Shown(), "02:01:00");
  Windows().Click(DevicePointOf(*FTimer->lbHourDown, {0, 0}));
  Application->ProcessMessages();
  EXPECT_EQ(Shown(), "01:01:00");
}

// The rounded outline rasterised at the scale: its last column is the skin's scaled edge, and
// at 200 % its corner steps by single pixels, which a doubled 100 % mask never does.
TEST_P(ScaleTest, TheShapeIsTheOutlineRasterisedAtTheScale) {
  Start();
  const TSimWindow& Window = MainWindow();
  const TPoint Origin{Window.Options.Bounds.Left, Window.Options.Bounds.Top};
  auto Covers = [&](std::int32_t X, std::int32_t Y) {
    return Window.Covers({Origin.X + X, Origin.Y + Y});
  };
  const std::int32_t Right = Scale().ToDevice(267), Bottom = Scale().ToDevice(160);
  const std::int32_t Middle = Bottom / 2;
  EXPECT_TRUE(Covers(Right - 1, Middle));
  EXPECT_FALSE(Covers(Right, Middle));
  EXPECT_TRUE(Covers(Right / 2, Bottom - 1));
  EXPECT_FALSE(Covers(Right / 2, Bottom));
  EXPECT_FALSE(Covers(0, 0));
  bool OddStep = false;
  for (std::int32_t Y = 0; Y < Middle; ++Y) {
    std::int32_t First = 0;
    while (First < Right && !Covers(First, Y))
      ++First;
    OddStep = OddStep || First % 2 == 1;
  }
  EXPECT_TRUE(OddStep);
}

// The digits are texts drawn by the font at the scaled height, in the scaled rectangle.
TEST_P(ScaleTest, TextsAreDrawnByTheFontAtTheScaledHeight) {
  Start();
  Application->ProcessMessages();
  const TRect Hours = FTimer->lbHour->BoundsRect();
  const TRect Seconds = FTimer->lbSec->BoundsRect();
  std::map<std::int32_t, TRect> Runs; // by font height
  for (const TSimTextRun& Run : MainWindow().Texts)
    Runs[Run.Font.Height] = Run.Bounds;
  EXPECT_EQ(Runs.at(Scale().ToDevice(32)), Scale().ToDevice(Hours));
  EXPECT_EQ(Runs.at(Scale().ToDevice(16)), Scale().ToDevice(Seconds));
  EXPECT_EQ(
      Windows().TextAt(FTimer->Handle(), Scale().ToDevice(TPoint{Hours.Left + 1, Hours.Top + 1})),
      "00");
}

// The skin and the on/off button's image over it fill the scaled window pixel for pixel, but
// for the digits drawn over them: their 1× copies at 100 %, their 2× artwork at 200 %, and that
// averaged down to each one's own scaled rectangle at 150 %.
TEST_P(ScaleTest, PicturesShowTheirArtworkOfTheScale) {
  Start();
  Application->ProcessMessages();
  const TSimWindow& Window = MainWindow();
  const TRect Shown = Scale().ToDevice(FTimer->Image1->BoundsRect());
  std::vector<std::uint32_t> Expected(static_cast<std::size_t>(Shown.Width()) *
                                      static_cast<std::size_t>(Shown.Height()));
  for (TImage* Image : {FTimer->Image1, FTimer->Image2}) {
    const TBitmap& Picture = Image->Picture();
    ASSERT_TRUE(Picture.HasDouble());
    const TPixelsView Pixels = Picture.View();
    const TRect Rect = Scale().ToDevice(TRect::FromSize(
        Image->BoundsRect().Left, Image->BoundsRect().Top, Pixels.Width, Pixels.Height));
    TPictureScaler Scaler;
    const std::uint32_t* Source = GetParam() == 96 ? Pixels.Data
                                  : GetParam() == 192
                                      ? Pixels.DoublePixels()
                                      : Scaler.At(Pixels, {Rect.Width(), Rect.Height()}).Data;
    const TRect Drawn = Rect.Intersection(Scale().ToDevice(Image->BoundsRect()));
    for (std::int32_t Y = Drawn.Top; Y < Drawn.Bottom; ++Y)
      for (std::int32_t X = Drawn.Left; X < Drawn.Right; ++X)
        Expected[static_cast<std::size_t>(Y * Shown.Width() + X)] =
            Source[(Y - Rect.Top) * Rect.Width() + X - Rect.Left];
  }
  const TLabel* Digits[] = {FTimer->lbHour, FTimer->lbMin, FTimer->lbSec};
  std::int32_t Wrong = 0;
  for (std::int32_t Y = 0; Y < Shown.Bottom; ++Y)
    for (std::int32_t X = 0; X < Shown.Right; ++X) {
      if (std::any_of(std::begin(Digits), std::end(Digits), [&](const TLabel* Label) {
            return Scale().ToDevice(Label->BoundsRect()).Contains({X, Y});
          }))
        continue;
      const TColor Want = UnpackPixel(Expected[static_cast<std::size_t>(Y * Shown.Width() + X)]);
      if (Window.PixelAt({X, Y}) != Want && Wrong++ < 3)
        ADD_FAILURE() << "at " << X << "," << Y;
    }
  EXPECT_EQ(Wrong, 0);
  // The skin's last column, and the window's black one beyond it.
  const std::int32_t Edge = Scale().ToDevice(267), Row = Scale().ToDevice(80);
  EXPECT_NE(Window.PixelAt({Edge - 1, Row}), Colors::Black);
  EXPECT_EQ(Window.PixelAt({Edge, Row}), Colors::Black);
}

// A picture with a 2× copy: the 1× copy at 100 %, the 2× copy at 200 % and made from it at
// 150 %; one without shows its 1× copy stretched. (The 2× copy made here is grey, unlike its
// black and white 1× copy, so each use shows.)
TEST_P(ScaleTest, APictureShowsTheCopyOfItsScale) {
  Start();
  TBitmap& Picture = FTimer->Image2->Picture();
  Picture.SetSize(2, 1);
  Picture.SetPixel(1, 0, Colors::White);
  Picture.SetDouble(std::vector<std::uint32_t>(8, 0x808080));
  FTimer->Image2->Invalidate();
  Application->ProcessMessages();
  const TSimWindow& Window = MainWindow();
  const TPoint At = Scale().ToDevice(TPoint{189, 83});
  const TColor Grey{128, 128, 128};
  EXPECT_EQ(Window.PixelAt(At), GetParam() == 96 ? Colors::Black : Grey);
  EXPECT_EQ(Window.PixelAt({Scale().ToDevice(190), At.Y}), GetParam() == 96 ? Colors::White : Grey);

  Picture.SetPixel(0, 0, Colors::White); // the 2× copy no longer matches, and goes
  EXPECT_FALSE(Picture.HasDouble());
  FTimer->Image2->Invalidate();
  Application->ProcessMessages();
  EXPECT_EQ(Window.PixelAt(At), Colors::White);
  EXPECT_THROW(Picture.SetDouble({1, 2, 3}), Exception);
}

// The about box at its designed place and size, in units, and scaled on the screen.
TEST_P(ScaleTest, DialogsKeepTheirDesignedPlaceAndSize) {
  Start();
  const TSimWindow& Window = Windows().Window(frmAbout->Handle());
  EXPECT_EQ(Window.ClientRect(), Scale().ToDevice(TRect::FromSize(0, 0, 384, 183)));
  EXPECT_EQ(Window.Options.Bounds.Left, Scale().ToDevice(234));
  EXPECT_EQ(Window.Options.Bounds.Top, Scale().ToDevice(187));
  EXPECT_EQ(frmAbout->Left(), 234);
  EXPECT_EQ(frmAbout->Top(), 187);
}

// The 2× artwork is inflated only when a window at a scale draws it: at 100 % never, not even for
// a hover's picture.
TEST_P(ScaleTest, TheDoubleArtworkIsMadeOnlyWhereItIsDrawn) {
  Start();
  Windows().MovePointer(DevicePointOf(*FTimer->lbOnOff, {30, 30})); // the round button's hover
  Application->ProcessMessages();
  const bool Scaled = GetParam() != 96;
  for (const TBitmap* Picture : {&FTimer->Image1->Picture(), &FTimer->Image2->Picture()}) {
    ASSERT_TRUE(Picture->HasDouble());
    EXPECT_EQ(Picture->Double()->Made(), Scaled);
  }
}

// The OK button's check mark is drawn from its copy of the scale: at 200 % its own drawing at
// that size, not the 1× one enlarged; at 100 % as it was. Found by the place of its first green
// pixel, then compared where its mask shows it.
TEST_P(ScaleTest, TheButtonsGlyphIsDrawnAtItsScale) {
  if (GetParam() == 144)
    GTEST_SKIP() << "averaged from the 2x copy, as every picture at 150 %";
  Start();
  const TPixelsView Check = CheckGlyph().Picture.View();
  const TPixelsView Mask = CheckGlyph().Mask.View();
  const bool Double = GetParam() == 192;
  const std::int32_t Width = Double ? 2 * Check.Width : Check.Width;
  const std::int32_t Height = Double ? 2 * Check.Height : Check.Height;
  const auto Pixel = [&](const TPixelsView& View, std::int32_t X, std::int32_t Y) {
    return (Double ? View.DoublePixels() : View.Data)[static_cast<std::size_t>(Y * Width + X)];
  };
  const auto Shown = [&](std::int32_t X, std::int32_t Y) {
    return Pixel(Mask, X, Y) != PackPixel(Colors::White);
  };
  // The first pixel of the drawing, row by row.
  TPoint First{-1, -1};
  for (std::int32_t Y = 0; Y < Height && First.Y < 0; ++Y)
    for (std::int32_t X = 0; X < Width && First.Y < 0; ++X)
      if (Shown(X, Y))
        First = {X, Y};
  WhenWaiting({[&] {
    const TSimWindow& Window = Windows().Window(frmAbout->Handle());
    const TRect Button = Scale().ToDevice(frmAbout->BitBtn1->BoundsRect());
    const TColor FirstColour = UnpackPixel(Pixel(Check, First.X, First.Y));
    TPoint Found{-1, -1};
    for (std::int32_t Y = Button.Top; Y < Button.Bottom && Found.Y < 0; ++Y)
      for (std::int32_t X = Button.Left; X < Button.Right && Found.Y < 0; ++X)
        if (Window.PixelAt({X, Y}) == FirstColour)
          Found = {X - First.X, Y - First.Y};
    ASSERT_GE(Found.Y, 0) << "no pixel of the glyph on the button";
    std::int32_t Wrong = 0;
    for (std::int32_t Y = 0; Y < Height; ++Y)
      for (std::int32_t X = 0; X < Width; ++X)
        Wrong += Shown(X, Y) &&
                 Window.PixelAt({Found.X + X, Found.Y + Y}) != UnpackPixel(Pixel(Check, X, Y));
    EXPECT_EQ(Wrong, 0);
    Windows().PressKey(TKey::Enter);
  }});
  Windows().Click(DevicePointOf(*FTimer->lbAbout, {4, 4}));
  Application->ProcessMessages();
}

// A drag moves the window by the pointer's way in units, and the place saved is the one the
// program sees.
TEST_P(ScaleTest, TheDraggedPlaceIsSavedInUnits) {
  Sim.RegistrySim().Create();
  Start();
  FTimer->FClosePrompt = false;
  const TRect Before = FTimer->BoundsRect();
  const TPoint Grab = DevicePointOf(*FTimer->Image1, {100, 22});
  Windows().MovePointer(Grab);
  Windows().PressButton(TMouseButton::Left);
  Application->ProcessMessages(); // the press takes the capture
  const TPoint Way = Scale().ToDevice(TPoint{-300, -200});
  Windows().MovePointer({Grab.X + Way.X, Grab.Y + Way.Y});
  Application->ProcessMessages();
  Windows().ReleaseButton(TMouseButton::Left);
  EXPECT_EQ(FTimer->BoundsRect(), Before.Offset(-300, -200));
  // The grabbed point is still under the pointer, to the device pixel.
  EXPECT_EQ(DevicePointOf(*FTimer->Image1, {100, 22}), (TPoint{Grab.X + Way.X, Grab.Y + Way.Y}));
  Windows().RequestClose(FTimer->Handle());
  Wait(0);
  EXPECT_EQ(SavedInteger("Left"), Before.Left - 300);
  EXPECT_EQ(SavedInteger("Top"), Before.Top - 200);
}

TEST_P(ScaleTest, AStoredPlaceIsInUnits) {
  Sim.RegistrySim().Create();
  const std::int32_t Left = 100, Top = 50;
  std::vector<std::uint8_t> Data(4);
  std::memcpy(Data.data(), &Left, 4);
  Sim.RegistrySim().SetValue("Left", WinValues::RegDword, Data);
  std::memcpy(Data.data(), &Top, 4);
  Sim.RegistrySim().SetValue("Top", WinValues::RegDword, Data);
  Start();
  EXPECT_EQ(FTimer->Left(), 100);
  EXPECT_EQ(FTimer->Top(), 50);
  EXPECT_EQ(MainWindow().ClientOrigin(), Scale().ToDevice(TPoint{100, 50}));
}

// A window that comes to a monitor of another scale keeps its units and takes that scale: its
// size, shape and zones; so does one whose monitor changes its scale.
TEST_P(ScaleTest, AMoveToAMonitorOfAnotherScaleTakesItsScale) {
  Windows().AddMonitor(TRect::FromSize(1920, 0, 1920, 1080), 192);
  Start();
  const TPoint Grab = DevicePointOf(*FTimer->Image1, {100, 22});
  Windows().MovePointer(Grab);
  Windows().PressButton(TMouseButton::Left);
  Application->ProcessMessages();
  for (std::int32_t Way = 16; Way <= 1920; Way += 16) {
    Windows().MovePointer({Grab.X + Way, Grab.Y});
    Application->ProcessMessages();
  }
  Windows().ReleaseButton(TMouseButton::Left);
  // The grabbed point of the skin followed the pointer all the way, at the new scale.
  const TDpiScale Second(192);
  const TRect OnSecond = MainWindow().Options.Bounds;
  EXPECT_EQ(Second.UnitOf(Grab.X + 1920 - OnSecond.Left), 100);
  EXPECT_EQ(Second.UnitOf(Grab.Y - OnSecond.Top), 22);
  EXPECT_EQ(OnSecond.Width(), 536);
  EXPECT_EQ(OnSecond.Height(), 322);
  EXPECT_EQ(FTimer->Width(), 268);
  EXPECT_TRUE(Windows().Window(FTimer->Handle()).Covers({OnSecond.Left + 533, OnSecond.Top + 160}));
  Windows().Click({OnSecond.Left + Second.ToDevice(70), OnSecond.Top + Second.ToDevice(119)});
  Application->ProcessMessages();
  EXPECT_EQ(Shown(), "01:01:00");

  Windows().SetMonitorDpi(1, 144);
  Application->ProcessMessages();
  EXPECT_EQ(MainWindow().Options.Bounds.Width(), 402);
  EXPECT_EQ(MainWindow().Options.Bounds.Height(), 242);
  EXPECT_EQ(MainWindow().Options.Bounds.Left, OnSecond.Left); // its corner stays
}

INSTANTIATE_TEST_SUITE_P(AtEachScale, ScaleTest, ::testing::Values(96, 144, 192),
                         [](const auto& Info) { return std::to_string(Info.param * 100 / 96); });

} // namespace

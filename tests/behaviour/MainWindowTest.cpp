// The main window's frame: its shape, where it opens, dragging it by the skin, and the
// pictures that the skin's buttons show.

#include "ProgramFixture.h"
#include "dialogs/CloseDialog.h"
#include "mainwindow/SkinImages.h"
#include "platform/WindowsValues.h"

#include <map>

namespace {

using MainWindowTest = ProgramTest;

TEST_F(MainWindowTest, IsAFramelessTopmostWindowShowingTheStoppedButton) {
  Start();
  const TSimWindow& Window = Windows().Window(FTimer->Handle());
  EXPECT_EQ(Window.Options.Frame, TWindowFrame::None);
  EXPECT_EQ(Window.Options.Stacking, TWindowStacking::StaysOnTop);
  EXPECT_EQ(Window.Options.Bounds.Width(), 268);
  EXPECT_EQ(Window.Options.Bounds.Height(), 161);
  EXPECT_TRUE(Shows(*FTimer->Image2, *FTimer->OnOffbuttons, OnOffImage::Stopped));
  EXPECT_EQ(FTimer->Image2->Picture().Height(), 66); // the last row of Image2 shows the skin
}

struct TCentring {
  TRect WorkArea;
  std::int32_t Left, Top;
};

void PrintTo(const TCentring& Case, std::ostream* Out) {
  *Out << "work area " << Case.WorkArea.Width() << "x" << Case.WorkArea.Height();
}

class CentringTest : public ProgramTest, public ::testing::WithParamInterface<TCentring> {};

TEST_P(CentringTest, CentresInTheWorkAreaRoundingTowardZero) {
  Windows().SetScreen(TRect::FromSize(0, 0, 1024, 768), GetParam().WorkArea);
  Start();
  EXPECT_EQ(FTimer->Left(), GetParam().Left);
  EXPECT_EQ(FTimer->Top(), GetParam().Top);
}

INSTANTIATE_TEST_SUITE_P(WorkAreas, CentringTest,
                         ::testing::Values(
                             // A bar at the bottom.
                             TCentring{TRect::FromSize(0, 0, 1024, 738), 378, 288},
                             // A bar at the top: the work area's own corner is not added.
                             TCentring{TRect::FromSize(0, 30, 1024, 738), 378, 288},
                             // An odd difference.
                             TCentring{TRect::FromSize(0, 0, 845, 738), 288, 288},
                             // 1 pixel too small.
                             TCentring{TRect::FromSize(0, 0, 267, 160), 0, 0},
                             // 3 pixels too small.
                             TCentring{TRect::FromSize(0, 0, 265, 158), -1, -1}),
                         [](const auto& Info) { return "Case" + std::to_string(Info.index); });

// Region calls with their handles named in order of appearance (R0, R1, ...; the window W),
// so the test does not depend on which numbers the machine gives.
std::vector<std::string> RegionCalls(const std::vector<std::string>& Journal) {
  std::vector<std::string> Calls;
  std::map<std::string, std::string> Names;
  for (const std::string& Entry : Journal) {
    if (!Entry.starts_with("region"))
      continue;
    std::string Named;
    std::size_t At = 0;
    while (At < Entry.size()) {
      const bool Region = Entry.compare(At, 7, "region ") == 0;
      const bool Window = Entry.compare(At, 7, "window ") == 0;
      if (!Region && !Window) {
        Named += Entry[At++];
        continue;
      }
      const std::size_t Digits = Entry.find_first_not_of("0123456789", At + 7);
      const std::string Handle = Entry.substr(At, Digits - At);
      if (!Names.contains(Handle))
        Names[Handle] = Window ? "W" : "R" + std::to_string(Names.size());
      Named += Names[Handle];
      At = Digits == std::string::npos ? Entry.size() : Digits;
    }
    Calls.push_back(Named);
  }
  return Calls;
}

TEST_F(MainWindowTest, TheShapeIsTheSkinsRectangleWithCornersRoundedAt44) {
  Start();
  const std::vector<std::string> Expected = {
      "R0: polygon (44,0) (0,44) (0,116) (44,160) (223,160) (267,116) (267,44) (223,0) winding",
      "R1: ellipse (0,0) (88,88)",
      "R2: ellipse (0,160) (88,72)",
      "R3: ellipse (267,160) (179,72)",
      "R4: ellipse (267,0) (179,88)",
      "R0 := R0 or R1",
      "R0 := R0 or R2",
      "R0 := R0 or R3",
      "R0 := R0 or R4",
      "R1 deleted",
      "R2 deleted",
      "R3 deleted",
      "R4 deleted",
      "R0 given to W with redraw",
  };
  EXPECT_EQ(RegionCalls(Sim.Journal().Entries()), Expected);
  EXPECT_EQ(Windows().RegionsAlive(), 0u); // nothing left behind: the window owns its shape

  struct TPixel {
    std::int32_t X, Y;
    bool Inside;
  };
  // As Windows rasterises the shape: the cut corners, the straight edges, the last column and
  // row left out, and the first pixels in and out along the arcs.
  const TPixel Pixels[] = {
      {0, 0, false},
      {12, 12, false},
      {13, 13, true},
      {0, 30, false},
      {0, 44, true},
      {0, 116, true},
      {0, 130, false},
      {100, 0, true},
      {100, 159, true},
      {100, 160, false},
      {266, 80, true},
      {267, 80, false},
      {262, 155, false},
      {5, 155, false},
      {44, 0, true},
      {20, 2, false},
      {30, 2, true},
      // top left, rows 0 to 2
      {36, 0, false},
      {37, 0, true},
      {31, 1, false},
      {32, 1, true},
      {28, 2, false},
      {29, 2, true},
      {26, 3, false},
      {27, 3, true},
      {238, 3, true},
      {239, 3, false},
      // top right, row 13 and row 0
      {253, 13, true},
      {254, 13, false},
      {228, 0, true},
      {229, 0, false},
      // the circles leave out their last column and row, so that the last column and row of
      // the shape hold only its straight edges
      {266, 43, false},
      {266, 44, true},
      {266, 116, true},
      {266, 117, false},
      {36, 158, false},
      {37, 158, true},
      {42, 159, false},
      {43, 159, true},
      {223, 159, true},
      {224, 159, false},
  };
  const TSimWindow& Window = Windows().Window(FTimer->Handle());
  for (const TPixel& Pixel : Pixels)
    EXPECT_EQ(Window.Covers({FTimer->Left() + Pixel.X, FTimer->Top() + Pixel.Y}), Pixel.Inside)
        << Pixel.X << "," << Pixel.Y;
}

TEST_F(MainWindowTest, APressAtACutCornerReachesTheWindowBeneath) {
  TWindowOptions Desktop;
  Desktop.Bounds = TRect::FromSize(0, 0, 1024, 738);
  const TWindowHandle Beneath = Windows().CreateForeignWindow(Desktop);
  Start();
  Windows().Click({FTimer->Left() + 3, FTimer->Top() + 3});
  Windows().Click({FTimer->Left() + 264, FTimer->Top() + 157});
  Application->ProcessMessages();
  EXPECT_EQ(Windows().Window(Beneath).PressesReceived, 2);
  EXPECT_EQ(Windows().Window(FTimer->Handle()).PressesReceived, 0);
  EXPECT_FALSE(FTimer->FDragging);
}

class DragTest : public ProgramTest {
 protected:
  void SetUp() override {
    Start();
    Origin = FTimer->BoundsRect();
    Grab = ScreenPointOf(*FTimer->Image1, {100, 22}); // the skin, between the name and display
  }
  void MoveBy(std::int32_t Dx, std::int32_t Dy) {
    Windows().MovePointer({Grab.X + Dx, Grab.Y + Dy});
    Application->ProcessMessages();
  }
  TRect Moved(std::int32_t Dx, std::int32_t Dy) const { return Origin.Offset(Dx, Dy); }

  TRect Origin;
  TPoint Grab;
};

TEST_F(DragTest, KeepsTheGrabbedPointUnderThePointer) {
  Windows().MovePointer(Grab);
  Windows().PressButton(TMouseButton::Left);
  for (const auto& [Dx, Dy] : {std::pair{10, 5}, {-40, 60}, {300, -250}, {-700, 400}}) {
    MoveBy(Dx, Dy);
    EXPECT_EQ(FTimer->BoundsRect(), Moved(Dx, Dy)); // partly off the screen too
  }
  Windows().ReleaseButton(TMouseButton::Left);
  MoveBy(0, 0);
  EXPECT_FALSE(FTimer->FDragging);
  EXPECT_EQ(FTimer->BoundsRect(), Moved(-700, 400)); // after the release nothing follows
}

TEST_F(DragTest, AnyButtonDrags) {
  for (const TMouseButton Button : {TMouseButton::Right, TMouseButton::Middle}) {
    Grab = ScreenPointOf(*FTimer->Image1, {100, 22});
    Origin = FTimer->BoundsRect();
    Windows().MovePointer(Grab);
    Windows().PressButton(Button);
    MoveBy(25, 15);
    Windows().ReleaseButton(Button);
    Application->ProcessMessages();
    EXPECT_EQ(FTimer->BoundsRect(), Moved(25, 15));
  }
}

TEST_F(DragTest, MovesWithoutAPressOnTheSkinDoNothing) {
  MoveBy(0, 0);
  MoveBy(30, 30);
  EXPECT_EQ(FTimer->BoundsRect(), Moved(0, 0));
  // A press on what lies above the skin starts no drag.
  const std::pair<const TControl*, TPoint> Presses[] = {
      {FTimer->lbHour, {5, 20}}, {FTimer->lbSec, {5, 5}},    {FTimer->lbOnOff, {30, 30}},
      {FTimer->lbMinUp, {3, 3}}, {FTimer->Image2, {30, 66}}, {FTimer->lbAbout, {40, 5}},
  };
  for (const auto& [Control, Local] : Presses) {
    Grab = ScreenPointOf(*Control, Local);
    Windows().MovePointer(Grab);
    Windows().PressButton(TMouseButton::Left);
    MoveBy(40, 40);
    Windows().ReleaseButton(TMouseButton::Left);
    Application->ProcessMessages();
    EXPECT_EQ(FTimer->BoundsRect(), Moved(0, 0));
  }
}

TEST_F(DragTest, AReleaseOutsideTheWindowEndsTheDrag) {
  Windows().MovePointer(Grab);
  Windows().PressButton(TMouseButton::Left);
  Application->ProcessMessages();
  FTimer->SetLeft(FTimer->Left() + 500); // the window is no longer under the pointer
  Windows().ReleaseButton(TMouseButton::Left);
  Application->ProcessMessages();
  EXPECT_FALSE(FTimer->FDragging);
}

// Alt+Tab or another program's window takes the pointer capture in the middle of a drag: the
// drag ends there, and what still comes while the button is held moves nothing.
TEST_F(DragTest, ALostCaptureEndsTheDrag) {
  Windows().MovePointer(Grab);
  Windows().PressButton(TMouseButton::Left);
  MoveBy(30, 20);
  ASSERT_EQ(FTimer->BoundsRect(), Moved(30, 20));
  Windows().TakeCaptureAway();
  Application->ProcessMessages();
  EXPECT_FALSE(FTimer->FDragging);
  MoveBy(40, 25); // over the skin still
  Windows().ReleaseButton(TMouseButton::Left);
  Application->ProcessMessages();
  EXPECT_EQ(FTimer->BoundsRect(), Moved(30, 20));
}

// The pictures of each zone as the pointer enters, presses, releases and leaves.
struct TZonePictures {
  const char* Zone;
  THotZone* TFTimer::*Control;
  TImageList* TFTimer::*List;
  std::int32_t Enter, Press, Release, Leave; // -1: nothing drawn, the last picture stays
};

void PrintTo(const TZonePictures& Case, std::ostream* Out) {
  *Out << Case.Zone;
}

class ZonePictureTest : public ProgramTest, public ::testing::WithParamInterface<TZonePictures> {};

TEST_P(ZonePictureTest, ShowsItsPictureAtEachEvent) {
  const TZonePictures& Case = GetParam();
  Start();
  // The close and about zones open their dialogs: each is answered as soon as it waits.
  Windows().SetOnIdle(
      [this] { Windows().PressKey(DlgClose->Visible() ? TKey::Escape : TKey::Enter); });
  const THotZone& Zone = *(FTimer->*Case.Control);
  const TImageList& List = *(FTimer->*Case.List);
  Windows().MovePointer(ScreenPointOf(Zone, {2, 2}));
  EXPECT_TRUE(Shows(Zone, List, Case.Enter)) << "entry";
  EXPECT_EQ(Windows().Window(FTimer->Handle()).PointerShape, TPointerShape::Hand);
  Windows().PressButton(TMouseButton::Left);
  EXPECT_TRUE(Shows(Zone, List, Case.Press < 0 ? Case.Enter : Case.Press)) << "press";
  Windows().ReleaseButton(TMouseButton::Left);
  const std::int32_t AfterRelease =
      Case.Release >= 0 ? Case.Release : (Case.Press >= 0 ? Case.Press : Case.Enter);
  EXPECT_TRUE(Shows(Zone, List, AfterRelease)) << "release";
  Windows().MovePointer(ScreenPointOf(*FTimer->Image1, {100, 22}));
  EXPECT_TRUE(Shows(Zone, List, Case.Leave)) << "leave";
  if (FTimer->Visible()) { // the hide zone's release hid it
    EXPECT_EQ(Windows().Window(FTimer->Handle()).PointerShape, TPointerShape::Arrow);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ZonePictureTest,
    ::testing::Values(
        // The click starts the countdown: Image2's repaint shows the running button at once.
        TZonePictures{"OnOff", &TFTimer::lbOnOff, &TFTimer::OnOffbuttons, 3, -1, 0, 0},
        TZonePictures{"HourUp", &TFTimer::lbHourUp, &TFTimer::MinButtons, 1, 5, 0, 0},
        TZonePictures{"MinUp", &TFTimer::lbMinUp, &TFTimer::MinButtons, 1, 5, 0, 0},
        TZonePictures{"HourDown", &TFTimer::lbHourDown, &TFTimer::MinButtons, 3, 4, 2, 2},
        TZonePictures{"MinDown", &TFTimer::lbMinDown, &TFTimer::MinButtons, 3, 4, 2, 2},
        // The dialogs open over the still pointer: when they go, their zones light up again.
        TZonePictures{"Close", &TFTimer::lbClose, &TFTimer::CloseButtons, 5, 4, 5, 3},
        TZonePictures{"Hide", &TFTimer::lbMinimizar, &TFTimer::CloseButtons, 2, 1, 0, 0},
        TZonePictures{"About", &TFTimer::lbAbout, &TFTimer::AboutButtons, 1, -1, 1, 0}),
    [](const ::testing::TestParamInfo<TZonePictures>& Info) { return Info.param.Zone; });

// The window asks to hear of the pointer's leave only while a zone with a hover picture lies under
// it: resting on the bare skin costs Windows no watch of the pointer.
TEST_F(MainWindowTest, ThePointersLeaveIsWatchedOnlyOverAZoneThatLightsUp) {
  Start();
  const TWindowHandle Main = FTimer->Handle();
  const TPoint Off = ScreenPointOf(*FTimer->Image1, {300, 300});
  const auto MoveTo = [this](TPoint At) {
    Windows().MovePointer(At);
    Application->ProcessMessages();
  };
  MoveTo(ScreenPointOf(*FTimer->Image1, {100, 150}));
  EXPECT_FALSE(Windows().WatchesPointerLeave(Main)) << "the bare skin";
  for (const THotZone* Zone : {FTimer->lbOnOff, FTimer->lbHourUp, FTimer->lbMinDown,
                               FTimer->lbClose, FTimer->lbMinimizar, FTimer->lbAbout}) {
    const TRect& At = Zone->BoundsRect();
    MoveTo(ScreenPointOf(*Zone, {2, 2}));
    EXPECT_TRUE(Windows().WatchesPointerLeave(Main)) << "the zone at " << At.Left << "," << At.Top;
    MoveTo(ScreenPointOf(*FTimer->Image1, {100, 150}));
    EXPECT_FALSE(Windows().WatchesPointerLeave(Main)) << "off the zone at " << At.Left;
  }
  // Off the window from a zone: its leave is heard, and its picture goes back.
  MoveTo(ScreenPointOf(*FTimer->lbHourUp, {2, 2}));
  MoveTo(Off);
  EXPECT_TRUE(Shows(*FTimer->lbHourUp, *FTimer->MinButtons, 0));
  EXPECT_FALSE(Windows().WatchesPointerLeave(Main));
}

TEST_F(MainWindowTest, TheOnOffPicturesFollowTheCountdownsState) {
  Start();
  FTimer->Timer1->SetEnabled(true);
  const THotZone& Zone = *FTimer->lbOnOff;
  Windows().MovePointer(ScreenPointOf(Zone, {30, 30}));
  EXPECT_TRUE(Shows(Zone, *FTimer->OnOffbuttons, OnOffImage::RunningHover));
  Windows().MovePointer(ScreenPointOf(*FTimer->Image1, {100, 22}));
  EXPECT_TRUE(Shows(Zone, *FTimer->OnOffbuttons, OnOffImage::Running));
}

TEST_F(MainWindowTest, APaintShowsTheSkinAgainUnderAPointerThatStayed) {
  Start();
  Windows().MovePointer(ScreenPointOf(*FTimer->lbMinUp, {2, 2}));
  EXPECT_TRUE(Shows(*FTimer->lbMinUp, *FTimer->MinButtons, ArrowImage::UpHover));
  // Another program's window covers the main window and goes away again.
  TWindowOptions Other;
  Other.Stacking = TWindowStacking::StaysOnTop;
  Other.Bounds = FTimer->BoundsRect();
  Windows().CloseForeignWindow(Windows().CreateForeignWindow(Other));
  EXPECT_TRUE(Shows(*FTimer->lbMinUp, *FTimer->MinButtons, ArrowImage::Up));
  EXPECT_TRUE(Shows(*FTimer->lbOnOff, FTimer->Image2->Picture()));
  EXPECT_TRUE(Shows(*FTimer->Image1, FTimer->Image1->Picture())); // the whole skin, as it was
}

TEST_F(MainWindowTest, TheSkinHoldsEveryZonesNormalImage) {
  Start();
  const TBitmap& Skin = FTimer->Image1->Picture();
  struct TNormal {
    const THotZone* Zone;
    const TImageList* List;
    std::int32_t Index;
  };
  const TNormal Normals[] = {
      {FTimer->lbOnOff, FTimer->OnOffbuttons, OnOffImage::Stopped},
      {FTimer->lbHourUp, FTimer->MinButtons, ArrowImage::Up},
      {FTimer->lbMinUp, FTimer->MinButtons, ArrowImage::Up},
      {FTimer->lbHourDown, FTimer->MinButtons, ArrowImage::Down},
      {FTimer->lbMinDown, FTimer->MinButtons, ArrowImage::Down},
      {FTimer->lbClose, FTimer->CloseButtons, CloseImage::Close},
      {FTimer->lbMinimizar, FTimer->CloseButtons, CloseImage::Hide},
      {FTimer->lbAbout, FTimer->AboutButtons, AboutImage::Normal},
  };
  for (const TNormal& Normal : Normals) {
    TBitmap Image;
    Normal.List->GetBitmap(Normal.Index, Image);
    const TRect& Bounds = Normal.Zone->BoundsRect();
    for (std::int32_t Y = 0; Y < Bounds.Height(); ++Y)
      for (std::int32_t X = 0; X < Bounds.Width(); ++X)
        ASSERT_EQ(Skin.Pixel(Bounds.Left + X, Bounds.Top + Y), Image.Pixel(X, Y))
            << "zone at " << Bounds.Left << "," << Bounds.Top << ", pixel " << X << "," << Y;
  }
}

TEST_F(MainWindowTest, TheHideZoneHidesTheWindowWhileTheCountdownGoesOn) {
  Start();
  FTimer->Timer1->SetEnabled(true);
  Windows().Click(ScreenPointOf(*FTimer->lbMinimizar, {5, 5}));
  Application->ProcessMessages();
  EXPECT_FALSE(FTimer->Visible());
  Ticks(3);
  EXPECT_EQ(Shown(), "00:00:57");
  EXPECT_TRUE(FTimer->Visible()); // the last minute brought it back
}

} // namespace

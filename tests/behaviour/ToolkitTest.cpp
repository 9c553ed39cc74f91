// The toolkit's own rules that the program relies on: the timer's periods, its failure, the
// standard error report that lets the loop go on, the pointer's routing, the bitmap files
// that are read and the image lists' masks.

#include "platform/WindowsValues.h"
#include "platform/sim/SimPlatform.h"
#include "toolkit/Application.h"
#include "toolkit/Bitmap.h"
#include "toolkit/CheckBox.h"
#include "toolkit/Exception.h"
#include "toolkit/HotZone.h"
#include "toolkit/ImageList.h"
#include "toolkit/Timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <tuple>
#include <vector>

namespace {

// A form with one timer that writes down the simulated time of each tick. A test hooks in its own
// behaviour through OnTick, and through RefusesLogOff makes the form answer no when the session is
// about to end.
class TPlainForm : public TForm {
 public:
  TPlainForm() {
    Clock = Create<TTimer>();
    // The time is noted before OnTick runs. A tick whose handler throws is therefore still in the
    // list, and a handler can tell from the list's size which tick it is in.
    Clock->SetOnTimer([this](TObject* Sender) {
      EXPECT_EQ(Sender, Clock);
      TickTimes.push_back(Now());
      if (OnTick)
        OnTick();
    });
  }
  // Asks the installed platform and not a fixture, so it can be called from anywhere in a test.
  // The cast holds only while a TSimPlatform is installed, as the fixture does.
  static std::uint64_t Now() {
    return static_cast<TSimWindowSystem&>(ThePlatform().WindowSystem()).Now();
  }

  TTimer* Clock;
  std::vector<std::uint64_t> TickTimes;
  std::function<void()> OnTick;
  bool RefusesLogOff = false;

 protected:
  // For WM_QUERYENDSESSION a result of 0 refuses the end of the session, and returning true marks
  // the message as handled, so that TForm does not answer it. Everything else, and the query
  // itself when RefusesLogOff is off, goes to TForm.
  bool WndProc(TWindowMessage& Message) override {
    if (Message.Msg != WinValues::WmQueryEndSession || !RefusesLogOff)
      return TForm::WndProc(Message);
    Message.Result = 0;
    return true;
  }
};

// The order of the members matters: the simulated platform is built first, then installed, and
// only then comes the application that uses it. Destruction runs the other way round, so the
// application is gone before its platform.
class ToolkitTest : public ::testing::Test {
 protected:
  ToolkitTest() {
    App.Initialize();
    App.SetTitle("Quiletta");
    App.CreateForm(Form);
    Form->Show();
  }

  // Lets simulated time pass without really waiting. Messages already there are handled first,
  // then the clock jumps from event to event up to End, with the messages of each one handled
  // before the next. The clock stands at End afterwards even if no event falls there; the tick
  // times below count on that. Wait(0) handles what is pending without letting time pass.
  void Wait(std::uint64_t Ms) {
    const std::uint64_t End = Sim.Windows().Now() + Ms;
    App.ProcessMessages();
    while (!App.Terminated() && Sim.Windows().AdvanceToNextEvent(End))
      App.ProcessMessages();
  }

  TSimPlatform Sim;
  TPlatformInstallation Installed{Sim};
  TApplication App;
  TPlainForm* Form = nullptr;
};

// Enabled at 300, the timer ticks at 1300 and 2300. Disabling it at 2800 drops the half period
// already run, so no tick comes at 3300. Enabled again at 3500, it needs a full second and ticks
// at 4500, just before the test ends at 4700.
TEST_F(ToolkitTest, EachEnablingStartsAFreshPeriod) {
  EXPECT_EQ(Form->Clock->Interval(), 1000u);
  Wait(300);
  Form->Clock->SetEnabled(true); // at 300
  Wait(2500);
  Form->Clock->SetEnabled(false); // at 2800: stops at once
  Wait(700);
  Form->Clock->SetEnabled(true); // at 3500
  Form->Clock->SetEnabled(true); // the same state changes nothing
  Wait(1200);
  EXPECT_EQ(Form->TickTimes, (std::vector<std::uint64_t>{1300, 2300, 4500}));
}

// With a limit of 0 the system has no timer to give. The failure has to reach the caller as an
// exception and leave Enabled() false, so that the object does not claim to be running. The five
// seconds after it show that no tick comes either.
TEST_F(ToolkitTest, NoTimerLeftRaisesAndLeavesTheTimerDisabled) {
  Sim.Windows().SetTimerLimit(0);
  try {
    Form->Clock->SetEnabled(true);
    FAIL() << "no error raised";
  } catch (const EOutOfResources& Error) {
    EXPECT_STREQ(Error.what(), "Not enough timers available");
  }
  EXPECT_FALSE(Form->Clock->Enabled());
  Wait(5000);
  EXPECT_TRUE(Form->TickTimes.empty());
}

// The ticks at 1000 and 2000 both throw. Each exception leaves the handler, is caught by the
// application and becomes a message box with the application's title as caption and the
// exception's text as body, owned by the form.
TEST_F(ToolkitTest, AnErrorEscapingAHandlerIsReportedAndTheLoopGoesOn) {
  Form->OnTick = [] { throw Exception("Something broke"); };
  Form->Clock->SetEnabled(true);
  Wait(2000);
  ASSERT_EQ(Sim.Windows().MessageBoxes().size(), 2u); // one per tick: the loop went on
  const TSimMessageBox& Report = Sim.Windows().MessageBoxes().front();
  EXPECT_EQ(Report.Caption, "Quiletta");
  EXPECT_EQ(Report.Text, "Something broke");
  EXPECT_EQ(Report.Style, WinValues::MbOk | WinValues::MbIconError);
  EXPECT_EQ(Report.Owner, Form->Handle());
  EXPECT_FALSE(App.Terminated());
}

// The first tick, at 1000, throws and opens the report. While it is open its own message loop runs
// the clock on, so the later ticks arrive inside the box. Only the first tick throws, so there is
// a single report.
TEST_F(ToolkitTest, TheErrorReportKeepsTheTimersTickingWithTheFormDisabled) {
  Form->OnTick = [this] {
    if (Form->TickTimes.size() == 1)
      throw Exception("Something broke");
  };
  // The report stays open three seconds; a press on the form comes meanwhile.
  const TPoint OnForm = Sim.Windows().Window(Form->Handle()).ClientOrigin();
  // Planned ahead, because from the time the box opens until it is answered the test's own code
  // does not get control back.
  Sim.Windows().At(2500, [&] { Sim.Windows().Click(OnForm); });
  std::uint64_t Answered = 0;
  // Asked again as the clock moves on: 0 leaves the box open, another value closes it. The clock
  // moves by events, so the first asking at 3500 or later is at the tick of 4000, which is why
  // Answered is 4000.
  Sim.Windows().SetMessageBoxAnswer([&](const TSimMessageBox&) {
    EXPECT_FALSE(Sim.Windows().IsEnabled(Form->Handle()));
    if (TPlainForm::Now() < 3500)
      return 0;
    Answered = TPlainForm::Now();
    return WinValues::IdOk;
  });
  Form->Clock->SetEnabled(true);
  // The wait is for the first tick only, but it returns at 4000, since the box opened in that tick
  // takes the clock along with it.
  Wait(1000);
  EXPECT_EQ(Answered, 4000u);
  EXPECT_EQ(Form->TickTimes, (std::vector<std::uint64_t>{1000, 2000, 3000, 4000}));
  const TSimWindow& Window = Sim.Windows().Window(Form->Handle());
  // The press at 2500 met a disabled form and was dropped, not kept for later. The click after the
  // report shows that the form takes presses again.
  EXPECT_EQ(Window.PressesReceived, 0);
  EXPECT_TRUE(Sim.Windows().IsEnabled(Form->Handle()));
  Sim.Windows().Click(OnForm);
  EXPECT_EQ(Window.PressesReceived, 1);
  EXPECT_EQ(Sim.Windows().MessageBoxes().size(), 1u);
}

// The limit of one timer is used up by Clock, so enabling Second from the tick raises
// EOutOfResources inside a handler. That error takes the same way as any other exception there: a
// report, after which the loop goes on.
TEST_F(ToolkitTest, ATimerThatCannotStartInAHandlerIsReported) {
  TTimer* Second = Form->Create<TTimer>();
  Second->SetOnTimer([](TObject*) {});
  Sim.Windows().SetTimerLimit(1);
  Form->OnTick = [Second] { Second->SetEnabled(true); };
  Form->Clock->SetEnabled(true);
  Wait(1000);
  ASSERT_EQ(Sim.Windows().MessageBoxes().size(), 1u);
  EXPECT_EQ(Sim.Windows().MessageBoxes().front().Text, "Not enough timers available");
  EXPECT_FALSE(Second->Enabled());
  Wait(1000);
  // Only the ticks are counted here. The handler tries to enable Second at the second tick too,
  // and fails again.
  EXPECT_EQ(Form->TickTimes.size(), 2u); // the first timer goes on
}

// Form was the first one created by the application, which makes it the main form. The end of the
// loop comes through the messages, so they have to be handled before Terminated() is looked at.
TEST_F(ToolkitTest, ClosingTheMainFormEndsTheLoop) {
  Form->Close();
  Wait(0);
  EXPECT_TRUE(App.Terminated());
}

// The same request is sent twice. The first time WndProc answers the query with 0 and the
// application runs on; the second time TForm answers, and the loop ends.
TEST_F(ToolkitTest, ALogOffThatTheFormRefusesDoesNotEndTheLoop) {
  Form->RefusesLogOff = true;
  Sim.Windows().EndSession();
  Wait(0);
  EXPECT_FALSE(App.Terminated());
  Form->RefusesLogOff = false;
  Sim.Windows().EndSession();
  Wait(0);
  EXPECT_TRUE(App.Terminated());
}

// As SW_SHOWNORMAL does on Windows: the shown form takes the keyboard and comes in front.
TEST_F(ToolkitTest, ShowingActivatesTheForm) {
  // The fixture has already shown the form, so it is hidden first to make the later Show a real
  // one.
  Form->Hide();
  TWindowOptions Other;
  Other.Bounds = Form->BoundsRect();
  const TWindowHandle OtherProgram = Sim.Windows().CreateForeignWindow(Other);
  // The starting point has to hold, or the checks after Show would prove nothing: another
  // program's window is in front.
  ASSERT_EQ(Sim.Windows().StackingOrder().front(), OtherProgram);
  Form->Show();
  EXPECT_TRUE(Form->Visible());
  EXPECT_EQ(Sim.Windows().StackingOrder().front(), Form->Handle());
  EXPECT_EQ(Sim.Windows().FocusWindow(), Form->Handle());
}

// ShowModal disables the other forms while it runs. This checks that it undoes that when it is
// left by an exception too, and that the dialog is hidden and can be shown and closed again as an
// ordinary form.
TEST_F(ToolkitTest, AModalShowingWhoseCloseHandlerFailsStillGivesBackTheOtherForms) {
  TForm* Dialog = nullptr;
  App.CreateForm(Dialog);
  Dialog->OnClose = [](TObject*, TCloseAction&) { throw Exception("Cannot close"); };
  // The closing is planned before ShowModal is called, since ShowModal runs its own loop and
  // returns only when the dialog is done.
  Sim.Windows().At(Sim.Windows().Now() + 100,
                   [&] { Sim.Windows().RequestClose(Dialog->Handle()); });
  // The exception comes out of ShowModal to its caller. It is not turned into a report, as one
  // from a timer's handler is.
  EXPECT_THROW(Dialog->ShowModal(), Exception);
  EXPECT_TRUE(Sim.Windows().IsEnabled(Form->Handle()));
  EXPECT_FALSE(Dialog->Visible());
  // The showing is over: a close now hides the form after its handler.
  bool Asked = false;
  Dialog->OnClose = [&](TObject*, TCloseAction&) { Asked = true; };
  Dialog->Show();
  Dialog->Close();
  EXPECT_TRUE(Asked);
  EXPECT_FALSE(Dialog->Visible());
}

// Two zones side by side that write down the pointer events they get.
class TZonesForm : public TForm {
 public:
  TZonesForm() {
    // Without a border the client area begins at the form's corner, so on the screen A covers x
    // from 100 to 199 and B from 200 to 299. The fixture's points rely on this.
    SetBorderStyle(TFormBorderStyle::None);
    SetBounds(100, 100, 200, 100);
    for (auto [Zone, Name, Left] : {std::tuple{&A, "A", 0}, {&B, "B", 100}}) {
      *Zone = Create<THotZone>();
      (*Zone)->SetBounds(Left, 0, 100, 100);
      // A copy that each handler captures by value, as the handlers run long after this loop has
      // ended.
      const std::string Tag = Name;
      (*Zone)->OnMouseDown = [this, Tag](TObject*, TMouseButton Button, TShiftState, std::int32_t,
                                         std::int32_t) {
        Log.push_back(Tag + " down " + Of(Button));
      };
      (*Zone)->OnMouseUp = [this, Tag](TObject*, TMouseButton Button, TShiftState, std::int32_t,
                                       std::int32_t) { Log.push_back(Tag + " up " + Of(Button)); };
      (*Zone)->OnMouseCancel = [this, Tag](TObject*, TMouseButton Button, TShiftState, std::int32_t,
                                           std::int32_t) {
        Log.push_back(Tag + " cancel " + Of(Button));
      };
      (*Zone)->OnClick = [this, Tag](TObject*) { Log.push_back(Tag + " click"); };
      (*Zone)->OnMouseEnter = [this, Tag](TObject*) { Log.push_back(Tag + " enter"); };
      (*Zone)->OnMouseLeave = [this, Tag](TObject*) { Log.push_back(Tag + " leave"); };
    }
  }
  static std::string Of(TMouseButton Button) {
    return Button == TMouseButton::Left    ? "left"
           : Button == TMouseButton::Right ? "right"
                                           : "middle";
  }

  THotZone* A = nullptr;
  THotZone* B = nullptr;
  std::vector<std::string> Log;
};

// Shows a TZonesForm and plays the pointer on it. The messages from showing are handled in the
// constructor, so that a test starts with an idle form.
class PointerTest : public ::testing::Test {
 protected:
  PointerTest() {
    App.Initialize();
    App.CreateForm(Form);
    Form->Show();
    App.ProcessMessages();
  }
  // Each input handled before the next one comes, as at a person's pace.
  void Move(TPoint At) {
    Then([=](TSimWindowSystem& Screen) { Screen.MovePointer(At); });
  }
  void Press(TMouseButton Button) {
    Then([=](TSimWindowSystem& Screen) { Screen.PressButton(Button); });
  }
  void Release(TMouseButton Button) {
    Then([=](TSimWindowSystem& Screen) { Screen.ReleaseButton(Button); });
  }
  // Carries out one input and then empties the message queue. Move, Press and Release go through
  // here, and so do inputs without a helper of their own, such as held keys.
  void Then(const std::function<void(TSimWindowSystem&)>& Input) {
    Input(Sim.Windows());
    App.ProcessMessages();
  }

  TSimPlatform Sim;
  TPlatformInstallation Installed{Sim};
  TApplication App;
  TZonesForm* Form = nullptr;
  // Screen coordinates: the middle of each zone, and a point well away from the form, which ends
  // at 300, 200.
  static constexpr TPoint InA{150, 150}, InB{250, 150}, Outside{600, 600};
};

// Each round ends with the pointer outside the form, so the next one begins with "A enter" again.
TEST_F(PointerTest, EveryButtonKeepsThePointerFromPressToRelease) {
  for (const TMouseButton Button :
       {TMouseButton::Left, TMouseButton::Right, TMouseButton::Middle}) {
    Form->Log.clear();
    Move(InA);
    Press(Button);
    Move(Outside);
    Release(Button);
    const std::string Name = TZonesForm::Of(Button);
    // Entering and leaving follow the pointer; the release goes to the pressed zone, and is
    // not a click away from it.
    const std::vector<std::string> Expected = {"A enter", "A down " + Name, "A leave",
                                               "A up " + Name};
    EXPECT_EQ(Form->Log, Expected) << Name;
    // The last button's release also gives the capture back. A capture left over would send later
    // input to this form.
    EXPECT_EQ(Sim.Windows().CaptureWindow(), TWindowHandle::None);
  }
}

// While the left button is held, the press of the right one over B still goes to A. Releasing the
// left does not end the capture, as the right is still down, so "A up right" follows. Only after
// that does a press go to the zone under the pointer, B, where it clicks; the click comes before
// the button's up.
TEST_F(PointerTest, TheCaptureLastsUntilTheLastButtonIsReleased) {
  Move(InA);
  Press(TMouseButton::Left);
  Move(InB);
  Press(TMouseButton::Right);
  Release(TMouseButton::Left);
  Release(TMouseButton::Right);
  Press(TMouseButton::Left);
  Release(TMouseButton::Left);
  const std::vector<std::string> Expected = {
      "A enter",   "A down left", "A leave",     "B enter", "A down right",
      "A up left", "A up right",  "B down left", "B click", "B up left"};
  EXPECT_EQ(Form->Log, Expected);
}

// The state is the one after the event: a press includes its own button, a release does not. The
// right press therefore shows Ctrl, Left and Right, and the left release after it Ctrl and Right.
TEST_F(PointerTest, PressesAndReleasesCarryTheShiftAndCtrlKeysAndTheButtonsHeld) {
  std::vector<TShiftState> Seen;
  const auto Note = [&](TObject*, TMouseButton, TShiftState Shift, std::int32_t, std::int32_t) {
    Seen.push_back(Shift);
  };
  // Replaces the logging handlers of A alone. The pointer stays in A, so all four events come
  // here.
  Form->A->OnMouseDown = Note;
  Form->A->OnMouseUp = Note;
  Move(InA);
  Then([](TSimWindowSystem& Screen) {
    Screen.HoldKeys({.Shift = true, .Ctrl = true, .Alt = true});
  });
  Press(TMouseButton::Left);
  Then([](TSimWindowSystem& Screen) { Screen.HoldKeys({.Ctrl = true}); });
  Press(TMouseButton::Right);
  Release(TMouseButton::Left);
  Then([](TSimWindowSystem& Screen) { Screen.HoldKeys({}); });
  Release(TMouseButton::Right);
  // Alt is not part of a pointer message; a released button is no longer held.
  const std::vector<TShiftState> Expected = {{.Shift = true, .Ctrl = true, .Left = true},
                                             {.Ctrl = true, .Left = true, .Right = true},
                                             {.Ctrl = true, .Right = true},
                                             {}};
  EXPECT_EQ(Seen, Expected);
}

// Runs both buttons, each released once over the pressed zone and once over the other.
TEST_F(PointerTest, APressWhoseCaptureIsTakenAwayEndsOnceAndItsLateReleaseIsNoOnes) {
  // As with Windows' push buttons: the press is cancelled and does not click; the button's real
  // release comes later, with no press of the form's before it, and reaches no zone.
  for (const TMouseButton Button : {TMouseButton::Left, TMouseButton::Right})
    for (const TPoint ReleasedAt : {InA, InB}) {
      Form->Log.clear();
      Move(InA);
      Press(Button);
      // Takes the capture while the button is still down. The zone has to get its cancel now, as
      // the later release will not reach it.
      Then([](TSimWindowSystem& Screen) { Screen.TakeCaptureAway(); });
      Move(ReleasedAt);
      Release(Button);
      const std::string Name = TZonesForm::Of(Button);
      std::vector<std::string> Expected = {"A down " + Name, "A cancel " + Name};
      // The pointer still enters and leaves zones after the cancel, so moving to B adds those two
      // events. The release adds none in either case.
      if (ReleasedAt == InB)
        Expected = {"A down " + Name, "A cancel " + Name, "A leave", "B enter"};
      // Whether the move into A is logged as an entering depends on where the pointer was before.
      // Dropping it lets the comparison begin at the press.
      if (!Form->Log.empty() && Form->Log.front() == "A enter")
        Form->Log.erase(Form->Log.begin());
      EXPECT_EQ(Form->Log, Expected) << Name << " released at " << ReleasedAt.X;
      // Takes the pointer off the form for the next round. What this logs is cleared at the start
      // of that round.
      Move(Outside);
    }
  // A press after it is an ordinary one again.
  Form->Log.clear();
  Move(InA);
  Press(TMouseButton::Left);
  Release(TMouseButton::Left);
  EXPECT_EQ(Form->Log,
            (std::vector<std::string>{"A enter", "A down left", "A click", "A up left"}));
}

} // namespace

namespace {

// A bitmap file with the header fields given and `DataBytes` bytes of pixels, all zero but for
// the first row of a 24-bit image: blue, green, red, one pixel after another.
std::vector<std::uint8_t> BmpFile(std::int32_t Width, std::int32_t Height, std::uint16_t Bits,
                                  std::size_t DataBytes, std::uint32_t Compression = 0) {
  // The pixels follow the 14-byte file header and the 40-byte information header. An image of 1
  // bit a pixel also has a table of two colours, 4 bytes each, in between.
  const std::size_t DataOffset = Bits == 1 ? 62 : 54;
  std::vector<std::uint8_t> File(DataOffset + DataBytes, 0);
  // Writes a number with its lowest byte first, as bitmap files hold them. The shift is by 8 * I,
  // since multiplication binds tighter: 0x4D42 becomes 0x42, 0x4D, the letters "BM".
  auto Put = [&](std::size_t At, std::uint32_t Value, std::size_t Size) {
    for (std::size_t I = 0; I < Size; ++I)
      File[At + I] = static_cast<std::uint8_t>(Value >> 8 * I);
  };
  Put(0, 0x4D42, 2);
  Put(2, static_cast<std::uint32_t>(File.size()), 4);
  Put(10, static_cast<std::uint32_t>(DataOffset), 4);
  Put(14, 40, 4);
  Put(18, static_cast<std::uint32_t>(Width), 4);
  // A negative height becomes its two's complement here: -2 is stored as 0xFFFFFFFE and has to be
  // read back as signed.
  Put(22, static_cast<std::uint32_t>(Height), 4);
  Put(26, 1, 2);
  Put(28, Bits, 2);
  Put(30, Compression, 4);
  // Bounded by DataBytes as well, since some cases have only 4 bytes of pixels and the 9 would run
  // past the end.
  if (Bits == 24)
    for (std::size_t I = 0; I < 9 && I < DataBytes; ++I)
      File[DataOffset + I] = std::array<std::uint8_t, 9>{255, 0, 0, 0, 255, 0, 0, 0, 255}[I];
  return File;
}

// With a height of 2 the first row stored is y = 1, with -2 it is y = 0, and Height() is 2 both
// times. The file holds blue, green, red while TColor lists red first, so the bytes 255, 0, 0 are
// expected as {0, 0, 255}. The other row stays black.
TEST(BmpTest, TheFirstRowOfTheFileIsTheBottomOneUnlessTheHeightIsNegative) {
  // Three pixels a row: 9 bytes, padded to 12.
  for (const std::int32_t Height : {2, -2}) {
    const TBitmap Image = TBitmap::FromBmp(BmpFile(3, Height, 24, 24));
    ASSERT_EQ(Image.Width(), 3);
    ASSERT_EQ(Image.Height(), 2);
    const std::int32_t First = Height > 0 ? 1 : 0;
    EXPECT_EQ(Image.Pixel(0, First), (TColor{0, 0, 255})) << Height;
    EXPECT_EQ(Image.Pixel(1, First), (TColor{0, 255, 0})) << Height;
    EXPECT_EQ(Image.Pixel(2, First), (TColor{255, 0, 0})) << Height;
    EXPECT_EQ(Image.Pixel(0, 1 - First), (TColor{0, 0, 0})) << Height;
  }
}

// Apart from the case that lacks a byte, the small and the too large images carry the pixels their
// size needs, so that only the size can be the reason to refuse them. For 32769 pixels of 1 bit
// that is 4097 bytes a row, padded to 4100; one 24-bit pixel is 3 bytes, padded to 4.
TEST(BmpTest, AnImpossibleOrUnsupportedHeaderIsRefused) {
  struct TCase {
    const char* What;
    std::vector<std::uint8_t> File;
  };
  const TCase Cases[] = {
      {"pixels one byte short", BmpFile(3, 2, 24, 23)},
      {"zero height", BmpFile(1, 0, 24, 4)},
      {"zero width", BmpFile(0, 1, 24, 4)},
      {"too wide", BmpFile(32769, 1, 1, 4100)},
      {"too tall, with all its pixels", BmpFile(1, 32769, 24, 4 * 32769)},
      {"too tall upside down", BmpFile(1, -32769, 24, 4 * 32769)},
      // 2^30 rows of 4 bytes: 2^32 bytes, which is 0 in 32 bits.
      {"huge height", BmpFile(1, 0x40000000, 24, 4)},
      {"compressed", BmpFile(1, 1, 24, 4, 1)},
      {"8 bits a pixel", BmpFile(1, 1, 8, 4)},
  };
  for (const TCase& Case : Cases)
    EXPECT_THROW(TBitmap::FromBmp(Case.File), Exception) << Case.What;
}

// GetBitmap has to look up an image's mask at the same offset as its pixels. Both kinds of
// transparency are checked: with a background colour the masked pixel gets that colour, without
// one the target keeps what it had.
TEST(ImageListTest, AnImageTakesTheMaskOfItsOwnPlaceInTheStrip) {
  // Two images of 5 x 2, so that the second one's pixels share bytes with the first one's; in
  // the mask one pixel of each is transparent.
  TBitmap Images(10, 2);
  TBitmap Mask(10, 2);
  // Each pixel's colour holds its own place in the strip, so a pixel taken from the wrong place is
  // noticed.
  for (std::int32_t Y = 0; Y < 2; ++Y)
    for (std::int32_t X = 0; X < 10; ++X)
      Images.SetPixel(X, Y, {static_cast<std::uint8_t>(X), static_cast<std::uint8_t>(Y), 9});
  Mask.SetPixel(0, 0, Colors::White);
  // Column 8 of the strip is column 3 of the second image. The pixels not set to white count as
  // opaque.
  Mask.SetPixel(5 + 3, 1, Colors::White);
  TImageList List;
  List.SetImages(5, 2, Images, Mask);

  // The three sources differ in their last component, 3 for the old target, 6 for the background
  // and 9 for the images, so they cannot be mistaken for one another.
  constexpr TColor Old{1, 2, 3};
  constexpr TColor Background{4, 5, 6};
  for (const bool WithBackground : {false, true}) {
    List.SetBkColor(WithBackground ? std::optional(Background) : std::nullopt);
    for (const std::int32_t Index : {0, 1}) {
      TBitmap Target(5, 2);
      for (std::int32_t Y = 0; Y < 2; ++Y)
        for (std::int32_t X = 0; X < 5; ++X)
          Target.SetPixel(X, Y, Old);
      List.GetBitmap(Index, Target);
      for (std::int32_t Y = 0; Y < 2; ++Y)
        for (std::int32_t X = 0; X < 5; ++X) {
          // Reading the first image's mask for the second would make 0, 0 transparent instead of
          // 3, 1.
          const bool Transparent = Index == 0 ? X == 0 && Y == 0 : X == 3 && Y == 1;
          const TColor Expected = !Transparent     ? Images.Pixel(5 * Index + X, Y)
                                  : WithBackground ? Background
                                                   : Old;
          EXPECT_EQ(Target.Pixel(X, Y), Expected)
              << "image " << Index << " at " << X << "," << Y << " background " << WithBackground;
        }
    }
  }
}

} // namespace

namespace {

// A check box with a zone lying over its right half.
class TBoxForm : public TForm {
 public:
  // On the screen the box covers x from 100 to 199 and the zone from 150 to 199. The zone is given
  // no handlers.
  TBoxForm() {
    SetBorderStyle(TFormBorderStyle::None);
    SetBounds(100, 100, 200, 100);
    Box = Create<TCheckBox>();
    Box->SetBounds(0, 0, 100, 100);
    Create<THotZone>()->SetBounds(50, 0, 50, 100);
  }

  TCheckBox* Box = nullptr;
};

// A release anywhere within a held button's bounds clicks it, so it looks pressed just there.
TEST(ButtonLookTest, AHeldButtonLooksPressedWhereAReleaseWouldClickIt) {
  TSimPlatform Sim;
  TPlatformInstallation Installed{Sim};
  TApplication App;
  App.Initialize();
  TBoxForm* Form = nullptr;
  App.CreateForm(Form);
  Form->Show();
  App.ProcessMessages();
  // UnderZone is at 70, 50 within the form: covered by the zone, but still within the box's
  // bounds.
  const TPoint OnBox{120, 150}, UnderZone{170, 150}, Outside{600, 600};
  auto MoveTo = [](TPoint At) {
    return [At](TSimWindowSystem& Screen) { Screen.MovePointer(At); };
  };
  struct TStep {
    const char* What;
    std::function<void(TSimWindowSystem&)> Input;
    bool Pressed;
  };
  // The steps build on each other, so their order matters: the button pressed in the second is
  // held until the last. Moving off the form ends the pressed look but not the press, as coming
  // back brings the look back.
  const TStep Steps[] = {
      {"over it", MoveTo(OnBox), false},
      {"pressed", [](TSimWindowSystem& Screen) { Screen.PressButton(TMouseButton::Left); }, true},
      {"off the form", MoveTo(Outside), false},
      {"back", MoveTo(OnBox), true},
      {"under the zone on it", MoveTo(UnderZone), true},
      {"released there", [](TSimWindowSystem& Screen) { Screen.ReleaseButton(TMouseButton::Left); },
       false},
  };
  for (const TStep& Step : Steps) {
    Step.Input(Sim.Windows());
    App.ProcessMessages();
    EXPECT_EQ(Form->Box->Look().Pressed, Step.Pressed) << Step.What;
  }
  // The release over the zone clicked the box, since the press had begun on it. Being checked
  // shows that the click took effect.
  EXPECT_TRUE(Form->Box->Checked());
}

} // namespace

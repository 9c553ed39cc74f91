// The message box that a backend without one draws, run on the simulated window system: where
// its parts go, what its pixels are, how keys and the pointer answer it, and what its nested
// loop does to its owner, to timers and to a quit.

#include "platform/emulation/DrawnMessageBox.h"
#include "platform/WindowsValues.h"
#include "platform/emulation/ClassicLook.h"
#include "platform/emulation/MessageBoxIcons.h"
#include "platform/sim/SimWindowSystem.h"
#include "support/QuietWindowClient.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace WinValues;

class TTickCounter : public TTimerClient {
 public:
  int Ticks = 0;
  void TimerTick() override { ++Ticks; }
};

// A picture of what the classic look draws, to hold against the window's pixels.
class TReference : public TPixelTarget {
 public:
  TReference(std::int32_t Width, std::int32_t Height, TColor Background)
      : FWidth(Width), FPixels(static_cast<std::size_t>(Width * Height), PackPixel(Background)) {}
  void FillRect(const TRect& Rect, TColor Color) override {
    for (std::int32_t Y = Rect.Top; Y < Rect.Bottom; ++Y)
      for (std::int32_t X = Rect.Left; X < Rect.Right; ++X)
        SetPixel({X, Y}, Color);
  }
  void SetPixel(TPoint At, TColor Color) override {
    FPixels.at(static_cast<std::size_t>(At.Y * FWidth + At.X)) = PackPixel(Color);
  }
  const std::vector<std::uint32_t>& Pixels() const { return FPixels; }

 private:
  std::int32_t FWidth;
  std::vector<std::uint32_t> FPixels;
};

constexpr TRect OwnerBounds = TRect::FromSize(200, 150, 300, 200);

// What a person does while the box waits, or a look at it, which does nothing and so goes on
// to the next step at once.
struct TStep {
  template <typename TAction>
  TStep(TAction Action) : Run(std::move(Action)) {} // NOLINT: steps are written as lambdas
  std::function<void()> Run;
  bool Acts = true;
};

TStep Look(std::function<void()> Check) {
  TStep Step(std::move(Check));
  Step.Acts = false;
  return Step;
}

class DrawnMessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TWindowOptions Options;
    Options.Caption = "Owner";
    Options.Bounds = OwnerBounds;
    Options.Frame = TWindowFrame::None;
    Options.Stacking = TWindowStacking::StaysOnTop;
    Owner = Windows.CreateTopWindow(Options, OwnerClient);
    Windows.Show(Owner);
    Windows.SetOnIdle([this] {
      while (!Steps.empty()) {
        const TStep Step = std::move(Steps.front());
        Steps.pop_front();
        Step.Run();
        if (Step.Acts)
          return;
      }
    });
  }

  // Shows the box with the owner; `Then` run one action at a time, each when its loop goes
  // idle.
  std::int32_t Show(std::uint32_t Style, std::vector<TStep> Then,
                    std::string_view Text = "Something went wrong.") {
    Steps.assign(Then.begin(), Then.end());
    return ShowDrawnMessageBox(Windows, Owner, Text, "Quiletta", Style);
  }

  // The box has the keyboard while it runs.
  TWindowHandle Box() const { return Windows.FocusWindow(); }
  const TSimWindow& BoxWindow() const { return Windows.Window(Box()); }

  // Where the box drew a button's caption: the button itself.
  TRect ButtonRect(std::string_view Caption) const {
    for (const TSimTextRun& Run : BoxWindow().Texts)
      if (Run.Text == Caption)
        return Run.Bounds;
    ADD_FAILURE() << "no button " << Caption;
    return {};
  }
  TPoint OnScreen(const TRect& Client, TPoint Offset = {5, 5}) const {
    const TPoint Origin = BoxWindow().ClientOrigin();
    return {Origin.X + Client.Left + Offset.X, Origin.Y + Client.Top + Offset.Y};
  }
  TStep Key(TKey Key, TShiftState Modifiers = {}) {
    return [=, this] { Windows.PressKey(Key, Modifiers); };
  }
  TStep Click(std::string Caption) {
    return [=, this] { Windows.Click(OnScreen(ButtonRect(Caption))); };
  }
  TStep PressOn(std::string Caption) {
    return [=, this] {
      Windows.MovePointer(OnScreen(ButtonRect(Caption)));
      Windows.PressButton(TMouseButton::Left);
    };
  }
  TStep MoveTo(std::string Caption) {
    return [=, this] { Windows.MovePointer(OnScreen(ButtonRect(Caption))); };
  }
  TStep MoveAway() {
    return [this] { Windows.MovePointer(OnScreen({}, {2, 2})); }; // the margin
  }
  TStep Release() {
    return [this] { Windows.ReleaseButton(TMouseButton::Left); };
  }
  TStep CloseBox() {
    return [this] { Windows.RequestClose(Box()); };
  }

  // The window's client pixels in `Area`, row by row.
  std::vector<std::uint32_t> PixelsOf(const TRect& Area) const {
    std::vector<std::uint32_t> Pixels;
    for (std::int32_t Y = Area.Top; Y < Area.Bottom; ++Y)
      for (std::int32_t X = Area.Left; X < Area.Right; ++X)
        Pixels.push_back(PackPixel(BoxWindow().PixelAt({X, Y})));
    return Pixels;
  }
  // What the classic look draws for a button of that size, with the focus rectangle if focused.
  static std::vector<std::uint32_t> ButtonPicture(const TRect& Bounds, const TButtonLook& Look,
                                                  bool Focused) {
    TReference Picture(Bounds.Width(), Bounds.Height(), Colors::Black);
    const TRect Local{0, 0, Bounds.Width(), Bounds.Height()};
    ClassicLook::DrawPushButton(Picture, Local, Look);
    if (Focused)
      ClassicLook::DrawFocusRect(Picture, {4, 4, Local.Right - 4, Local.Bottom - 4});
    return Picture.Pixels();
  }

  TCallJournal Journal;
  TSimWindowSystem Windows{Journal};
  TQuietWindowClient OwnerClient;
  TWindowHandle Owner = TWindowHandle::None;
  std::deque<TStep> Steps;
};

TEST_F(DrawnMessageBoxTest, TheErrorReportShowsItsIconTextAndOkButtonCentredOnTheOwner) {
  const std::int32_t Answer = Show(
      MbOk | MbIconError,
      {Look([&] {
         const TSimWindow& Window = BoxWindow();
         EXPECT_EQ(Window.Options.Caption, "Quiletta");
         EXPECT_EQ(Window.Options.Frame, TWindowFrame::Dialog);
         EXPECT_EQ(Window.Options.Owner, Owner);
         EXPECT_EQ(Window.Options.Stacking, TWindowStacking::StaysOnTop); // as its owner
         EXPECT_EQ(Windows.StackingOrder().front(), Box());               // in front of its owner

         const TRect& Outer = Window.Options.Bounds;
         EXPECT_LE(std::abs((Outer.Left + Outer.Right) - (OwnerBounds.Left + OwnerBounds.Right)),
                   1);
         EXPECT_LE(std::abs((Outer.Top + Outer.Bottom) - (OwnerBounds.Top + OwnerBounds.Bottom)),
                   1);

         // The icon at the top left, as the error picture over the face colour.
         const TRect Icon = TRect::FromSize(10, 10, 32, 32);
         EXPECT_EQ(PixelsOf(Icon),
                   MessageBoxIcons::Pixels(TMessageBoxIcon::Error, ClassicLook::ButtonFace));
         // A red disc with a white cross, its strokes three pixels wide: rows through the top of
         // the disc, through both strokes, and where they meet.
         const auto Row = [&](std::int32_t Y) {
           std::string Letters;
           for (std::int32_t X = Icon.Left; X < Icon.Right; ++X) {
             const TColor Pixel = Window.PixelAt({X, Icon.Top + Y});
             Letters += Pixel == MessageBoxIcons::ErrorRed ? 'r'
                        : Pixel == Colors::White           ? 'w'
                        : Pixel == ClassicLook::ButtonFace ? 'f'
                                                           : '?';
           }
           return Letters;
         };
         EXPECT_EQ(Row(2), "fffffffffrrrrrrrrrrrrrrfffffffff");
         EXPECT_EQ(Row(8), "fffrrrrwwwrrrrrrrrrrrrwwwrrrrfff");
         EXPECT_EQ(Row(15), "frrrrrrrrrrrrrwwwwrrrrrrrrrrrrrf");

         // The one-line text beside the icon, level with its middle, in the message font.
         ASSERT_EQ(Window.Texts.front().Text, "Something went wrong.");
         const TSimTextRun& Text = Window.Texts.front();
         EXPECT_GE(Text.Bounds.Left, Icon.Right + 8);
         EXPECT_LE(std::abs((Text.Bounds.Top + Text.Bounds.Bottom) - (Icon.Top + Icon.Bottom)), 1);
         EXPECT_EQ(Text.Font.Name, "Tahoma");
         EXPECT_EQ(Text.Font.Height, 11);
         EXPECT_EQ(Text.Layout.Wrap, TTextWrap::WordWrap);

         // The button under them, in the middle, focused and so the default: the classic look's
         // pixels, ring and dots.
         const TRect Ok = ButtonRect("OK");
         EXPECT_EQ(Ok.Width(), 75);
         EXPECT_EQ(Ok.Height(), 23);
         EXPECT_GE(Ok.Top, Icon.Bottom + 10);
         EXPECT_LE(std::abs(Ok.Left + Ok.Right - Window.ClientRect().Width()), 1);
         EXPECT_EQ(Window.ClientRect().Bottom - Ok.Bottom, 10);
         EXPECT_EQ(PixelsOf(Ok), ButtonPicture(Ok, {.Default = true}, true));
       }),
       Key(TKey::Enter)});
  EXPECT_EQ(Answer, IdOk);
  EXPECT_EQ(Windows.StackingOrder(), std::vector{Owner}); // the box is gone
}

TEST_F(DrawnMessageBoxTest, ALongTextWrapsWithinTwoThirdsOfTheWorkAreaAndTheBoxStaysInIt) {
  std::string Long;
  for (int I = 0; I < 120; ++I)
    Long += "word" + std::to_string(I) + " ";
  Windows.SetBounds(Owner, TRect::FromSize(900, 600, 100, 100)); // near the bottom right
  Show(MbYesNoCancel | MbIconWarning,
       {Look([&] {
          const TSimWindow& Window = BoxWindow();
          const TRect WorkArea = Windows.WorkArea();
          const TRect& Outer = Window.Options.Bounds;
          EXPECT_LE(Outer.Width(), WorkArea.Width() * 2 / 3);
          EXPECT_GE(Outer.Width(), WorkArea.Width() / 2); // and no narrower than needs be
          EXPECT_EQ(Outer.Intersection(WorkArea), Outer);

          const TSimTextRun& Text = Window.Texts.front();
          EXPECT_GT(Text.Bounds.Height(), 3 * 13); // several lines
          EXPECT_EQ(Text.Bounds.Top, 10);          // taller than the icon: from the top
          EXPECT_LE(Text.Bounds.Right, Window.ClientRect().Right - 9);

          // Three buttons in a row under the text, 6 pixels apart, the row centred.
          const TRect Yes = ButtonRect("&Yes"), No = ButtonRect("&No"),
                      Cancel = ButtonRect("Cancel");
          EXPECT_GE(Yes.Top, Text.Bounds.Bottom + 10);
          EXPECT_EQ(No.Top, Yes.Top);
          EXPECT_EQ(Cancel.Top, Yes.Top);
          EXPECT_EQ(No.Left - Yes.Right, 6);
          EXPECT_EQ(Cancel.Left - No.Right, 6);
          EXPECT_LE(std::abs(Yes.Left + Cancel.Right - Window.ClientRect().Width()), 1);
          // The faces as the classic look draws them: the focused first one the default.
          EXPECT_EQ(PixelsOf(Yes), ButtonPicture(Yes, {.Default = true}, true));
          EXPECT_EQ(PixelsOf(No), ButtonPicture(No, {}, false));
        }),
        Key(TKey::Escape)},
       Long);
}

TEST_F(DrawnMessageBoxTest, WithoutAnOwnerTheBoxIsCentredOnTheWorkAreaInTheNormalBand) {
  Steps = {Look([&] {
             const TRect& Outer = BoxWindow().Options.Bounds;
             const TRect WorkArea = Windows.WorkArea();
             EXPECT_LE(std::abs(Outer.Left + Outer.Right - WorkArea.Left - WorkArea.Right), 1);
             EXPECT_LE(std::abs(Outer.Top + Outer.Bottom - WorkArea.Top - WorkArea.Bottom), 1);
             EXPECT_EQ(BoxWindow().Options.Stacking, TWindowStacking::Normal);
             EXPECT_EQ(BoxWindow().Options.Owner, TWindowHandle::None);
             // Without an icon the text starts at the margin.
             EXPECT_EQ(BoxWindow().Texts.front().Bounds.Left, 10);
           }),
           Key(TKey::Enter)};
  EXPECT_EQ(ShowDrawnMessageBox(Windows, TWindowHandle::None, "Hello", "Quiletta", MbOk), IdOk);
}

TEST_F(DrawnMessageBoxTest, APressedButtonLooksPressedOnlyWhileThePointerIsOverIt) {
  // Where the buttons are before the press, which moves the pressed one's caption.
  TRect Ok, Cancel;
  Show(MbOkCancel, {Look([&] {
                      Ok = ButtonRect("OK");
                      Cancel = ButtonRect("Cancel");
                    }),
                    PressOn("Cancel"), Look([&] {
                      EXPECT_EQ(PixelsOf(Cancel),
                                ButtonPicture(Cancel, {.Pressed = true, .Default = true}, true));
                      // The caption one pixel down and right.
                      EXPECT_EQ(ButtonRect("Cancel").Left, Cancel.Left + 1);
                      EXPECT_EQ(ButtonRect("Cancel").Top, Cancel.Top + 1);
                      // The focus went with the press.
                      EXPECT_EQ(PixelsOf(Ok), ButtonPicture(Ok, {}, false));
                    }),
                    MoveAway(), Look([&] {
                      EXPECT_EQ(PixelsOf(Cancel), ButtonPicture(Cancel, {.Default = true}, true));
                      EXPECT_EQ(ButtonRect("Cancel"), Cancel);
                    }),
                    Release(), Key(TKey::Escape)});
}

// Reaches the fixture's protected helpers for the table.
class DrawnMessageBoxAnswers : public DrawnMessageBoxTest {
 public:
  void Run();
};

void DrawnMessageBoxAnswers::Run() {
  using TSteps = std::vector<TStep>;
  struct TCase {
    const char* What;
    std::uint32_t Style;
    TSteps Steps;
    std::int32_t Answer;
  };
  const TCase Cases[] = {
      {"Enter on a lone OK", MbOk, {Key(TKey::Enter)}, IdOk},
      {"Esc on a lone OK", MbOk, {Key(TKey::Escape)}, IdOk},
      {"the close box on a lone OK", MbOk, {CloseBox()}, IdOk},
      {"Space presses the focused one", MbOkCancel, {Key(TKey::Space)}, IdOk},
      {"Esc with a Cancel button", MbOkCancel, {Key(TKey::Escape)}, IdCancel},
      {"the close box with a Cancel button", MbRetryCancel, {CloseBox()}, IdCancel},
      {"the second button first focused", MbOkCancel | MbDefButton2, {Key(TKey::Enter)}, IdCancel},
      {"the third button first focused",
       MbYesNoCancel | MbDefButton3,
       {Key(TKey::Enter)},
       IdCancel},
      {"a default button beyond the last one", MbYesNo | MbDefButton3, {Key(TKey::Enter)}, IdYes},
      {"Tab moves on", MbYesNo, {Key(TKey::Tab), Key(TKey::Enter)}, IdNo},
      {"Tab goes round", MbYesNo, {Key(TKey::Tab), Key(TKey::Tab), Key(TKey::Enter)}, IdYes},
      {"Shift+Tab goes back round",
       MbYesNoCancel,
       {Key(TKey::Tab, {.Shift = true}), Key(TKey::Enter)},
       IdCancel},
      {"the arrows move on and back",
       MbYesNoCancel,
       {Key(TKey::Right), Key(TKey::Down), Key(TKey::Left), Key(TKey::Enter)},
       IdNo},
      {"Up from the first goes to the last",
       MbYesNoCancel,
       {Key(TKey::Up), Key(TKey::Space)},
       IdCancel},
      {"an accelerator answers at once", MbYesNoCancel, {Key(TKey::N)}, IdNo},
      {"an accelerator with Alt", MbYesNo | MbDefButton2, {Key(TKey::Y, {.Alt = true})}, IdYes},
      {"Retry's accelerator", MbRetryCancel | MbDefButton2, {Key(TKey::R)}, IdRetry},
      {"Cancel has no accelerator",
       MbRetryCancel,
       {Key(TKey::C), Key(TKey::Tab), Key(TKey::Enter)},
       IdCancel},
      {"Yes and No without Cancel take neither Esc nor the close box",
       MbYesNo,
       {Key(TKey::Escape), CloseBox(), Key(TKey::Tab), Key(TKey::Enter)},
       IdNo},
      {"a click answers the button", MbYesNoCancel, {Click("&No")}, IdNo},
      {"a press, leaving and releasing answers nothing",
       MbYesNoCancel,
       {PressOn("Cancel"), MoveAway(), Release(), Key(TKey::Y)},
       IdYes},
      {"a release on another button answers nothing",
       MbYesNoCancel,
       {PressOn("&No"), MoveTo("&Yes"), Release(), Key(TKey::Escape)},
       IdCancel},
      {"leaving and coming back before the release answers",
       MbYesNoCancel,
       {PressOn("&No"), MoveAway(), MoveTo("&No"), Release()},
       IdNo},
      {"a press takes the focus",
       MbYesNoCancel,
       {PressOn("&No"), MoveAway(), Release(), Key(TKey::Enter)},
       IdNo},
      {"the right button does nothing",
       MbOkCancel,
       {[this] {
          Windows.MovePointer(OnScreen(ButtonRect("Cancel")));
          Windows.PressButton(TMouseButton::Right);
          Windows.ReleaseButton(TMouseButton::Right);
        },
        Key(TKey::Enter)},
       IdOk},
  };
  for (const TCase& Case : Cases) {
    EXPECT_EQ(Show(Case.Style, Case.Steps), Case.Answer) << Case.What;
    EXPECT_TRUE(Steps.empty()) << Case.What << ": answered before its last step";
    EXPECT_EQ(Windows.CaptureWindow(), TWindowHandle::None) << Case.What;
  }
}

TEST_F(DrawnMessageBoxAnswers, KeysAndThePointerGiveEachStylesAnswers) {
  Run();
}

TEST_F(DrawnMessageBoxTest, TheOwnerIsDisabledWhileTheBoxRunsAndTakesTheKeyboardBackAfter) {
  Show(MbOk, {Look([&] {
                EXPECT_FALSE(Windows.IsEnabled(Owner));
                // A click on the owner reaches nothing.
                Windows.Click({OwnerBounds.Left + 5, OwnerBounds.Top + 5});
              }),
              [&] {
                EXPECT_EQ(Windows.Window(Owner).PressesReceived, 0);
                Windows.PressKey(TKey::Enter);
              }});
  EXPECT_TRUE(Windows.IsEnabled(Owner));
  EXPECT_EQ(Windows.FocusWindow(), Owner);
}

TEST_F(DrawnMessageBoxTest, AnOwnerAlreadyDisabledStaysDisabled) {
  Windows.SetEnabled(Owner, false);
  Show(MbOk, {Key(TKey::Enter)});
  EXPECT_FALSE(Windows.IsEnabled(Owner));
}

TEST_F(DrawnMessageBoxTest, TimersKeepTickingWhileTheBoxIsOpen) {
  TTickCounter Counter;
  const TTimerId Timer = Windows.StartTimer(1000, Counter);
  // Nothing to do until the third tick: the clock moves on meanwhile.
  Windows.SetOnIdle([&] {
    if (Counter.Ticks == 3)
      Windows.PressKey(TKey::Enter);
  });
  EXPECT_EQ(Show(MbOk | MbIconInformation, {}), IdOk);
  EXPECT_EQ(Counter.Ticks, 3);
  EXPECT_EQ(Windows.Now(), 3000u);
  Windows.StopTimer(Timer);
}

TEST_F(DrawnMessageBoxTest, AQuitEndsTheBoxAsItsCloseBoxWouldAndIsLeftForTheLoopOutside) {
  const struct {
    std::uint32_t Style;
    std::int32_t Answer;
  } Cases[] = {{MbOk, IdOk}, {MbOkCancel, IdCancel}, {MbYesNo, IdOk}};
  for (const auto& Case : Cases) {
    EXPECT_EQ(Show(Case.Style, {[&] { Windows.PostQuit(7); }}), Case.Answer) << Case.Style;
    EXPECT_EQ(Windows.StackingOrder(), std::vector{Owner}) << Case.Style;
    EXPECT_TRUE(Windows.IsEnabled(Owner)) << Case.Style;
    EXPECT_EQ(Windows.DispatchNext(), TDispatchResult::Quit) << Case.Style;
    EXPECT_EQ(Windows.QuitExitCode(), 7) << Case.Style;
  }
}

} // namespace

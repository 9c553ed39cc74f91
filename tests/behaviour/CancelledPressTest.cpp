// A press on the skin's buttons whose pointer capture the window system takes away (another
// window came to the front, Alt+Tab) before the release: as with Windows' push buttons, the
// cancelled press does not click, the button's late release acts on nothing, and a pause that
// the press began ends all the same.

#include "ProgramFixture.h"

namespace {

enum class TEnding { ReleasedOn, ReleasedOff, LostThenOn, LostThenOff };

const char* NameOf(TEnding Ending) {
  switch (Ending) {
  case TEnding::ReleasedOn:
    return "released on it";
  case TEnding::ReleasedOff:
    return "released off it";
  case TEnding::LostThenOn:
    return "capture lost, then released on it";
  case TEnding::LostThenOff:
    return "capture lost, then released off it";
  }
  return "?";
}

struct TOutcome {
  int Toggles;   // modify requests of the tray icon
  bool Closed;   // the program ended
  bool Counting; // the countdown runs (it ran before the press)
  bool Visible;
};

struct TCase {
  const char* Zone;
  THotZone* TFTimer::*Member;
  TEnding Ending;
  TOutcome Expected;
};

void PrintTo(const TCase& Case, std::ostream* Out) {
  *Out << Case.Zone << ", " << NameOf(Case.Ending);
}

class CancelledPressTest : public ProgramTest, public ::testing::WithParamInterface<TCase> {
 protected:
  // The countdown runs; a left press on the zone, ended as the case says.
  TOutcome PressAndEnd(THotZone* TFTimer::*Zone, TEnding Ending) {
    Start();
    FTimer->FClosePrompt = false; // the close button closes at its release, without asking
    Windows().Click(ScreenPointOf(*FTimer->lbOnOff, {33, 33}));
    Application->ProcessMessages();
    Sim.Journal().Clear();
    const TPoint On = ScreenPointOf(*(FTimer->*Zone), {2, 2});
    const TPoint Off = ScreenPointOf(*FTimer->Image1, {120, 20}); // the skin, by the name
    Windows().MovePointer(On);
    Windows().PressButton(TMouseButton::Left);
    Application->ProcessMessages();
    if (Ending == TEnding::LostThenOn || Ending == TEnding::LostThenOff) {
      Windows().TakeCaptureAway();
      Application->ProcessMessages();
    }
    const bool BackOn = Ending == TEnding::ReleasedOn || Ending == TEnding::LostThenOn;
    Windows().MovePointer(BackOn ? On : Off);
    Windows().ReleaseButton(TMouseButton::Left);
    Application->ProcessMessages();
    return {static_cast<int>(JournalOf({"tray: modify"}).size()), Ended(),
            !Ended() && FTimer->Timer1->Enabled(), !Ended() && FTimer->Visible()};
  }
};

TEST_P(CancelledPressTest, ACancelledPressDoesNotClickButEndsItsPause) {
  const TCase& Case = GetParam();
  const TOutcome Got = PressAndEnd(Case.Member, Case.Ending);
  EXPECT_EQ(Got.Toggles, Case.Expected.Toggles);
  EXPECT_EQ(Got.Closed, Case.Expected.Closed);
  EXPECT_EQ(Got.Counting, Case.Expected.Counting);
  EXPECT_EQ(Got.Visible, Case.Expected.Visible);
}

constexpr TOutcome Toggled{1, false, false, true}, Closed{0, true, false, false},
    Hidden{0, false, true, false}, GoesOn{0, false, true, true};

INSTANTIATE_TEST_SUITE_P(
    Zones, CancelledPressTest,
    ::testing::Values(TCase{"on/off", &TFTimer::lbOnOff, TEnding::ReleasedOn, Toggled},
                      TCase{"on/off", &TFTimer::lbOnOff, TEnding::ReleasedOff, Toggled},
                      TCase{"on/off", &TFTimer::lbOnOff, TEnding::LostThenOn, GoesOn},
                      TCase{"on/off", &TFTimer::lbOnOff, TEnding::LostThenOff, GoesOn},
                      TCase{"hours up", &TFTimer::lbHourUp, TEnding::ReleasedOn, GoesOn},
                      TCase{"hours up", &TFTimer::lbHourUp, TEnding::ReleasedOff, GoesOn},
                      TCase{"hours up", &TFTimer::lbHourUp, TEnding::LostThenOn, GoesOn},
                      TCase{"hours up", &TFTimer::lbHourUp, TEnding::LostThenOff, GoesOn},
                      TCase{"minutes down", &TFTimer::lbMinDown, TEnding::LostThenOff, GoesOn},
                      TCase{"close", &TFTimer::lbClose, TEnding::ReleasedOn, Closed},
                      TCase{"close", &TFTimer::lbClose, TEnding::ReleasedOff, Closed},
                      TCase{"close", &TFTimer::lbClose, TEnding::LostThenOn, GoesOn},
                      TCase{"close", &TFTimer::lbClose, TEnding::LostThenOff, GoesOn},
                      TCase{"hide", &TFTimer::lbMinimizar, TEnding::ReleasedOn, Hidden},
                      TCase{"hide", &TFTimer::lbMinimizar, TEnding::ReleasedOff, Hidden},
                      TCase{"hide", &TFTimer::lbMinimizar, TEnding::LostThenOn, GoesOn},
                      TCase{"hide", &TFTimer::lbMinimizar, TEnding::LostThenOff, GoesOn}));

} // namespace

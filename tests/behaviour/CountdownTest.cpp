// The countdown: its tick, its display, its expiry and the last-minute show.

#include "ProgramFixture.h"
#include "countdown/TwoDigits.h"

#include <array>
#include <limits>

namespace {

constexpr std::int32_t Smallest = std::numeric_limits<std::int32_t>::min();

class CountdownTest : public ProgramTest {
 protected:
  void StartCounting(std::int32_t Hours, std::int32_t Minutes, std::int32_t Seconds) {
    Start();
    SetTime(Hours, Minutes, Seconds);
    FTimer->Timer1->SetEnabled(true);
  }
};

struct TExpiry {
  std::int32_t Hours, Minutes, Seconds;
  std::uint64_t ExpiringTick;
};

void PrintTo(const TExpiry& Case, std::ostream* Out) {
  *Out << Case.Hours << ":" << Case.Minutes << ":" << Case.Seconds;
}

class ExpiryTest : public CountdownTest, public ::testing::WithParamInterface<TExpiry> {};

TEST_P(ExpiryTest, ExpiresOneTickAfterShowingZero) {
  const TExpiry& Case = GetParam();
  StartCounting(Case.Hours, Case.Minutes, Case.Seconds);

  Ticks(Case.ExpiringTick - 1);
  EXPECT_FALSE(Ended());
  EXPECT_FALSE(FTimer->FShutdownPending);
  EXPECT_EQ(Shown(), "00:00:00");
  EXPECT_TRUE(Power().Calls().empty());

  Ticks(1);
  EXPECT_TRUE(Ended());
  EXPECT_TRUE(FTimer->FShutdownPending);
  EXPECT_FALSE(FTimer->Timer1->Enabled());
  EXPECT_EQ(Windows().Now(), Case.ExpiringTick * 1000);
  // The window closes still showing zero, not the -1:59:59 that the fields now hold.
  EXPECT_EQ(Shown(), "00:00:00");
  EXPECT_EQ(OnScreen(), "00:00:00");
  EXPECT_EQ(Power().ShutdownsStarted(), 1);
}

INSTANTIATE_TEST_SUITE_P(StartTimes, ExpiryTest,
                         ::testing::Values(TExpiry{0, 0, 0, 1}, TExpiry{0, 1, 0, 61},
                                           TExpiry{1, 0, 0, 3601}, TExpiry{99, 59, 59, 360000}),
                         [](const ::testing::TestParamInfo<TExpiry>& Info) {
                           return "Tick" + std::to_string(Info.param.ExpiringTick);
                         });

TEST_F(CountdownTest, FirstTickBorrowsAcrossMinutesAndHours) {
  struct TCase {
    std::int32_t Hours, Minutes, Seconds;
    const char* After;
  };
  const TCase Cases[] = {
      {0, 1, 0, "00:00:59"},
      {1, 0, 0, "00:59:59"},
      {0, 10, 37, "00:10:36"},
      {12, 30, 0, "12:29:59"},
      {99, 0, 0, "98:59:59"},
      // Stored values out of range count on as they are.
      {0, 99, 0, "00:98:59"},
      // Negative minutes borrow at every tick, not only after the seconds ran out.
      {1, -5, 10, "00:59:09"},
  };
  StartCounting(0, 30, 0);
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.After);
    SetTime(Case.Hours, Case.Minutes, Case.Seconds);
    Ticks(1);
    EXPECT_EQ(Shown(), Case.After);
    EXPECT_EQ(OnScreen(), Case.After);
    EXPECT_FALSE(Ended());
  }
}

// A stored negative hours value, or one so far out of range that counting down cannot go
// lower, still expires at once.
class FirstTickExpiryTest : public CountdownTest,
                            public ::testing::WithParamInterface<std::array<std::int32_t, 3>> {};

TEST_P(FirstTickExpiryTest, Expires) {
  const auto& [Hours, Minutes, Seconds] = GetParam();
  StartCounting(Hours, Minutes, Seconds);
  Ticks(1);
  EXPECT_TRUE(Ended());
  EXPECT_TRUE(FTimer->FShutdownPending);
  EXPECT_EQ(Power().ShutdownsStarted(), 1);
}

INSTANTIATE_TEST_SUITE_P(StoredTimes, FirstTickExpiryTest,
                         ::testing::Values(std::array{-1, 30, 20}, std::array{-7, 0, 0},
                                           std::array{Smallest, 0, 0}, std::array{0, Smallest, 0}),
                         [](const auto& Info) { return "Case" + std::to_string(Info.index); });

TEST_F(CountdownTest, StandsStillWhileStopped) {
  Start();
  Ticks(120);
  EXPECT_EQ(Shown(), "00:01:00");
  EXPECT_FALSE(Ended());
  EXPECT_EQ(Windows().RunningTimers(), 0u);
}

TEST_F(CountdownTest, LastMinuteBringsAHiddenWindowBackInFront) {
  StartCounting(1, 1, 0);
  FTimer->Hide();
  Ticks(1); // 01:00:59: no minutes left, but an hour
  EXPECT_FALSE(FTimer->Visible());

  SetTime(0, 1, 2);
  TWindowOptions Other;
  Other.Stacking = TWindowStacking::StaysOnTop;
  const TWindowHandle OtherProgram = Windows().CreateForeignWindow(Other);

  Ticks(2); // 00:01:00 is not yet the last minute
  EXPECT_FALSE(FTimer->Visible());

  Ticks(1); // 00:00:59
  EXPECT_TRUE(FTimer->Visible());
  EXPECT_EQ(Windows().StackingOrder().front(), FTimer->Handle());
  EXPECT_NE(Windows().StackingOrder().front(), OtherProgram);
  EXPECT_EQ(Windows().FocusWindow(), FTimer->Handle());

  // Hidden again in the last minute, it is back at the next tick.
  FTimer->Hide();
  Ticks(1);
  EXPECT_TRUE(FTimer->Visible());
  EXPECT_EQ(Shown(), "00:00:58");
}

TEST(TwoDigitsTest, PadsToTwoDigitsKeepingTheSign) {
  const std::pair<std::int32_t, const char*> Cases[] = {
      {0, "00"},    {7, "07"},   {42, "42"},   {99, "99"},
      {100, "100"}, {-5, "-05"}, {-42, "-42"}, {Smallest, "-2147483648"},
  };
  for (const auto& [Value, Text] : Cases)
    EXPECT_EQ(TwoDigits(Value), Text) << Value;
}

} // namespace

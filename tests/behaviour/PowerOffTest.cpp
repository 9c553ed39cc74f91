// The power-off request: whichever step of enabling the privilege fails, exactly one forced
// power-off request follows, and nothing is shown.

#include "ProgramFixture.h"

#include <optional>

namespace {

// The journal's texts for the three privilege steps when they succeed. Each must end in "ok",
// which Failed replaces.
const char* const OpenToken = "OpenProcessToken(current process, access 40) ok";
const char* const Lookup = R"(LookupPrivilegeValueA("", "SeShutdownPrivilege") ok)";
const char* const Adjust = "AdjustTokenPrivileges(token, disable all false, count 1 luid 19 "
                           "attributes 2, length 0, return length given) ok";

// One row of the suite: what is made to go wrong, and the complete list of power calls expected
// then.
struct TFailure {
  const char* Name;
  std::optional<TPowerStep> Failing = std::nullopt; // the step that fails; none: all succeed
  bool AccountMayShutDown = true;
  std::vector<std::string> Calls;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const TFailure& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class PowerOffTest : public ProgramTest, public ::testing::WithParamInterface<TFailure> {};

// The failure is arranged before the program starts. Whole lists are compared, so a missing,
// repeated or reordered call fails as well as a wrong one.
TEST_P(PowerOffTest, RequestsTheForcedPowerOffExactlyOnce) {
  const TFailure& Case = GetParam();
  if (Case.Failing)
    Power().Fail(*Case.Failing);
  Power().SetAccountMayShutDown(Case.AccountMayShutDown);
  Start();
  FTimer->ShutDownComputer();
  EXPECT_EQ(Power().Calls(), Case.Calls);
  EXPECT_TRUE(Windows().MessageBoxes().empty());
}

// Swaps the last two characters, so OpenToken becomes "OpenProcessToken(current process, access
// 40) failed". Use it only on texts that end in "ok".
std::string Failed(std::string Call) {
  return Call.replace(Call.size() - 2, 2, "failed");
}

// A failed step cuts out the privilege steps after it: with no token there is neither a lookup nor
// an adjustment. ExitWindowsEx still follows in each row, and is granted only in the first.
INSTANTIATE_TEST_SUITE_P(
    Steps, PowerOffTest,
    ::testing::Values(
        TFailure{.Name = "AllSucceed",
                 .Calls = {"GetCurrentProcess()", OpenToken, Lookup, Adjust,
                           "ExitWindowsEx(13, 0) granted"}},
        TFailure{
            .Name = "TokenNotOpened",
            .Failing = TPowerStep::OpenProcessToken,
            .Calls = {"GetCurrentProcess()", Failed(OpenToken), "ExitWindowsEx(13, 0) refused"}},
        TFailure{.Name = "PrivilegeNotFound",
                 .Failing = TPowerStep::LookupPrivilegeValue,
                 .Calls = {"GetCurrentProcess()", OpenToken, Failed(Lookup),
                           "ExitWindowsEx(13, 0) refused"}},
        TFailure{.Name = "AdjustmentFails",
                 .Failing = TPowerStep::AdjustTokenPrivileges,
                 .Calls = {"GetCurrentProcess()", OpenToken, Lookup, Failed(Adjust),
                           "ExitWindowsEx(13, 0) refused"}},
        // The adjustment succeeds without assigning anything; the system refuses the request.
        TFailure{.Name = "AccountMayNotShutDown",
                 .AccountMayShutDown = false,
                 .Calls = {"GetCurrentProcess()", OpenToken, Lookup, Adjust,
                           "ExitWindowsEx(13, 0) refused"}}),
    [](const ::testing::TestParamInfo<TFailure>& Info) { return Info.param.Name; });

TEST_F(ProgramTest, ARefusedPowerOffStillEndsTheProgramQuietly) {
  Power().SetAccountMayShutDown(false);
  Start();
  // The program starts with one minute to go. This leaves one second, so two ticks are enough to
  // run the countdown out and end the program.
  FTimer->FSeconds = 1;
  FTimer->FMinutes = 0;
  FTimer->Timer1->SetEnabled(true);
  Ticks(2);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(Power().Calls().back(), "ExitWindowsEx(13, 0) refused");
  EXPECT_TRUE(Windows().MessageBoxes().empty());
}

} // namespace

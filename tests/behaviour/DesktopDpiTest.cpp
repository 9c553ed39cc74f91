// The screen's dots per inch as the Linux program reads them from the desktop's settings: the
// resource database's Xft.dpi, GDK_SCALE over it, and 96 where neither says something usable.

#include "platform/linux/DesktopDpi.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace {

struct TDpiCase {
  const char* Name;
  std::optional<std::string_view> Resources;
  std::optional<std::string_view> GdkScale;
  std::int32_t Dpi;
  friend void PrintTo(const TDpiCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class DesktopDpiTest : public testing::TestWithParam<TDpiCase> {};

TEST_P(DesktopDpiTest, ReadsTheDesktopsSetting) {
  EXPECT_EQ(DesktopDpi(GetParam().Resources, GetParam().GdkScale), GetParam().Dpi);
}

constexpr std::string_view Others = "Xcursor.size:\t24\n*customization:\t-color\n";

INSTANTIATE_TEST_SUITE_P(
    Settings, DesktopDpiTest,
    testing::Values(TDpiCase{"Nothing", std::nullopt, std::nullopt, 96},
                    TDpiCase{"NoXftDpi", Others, std::nullopt, 96},
                    TDpiCase{"EmptyDatabase", "", std::nullopt, 96},
                    TDpiCase{"Unit", "Xft.dpi:\t96\n", std::nullopt, 96},
                    TDpiCase{"Double", "Xcursor.size:\t24\nXft.dpi:\t192\nXft.hinting:\t1\n",
                             std::nullopt, 192},
                    TDpiCase{"Fraction", "Xft.dpi:\t144.0\n", std::nullopt, 144},
                    TDpiCase{"HalfRoundsUp", "Xft.dpi:\t120.5\n", std::nullopt, 121},
                    TDpiCase{"NoNewlineAtTheEnd", "Xft.dpi:\t192", std::nullopt, 192},
                    TDpiCase{"SpacesAround", "Xft.dpi :  168  \n", std::nullopt, 168},
                    // The resource manager's rules: the last setting counts, comments do not, a
                    // wildcard matches, and another class's dpi is not Xft's.
                    TDpiCase{"LastWins", "Xft.dpi:\t96\nXft.dpi:\t144\n", std::nullopt, 144},
                    TDpiCase{"Comment", "! Xft.dpi:\t192\n", std::nullopt, 96},
                    TDpiCase{"Wildcard", "*dpi:\t120\n", std::nullopt, 120},
                    TDpiCase{"OtherProgram", "Emacs.dpi:\t192\n", std::nullopt, 96},
                    TDpiCase{"Junk", "Xft.dpi:\thigh\n", std::nullopt, 96},
                    TDpiCase{"TrailingJunk", "Xft.dpi:\t192dpi\n", std::nullopt, 96},
                    TDpiCase{"Empty", "Xft.dpi:\n", std::nullopt, 96},
                    TDpiCase{"Zero", "Xft.dpi:\t0\n", std::nullopt, 96},
                    TDpiCase{"Negative", "Xft.dpi:\t-192\n", std::nullopt, 96},
                    TDpiCase{"Huge", "Xft.dpi:\t1e9\n", std::nullopt, 96},
                    TDpiCase{"Low", "Xft.dpi:\t72\n", std::nullopt, 72},
                    // GDK_SCALE is a whole factor, and counts over Xft.dpi, down as well as up;
                    // where it says nothing usable, Xft.dpi counts.
                    TDpiCase{"ScaleOverUnitDpi", "Xft.dpi:\t96\n", "2", 192},
                    TDpiCase{"ScaleOverDoubleDpi", "Xft.dpi:\t192\n", "1", 96},
                    TDpiCase{"ScaleAlone", std::nullopt, "3", 288},
                    TDpiCase{"FractionalScale", "Xft.dpi:\t144\n", "1.5", 144},
                    TDpiCase{"ZeroScale", "Xft.dpi:\t192\n", "0", 192},
                    TDpiCase{"EmptyScale", "Xft.dpi:\t192\n", "", 192},
                    TDpiCase{"JunkScale", std::nullopt, "two", 96},
                    TDpiCase{"HugeScale", std::nullopt, "4294967298", 96}),
    [](const testing::TestParamInfo<TDpiCase>& Info) { return std::string(Info.param.Name); });

} // namespace

#include "platform/linux/DesktopDpi.h"

#include "platform/linux/Xlib.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr std::int32_t UnitDpi = 96;
constexpr std::int32_t MostDpi = 10 * UnitDpi;

std::string_view Trimmed(std::string_view Text) {
  const auto First = Text.find_first_not_of(" \t");
  if (First == std::string_view::npos)
    return {};
  return Text.substr(First, Text.find_last_not_of(" \t") + 1 - First);
}

// A whole factor, as GDK_SCALE gives it.
std::optional<std::int32_t> FromScale(std::string_view Text) {
  const std::string_view Digits = Trimmed(Text);
  std::int32_t Factor = 0;
  const auto [End, Error] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Factor);
  if (Error != std::errc{} || End != Digits.data() + Digits.size() || Digits.empty() ||
      Factor < 1 || Factor > MostDpi / UnitDpi)
    return std::nullopt;
  return Factor * UnitDpi;
}

// Xft.dpi may carry a fraction ("144.0", "120.5"); the nearest whole number, halves up.
std::optional<std::int32_t> FromXftDpi(std::string_view Text) {
  const std::string_view Number = Trimmed(Text);
  double Dpi = 0;
  const auto [End, Error] = std::from_chars(Number.data(), Number.data() + Number.size(), Dpi);
  if (Error != std::errc{} || End != Number.data() + Number.size() || Number.empty() ||
      !(Dpi >= 1 && Dpi < MostDpi + 0.5))
    return std::nullopt;
  return static_cast<std::int32_t>(std::floor(Dpi + 0.5));
}

// Xft.dpi of the database, as the resource manager matches it (Xft*dpi and *dpi count too).
std::optional<std::string> XftDpiOf(std::string_view Resources) {
  XrmInitialize();
  const std::string Text(Resources); // the resource manager reads up to a nul
  XrmDatabase Database = XrmGetStringDatabase(Text.c_str());
  if (Database == nullptr)
    return std::nullopt;
  char* Type = nullptr;
  XrmValue Value{};
  std::optional<std::string> Found;
  if (XrmGetResource(Database, "Xft.dpi", "Xft.Dpi", &Type, &Value) != 0 && Value.addr != nullptr)
    Found.emplace(Value.addr); // a string resource, nul included
  XrmDestroyDatabase(Database);
  return Found;
}

} // namespace

std::int32_t DesktopDpi(std::optional<std::string_view> Resources,
                        std::optional<std::string_view> GdkScale) {
  if (GdkScale)
    if (const std::optional<std::int32_t> Dpi = FromScale(*GdkScale))
      return *Dpi;
  if (Resources)
    if (const std::optional<std::string> Value = XftDpiOf(*Resources))
      if (const std::optional<std::int32_t> Dpi = FromXftDpi(*Value))
        return *Dpi;
  return UnitDpi;
}

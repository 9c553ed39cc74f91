#pragma once
// The screen's dots per inch as the desktop's toolkits read them on X.
// Implements: GDK_SCALE, a whole factor of 96 dots per inch, over Xft.dpi of the screen's
// resource database (the root's RESOURCE_MANAGER text, read as Xlib's resource manager reads
// it: comments, wildcards and the last setting of a name), and 96 without either.
// Leaves out: fractional factors in GDK_SCALE, Qt's own variables, the Xft/DPI of an XSETTINGS
// manager (desktops that run one mostly write Xft.dpi into the resources too), and the X
// server's own screen size in millimetres, which servers seldom tell truly.

#include <cstdint>
#include <optional>
#include <string_view>

// `Resources`: the resource database's text, none when the root has none; `GdkScale`: the
// variable's value, none when it is not set. A value that is not a number, or lies outside 1 to
// 960 dots per inch (a factor of 1 to 10), is taken for a mistake and passed over.
std::int32_t DesktopDpi(std::optional<std::string_view> Resources,
                        std::optional<std::string_view> GdkScale);

#pragma once
// The tray icon as a window embedded in an XEmbed system tray (the System Tray Protocol), on the
// window system's own connection and in its own message wait. No X type shows here.

#include "platform/linux/ForeignEvents.h"
#include "platform/linux/TrayItem.h"

#include <memory>

// The icon, docked in the screen's tray when there is one and again whenever a tray manager
// appears. `Client` and `X` outlive it.
std::unique_ptr<TTrayItem> OpenXEmbedTrayIcon(TTrayItemClient& Client, TSharedConnection& X,
                                              const TTrayLook& Look);

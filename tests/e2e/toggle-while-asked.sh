#!/usr/bin/env bash
# The tray icon's right button while the close question is open: the steps are shared with the
# other program's scenario; here the icon is Wine's tray's first one.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

tray_toggle() { tray_click 3; }
tray_shows() { expect_tray_icon "$@"; }
# shellcheck source=SCRIPTDIR/shared/toggle-while-asked.sh
source "$(dirname "$0")/shared/toggle-while-asked.sh"

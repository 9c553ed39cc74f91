#!/usr/bin/env bash
# The tray item in lxqt-panel, with its Status Notifier plugin alone, which brings its own
# StatusNotifierWatcher: the steps of tray-host-steps.sh. What the panel sends: Activate for a
# left click (two for a double-click), SecondaryActivate for the middle one; a right click opens
# the item's menu (AboutToShow, then Event "opened"), a click on its entry sends Event "closed"
# and then "clicked", and a second right click closes the menu again ("closed" alone).
# The panel runs on the session's display and private session bus, with a configuration of the
# scenario's own; it skips itself (77) where lxqt-panel is not installed.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

if ! command -v lxqt-panel >/dev/null; then
  echo "SKIP: needs lxqt-panel"
  exit 77
fi
assert_no_bus_name org.kde.StatusNotifierWatcher "before the panel"

# A panel 40 pixels high and 120 wide at the top left of the screen, in a colour of its own,
# holding the Status Notifier plugin alone with its icons at 32 pixels, a size of the program's
# pictures: the panel then shows that picture's own pixels, blending its rim with a rounding of
# its own. The system's defaults stay out of it (XDG_CONFIG_DIRS).
E2E_TRAY_COLOUR='#2040A0' TRAY_AREA=(0 0 120 40) E2E_TRAY_FUZZ=2%
mkdir -p "$XDG_CONFIG_HOME/lxqt" "$E2E_ART/no-config-dirs"
cat >"$XDG_CONFIG_HOME/lxqt/panel.conf" <<'CONF'
panels=panel1

[panel1]
plugins=statusnotifier
position=Top
alignment=-1
panelSize=40
iconSize=32
lineCount=1
width=120
width-percent=false
background-color=@Variant(\0\0\0\x43\x1\xff\xff\x20\x20\x40\x40\xa0\xa0\0\0)
opacity=100
hidable=false

[statusnotifier]
type=statusnotifier
alignment=Left
CONF
# Qt on X11, with no accessibility bus to look for.
export XDG_CONFIG_DIRS=$E2E_ART/no-config-dirs QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=0 NO_AT_BRIDGE=1

_e2e_check_buses
log=$E2E_ART/lxqt-panel.log
lxqt-panel </dev/null >>"$log" 2>&1 &
panel=$!
E2E_PIDS+=("$panel lxqt-panel")
wait_bus_name org.kde.StatusNotifierWatcher "lxqt-panel ($log)" "$panel" >/dev/null

# shellcheck source=SCRIPTDIR/tray-host-steps.sh
source "$(dirname "$0")/tray-host-steps.sh"

#!/usr/bin/env bash
# With no StatusNotifierWatcher on the session bus, the tray icon docks in an XEmbed system tray:
# tint2 with a panel of its tray alone. The icon shows the program's icon; a left press on it
# shows the hidden window (on the press, as Windows' shell sends it); a right click starts the
# countdown and the icon turns to the running one, another stops it, a double-click toggles once.
# When the tray ends and
# another starts, the icon docks in the new one. When a watcher appears on the bus, the icon
# leaves the XEmbed tray for it, and comes back when the watcher goes.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

ART_DIR=$(cd "$(dirname "$0")/../../src/mainwindow/art" && pwd)
# tint2 offers no alpha visual here (no compositor runs): the icon's pixels show whole or not.
E2E_TRAY_COLOUR='#2040a0' E2E_TRAY_HALF_ALPHA=1
# No watcher takes the item: the carrier has to be the XEmbed tray.
assert_no_bus_name org.kde.StatusNotifierWatcher "already"

start_tint2 32
start_program
wait_window Quiletta
shown=$WIN
wait_icon
assert_eq "$ICON_W x $ICON_H" "32 x 32" "the icon's size in the tray"
assert_icon_shows "$ART_DIR/mainicon.ico" "at the start"

# Hidden by its button, the window comes back on a left press on the icon, before the release.
click_at "$shown" 230 42
wait_window_gone Quiletta 5
xdotool mousemove $((ICON_X + ICON_W / 2)) $((ICON_Y + ICON_H / 2)) mousedown 1
wait_window Quiletta 5
xdotool mouseup 1
assert_eq "$WIN" "$shown" "the window shown by the icon's left press"

# The right button starts the countdown and stops it again.
xdotool mousemove $((ICON_X + ICON_W / 2)) $((ICON_Y + ICON_H / 2)) click 3
assert_icon_shows "$ART_DIR/formicon.ico" "once the right click started the countdown"
assert_seconds_run "$shown" "after the icon's right click"
sleep 0.6 # not the second press of a double-click
xdotool mousemove $((ICON_X + ICON_W / 2)) $((ICON_Y + ICON_H / 2)) click 3
assert_icon_shows "$ART_DIR/mainicon.ico" "once another right click stopped the countdown"
assert_seconds_still "$shown" "after the icon's second right click"
# A double-click: the second press comes as a double-click's, which toggles nothing.
sleep 0.6
xdotool mousemove $((ICON_X + ICON_W / 2)) $((ICON_Y + ICON_H / 2)) click --repeat 2 --delay 100 3
assert_icon_shows "$ART_DIR/formicon.ico" "once a right double-click started the countdown"
assert_seconds_run "$shown" "after the icon's right double-click"
sleep 0.6
xdotool mousemove $((ICON_X + ICON_W / 2)) $((ICON_Y + ICON_H / 2)) click 3
assert_icon_shows "$ART_DIR/mainicon.ico" "once a right click stopped the countdown again"

# Another tray: the icon docks again.
_e2e_end_pid "$TRAY_PID" tint2
start_tint2 32
wait_icon
assert_icon_shows "$ART_DIR/mainicon.ico" "in the tray started anew"

# A watcher appears (python3-dbusmock with the one method the item calls, there before the mock
# answers anything): the item registers with it, and the icon leaves the XEmbed tray.
start_tray_watcher
watcher=$E2E_WATCHER_PID
start=$(_e2e_now)
until grep -q RegisterStatusNotifierItem "$E2E_WATCHER_LOG" 2>/dev/null; do
  _e2e_before "$start" 10 || fail "the item did not register with the watcher within 10 s"
  sleep 0.1
done
start=$(_e2e_now)
while xwininfo -id "$ICON" 2>/dev/null | grep -q IsViewable; do
  _e2e_before "$start" 5 || fail "the icon stayed in the XEmbed tray with a watcher on the bus"
  sleep 0.1
done
assert_eq "$(xdotool search --classname '^quiletta-tray$' 2>/dev/null | wc -l)" 0 \
  "icon windows with a watcher on the bus"
# The watcher goes: back to the XEmbed tray.
_e2e_end_pid "$watcher" python3
wait_icon
assert_icon_shows "$ART_DIR/mainicon.ico" "once the watcher went"

park_pointer
close_program
assert_eq "$E2E_PROG_RC" 0 "exit code after the close request"

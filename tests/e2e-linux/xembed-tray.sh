#!/usr/bin/env bash
# With no StatusNotifierWatcher on the session bus, the tray icon docks in an XEmbed system tray:
# tint2 with a panel of its tray alone. The icon shows the program's icon; a left press on it
# shows the hidden window (on the press, as Windows' shell sends it); a right click starts the
# countdown and the icon turns to the running one, another stops it. When the tray ends and
# another starts, the icon docks in the new one. When a watcher appears on the bus, the icon
# leaves the XEmbed tray for it, and comes back when the watcher goes.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

ART_DIR=$(cd "$(dirname "$0")/../../src/mainwindow/art" && pwd)
PANEL_COLOUR='#2040a0'
# A panel at the top left, in openbox's top margin, 48 pixels high: its tray's icons are 32 pixels,
# the size of the program's icon, so that what the tray shows is the icon's own pixels.
cat >"$E2E_ART/tint2rc" <<CONF
rounded = 0
border_width = 0
background_color = $PANEL_COLOUR 100
border_color = #000000 0

panel_items = S
panel_size = 120 48
panel_margin = 0 0
panel_padding = 4 4 4
panel_background_id = 1
panel_position = top left horizontal
panel_layer = top
panel_dock = 0
wm_menu = 0
strut_policy = none
autohide = 0
disable_transparency = 1
systray_padding = 4 4 4
systray_background_id = 0
systray_sort = left2right
systray_icon_size = 32
systray_icon_asb = 100 0 0
systray_monitor = 1
CONF

start_tray() {
  tint2 -c "$E2E_ART/tint2rc" </dev/null >>"$E2E_ART/tint2.log" 2>&1 &
  TRAY_PID=$!
  E2E_PIDS+=("$TRAY_PID tint2")
}

# Waits up to 10 s for the icon's window to be viewable in a tray; sets ICON and ICON_X ICON_Y
# ICON_W ICON_H.
wait_icon() {
  local start id info
  start=$(_e2e_now)
  while :; do
    for id in $(xdotool search --classname '^quiletta-tray$' 2>/dev/null || true); do
      info=$(xwininfo -id "$id" 2>/dev/null) || continue
      [[ $info == *'Map State: IsViewable'* ]] || continue
      ICON=$id
      ICON_X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
      ICON_Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
      ICON_W=$(sed -n 's/^ *Width: *//p' <<<"$info")
      ICON_H=$(sed -n 's/^ *Height: *//p' <<<"$info")
      return 0
    done
    assert_program_running
    _e2e_before "$start" 10 || fail "no icon of the program in the tray within 10 s"
    sleep 0.1
  done
}

# Waits up to 5 s until the tray shows the icon ICO over the panel, pixel for pixel.
assert_icon_shows() { # ICO WHAT
  local start want=$E2E_ART/icon-want.png got=$E2E_ART/icon-got.png shot=$E2E_ART/screen.png n
  convert "$1" -background "$PANEL_COLOUR" -flatten "$want"
  start=$(_e2e_now)
  while :; do
    screenshot "$shot"
    crop_rect "$shot" "$ICON_X" "$ICON_Y" "$ICON_W" "$ICON_H" "$got"
    n=$(image_diff "$got" "$want")
    ((n == 0)) && return 0
    _e2e_before "$start" 5 || break
    sleep 0.2
  done
  fail "the tray's icon differs from $(basename "$1") in $n pixels $2 ($got, $want)"
}

# No watcher takes the item: the carrier has to be the XEmbed tray.
if busctl --address="$DBUS_SESSION_BUS_ADDRESS" status org.kde.StatusNotifierWatcher >/dev/null 2>&1; then
  fail "a StatusNotifierWatcher is on the session bus"
fi

start_tray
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
xdotool mousemove $((ICON_X + ICON_W / 2)) $((ICON_Y + ICON_H / 2)) click 3
assert_icon_shows "$ART_DIR/mainicon.ico" "once another right click stopped the countdown"
assert_seconds_still "$shown" "after the icon's second right click"

# Another tray: the icon docks again.
_e2e_end_pid "$TRAY_PID" tint2
start_tray
wait_icon
assert_icon_shows "$ART_DIR/mainicon.ico" "in the tray started anew"

# A watcher appears (python3-dbusmock with the one method the item calls, there before the mock
# answers anything): the item registers with it, and the icon leaves the XEmbed tray.
cat >"$E2E_ART/watcher_template.py" <<'PY'
BUS_NAME = 'org.kde.StatusNotifierWatcher'
MAIN_OBJ = '/StatusNotifierWatcher'
MAIN_IFACE = 'org.kde.StatusNotifierWatcher'
SYSTEM_BUS = False

def load(mock, parameters):
    mock.AddMethods(MAIN_IFACE, [('RegisterStatusNotifierItem', 's', '', '')])
PY
_e2e_check_buses
/usr/bin/python3 -m dbusmock --session --template "$E2E_ART/watcher_template.py" \
  --logfile "$E2E_ART/watcher.log" </dev/null >"$E2E_ART/watcher-mock.log" 2>&1 &
watcher=$!
E2E_PIDS+=("$watcher python3")
start=$(_e2e_now)
until grep -q RegisterStatusNotifierItem "$E2E_ART/watcher.log" 2>/dev/null; do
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

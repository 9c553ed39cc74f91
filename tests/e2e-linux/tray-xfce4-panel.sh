#!/usr/bin/env bash
# The tray item in a real host: xfce4-panel with its status tray alone, whose plugin brings its own
# StatusNotifierWatcher. The item registers with it and the panel shows its picture, pixel for
# pixel at 32 pixels. Clicked on the panel as a person would: a left click (Activate) shows the
# hidden window again; a right click opens the item's menu, whose one entry starts the countdown
# (and the picture changes) and stops it again; the middle click (SecondaryActivate) changes
# nothing. A left double-click shows the hidden window once and toggles nothing; a right
# double-click toggles at most once.
# The panel and its xfconfd run on the session's display and private session bus, with a
# configuration of the scenario's own; it skips itself (77) where xfce4-panel is not installed.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

XFCONFD=$(compgen -G "/usr/lib/*/xfce4/xfconf/xfconfd" | head -n 1 || true)
if ! command -v xfce4-panel >/dev/null || [[ ! -x $XFCONFD ]]; then
  echo "SKIP: needs xfce4-panel and xfconf"
  exit 77
fi
if busctl --address="$DBUS_SESSION_BUS_ADDRESS" status org.kde.StatusNotifierWatcher >/dev/null 2>&1; then
  fail "a StatusNotifierWatcher is on the session bus before the panel"
fi
ART_DIR=$E2E_ARTWORK
E2E_TRAY_COLOUR='#20409F'

# A panel 40 pixels high at the top left of the screen, in the colour above, holding the status
# tray alone with its icons at 32 pixels, the size of the program's picture: the panel then shows
# the picture's own pixels. The system's defaults stay out of it (XDG_CONFIG_DIRS), so no first
# start's question comes up.
channel=$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml
mkdir -p "$channel" "$E2E_ART/no-config-dirs"
cat >"$channel/xfce4-panel.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="length" type="uint" value="20"/>
      <property name="size" type="uint" value="40"/>
      <property name="background-style" type="uint" value="1"/>
      <property name="background-rgba" type="array">
        <value type="double" value="0.125"/>
        <value type="double" value="0.25"/>
        <value type="double" value="0.625"/>
        <value type="double" value="1"/>
      </property>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray">
      <property name="icon-size" type="int" value="32"/>
      <property name="square-icons" type="bool" value="false"/>
    </property>
  </property>
</channel>
XML
# GTK's side services (accessibility, settings, virtual files) stay off: nothing on the private
# bus would answer them.
export XDG_CONFIG_DIRS=$E2E_ART/no-config-dirs NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory GIO_USE_VFS=local
unset SESSION_MANAGER

# Waits up to 15 s until NAME has an owner on the session bus; prints the owner's PID.
wait_bus_name() { # NAME WHAT PID
  local start pid
  start=$(_e2e_now)
  until pid=$(busctl --address="$DBUS_SESSION_BUS_ADDRESS" status "$1" 2>/dev/null | sed -n 's/^PID=//p') && [[ -n $pid ]]; do
    _e2e_alive "$3" || fail "$2 ended at its start ($E2E_ART/xfce4-panel.log)"
    _e2e_before "$start" 15 || fail "$2 took no name $1 within 15 s"
    sleep 0.1
  done
  echo "$pid"
}

# Waits up to 5 s until the panel's watcher lists the program's item.
wait_tray_item_in_host() {
  local start
  start=$(_e2e_now)
  until busctl --address="$DBUS_SESSION_BUS_ADDRESS" get-property org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems 2>/dev/null | grep -q "\"org.kde.StatusNotifierItem-$E2E_PROG_PID-"; do
    assert_program_running
    _e2e_before "$start" 5 || fail "the panel's watcher lists no item of the program within 5 s"
    sleep 0.1
  done
}

_e2e_check_buses
"$XFCONFD" </dev/null >>"$E2E_ART/xfce4-panel.log" 2>&1 &
xfconfd=$!
E2E_PIDS+=("$xfconfd xfconfd")
wait_bus_name org.xfce.Xfconf xfconfd "$xfconfd" >/dev/null
xfce4-panel --sm-client-disable </dev/null >>"$E2E_ART/xfce4-panel.log" 2>&1 &
panel=$!
E2E_PIDS+=("$panel xfce4-panel")
# The status tray runs in a process of its own, which holds the watcher.
tray=$(wait_bus_name org.kde.StatusNotifierWatcher "the panel's status tray" "$panel")
E2E_PIDS+=("$tray $(cat "/proc/$tray/comm")")

# What the host and the program say to each other, one line a message.
dbus-monitor --address "$DBUS_SESSION_BUS_ADDRESS" --profile </dev/null >"$E2E_ART/bus.log" 2>&1 &
E2E_PIDS+=("$! dbus-monitor")
# The program's NewIcon signals since the line MARK of the log: one for each change of picture.
new_icons() { tail -n +"$(($1 + 1))" "$E2E_ART/bus.log" | grep -ac $'\tNewIcon$' || true; }
mark() { wc -l <"$E2E_ART/bus.log"; }

start_logind_mock
settings_write 300 200 00:05
start_program
wait_window Quiletta
main=$WIN
wait_tray_item_in_host

# The icon: where the panel shows the stopped picture over its colour, pixel for pixel.
locate_icon() {
  local start want=$E2E_ART/icon-stopped.png shot=$E2E_ART/screen.png found=''
  convert "$ART_DIR/mainicon.ico" -background "$E2E_TRAY_COLOUR" -flatten "$want"
  start=$(_e2e_now)
  until [[ $found == '0 @ '* ]]; do
    _e2e_before "$start" 10 || fail "the panel shows no stopped picture of the program within 10 s ($shot)"
    sleep 0.2
    screenshot "$shot"
    crop_rect "$shot" 0 0 120 40 "$E2E_ART/panel.png"
    found=$(compare -metric AE -subimage-search "$E2E_ART/panel.png" "$want" null: 2>&1 || true)
  done
  found=${found#0 @ }
  ICON_X=${found%,*} ICON_Y=${found#*,} ICON_W=32 ICON_H=32
}
locate_icon
# On the panel: a click of BUTTON [REPEAT] on the icon's middle.
click_icon() { xdotool mousemove $((ICON_X + 16)) $((ICON_Y + 16)) click --repeat "${2:-1}" --delay 80 "$1"; }

# Prints the ids of the menus on the screen, one a line.
open_menus() {
  local id
  for id in $(xdotool search --onlyvisible --classname . 2>/dev/null || true); do
    [[ $(window_property "$id" _NET_WM_WINDOW_TYPE) != _NET_WM_WINDOW_TYPE_POPUP_MENU ]] || echo "$id"
  done
}
# The panel's menu of the item: sets MENU to its window once it shows, within 3 s.
wait_menu() {
  local start
  start=$(_e2e_now)
  until MENU=$(open_menus | head -n 1) && [[ -n $MENU ]]; do
    _e2e_before "$start" 3 || fail "no menu opened within 3 s of the right click"
    sleep 0.1
  done
}
# Chooses the menu's one entry: a click on its middle.
choose_entry() {
  window_geometry "$MENU"
  xdotool mousemove $((WIN_X + WIN_W / 2)) $((WIN_Y + WIN_H / 2)) click 1
  wait_window_gone_id "$MENU"
  park_pointer
}
wait_window_gone_id() {
  local start
  start=$(_e2e_now)
  while xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; do
    _e2e_before "$start" 3 || fail "the menu stayed open"
    sleep 0.1
  done
}

# Hidden by its button, shown again by a left click on the icon.
click_at "$main" 230 42
wait_window_gone Quiletta 5
click_icon 1
wait_window Quiletta 3
assert_eq "$WIN" "$main" "the window shown by a left click on the icon"
assert_window_at "$WIN" 300 200 "the window shown by a left click on the icon"
assert_seconds_still "$main" "after the left click" 1.2

# A left double-click on the icon of a hidden window: shown once, nothing toggled.
click_at "$main" 230 42
wait_window_gone Quiletta 5
at=$(mark)
click_icon 1 2
wait_window Quiletta 3
assert_seconds_still "$main" "after a left double-click" 1.2
assert_eq "$(new_icons "$at")" 0 "changes of the picture after a left double-click"

# A right click opens the menu; its entry starts the countdown and the picture changes.
click_icon 3
wait_menu
choose_entry
assert_seconds_run "$main" "after the menu's entry" 1.2
assert_icon_shows "$ART_DIR/formicon.ico" "once the menu's entry started the countdown"

# The middle click changes nothing: still counting, no menu, the same picture.
at=$(mark)
click_icon 2
assert_seconds_run "$main" "after a middle click" 1.2
[[ -z $(open_menus) ]] || fail "a menu opened on the middle click"
assert_eq "$(new_icons "$at")" 0 "changes of the picture after a middle click"
park_pointer
assert_icon_shows "$ART_DIR/formicon.ico" "after a middle click"

# The entry, its text changed by the start, stops the countdown: the stopped picture again.
click_icon 3
wait_menu
choose_entry
assert_seconds_still "$main" "after the menu's entry again" 1.2
assert_icon_shows "$ART_DIR/mainicon.ico" "once the menu's entry stopped the countdown"

# A right double-click: the second click closes the menu that the first opened. One toggle at
# most, and the picture tells which.
at=$(mark)
click_icon 3 2
sleep 0.5 # a late toggle would show
[[ -z $(open_menus) ]] || xdotool key Escape
toggles=$(new_icons "$at")
((toggles <= 1)) || fail "a right double-click changed the picture $toggles times"
park_pointer
if ((toggles == 0)); then
  assert_icon_shows "$ART_DIR/mainicon.ico" "after a right double-click that toggled nothing"
  assert_seconds_still "$main" "after a right double-click that toggled nothing" 1.2
else
  assert_icon_shows "$ART_DIR/formicon.ico" "after a right double-click that toggled once"
  assert_seconds_run "$main" "after a right double-click that toggled once" 1.2
fi

# What the host sent for each click, kept for a person to read.
grep -a -E $'\t(Activate|SecondaryActivate|ContextMenu|Event|EventGroup|AboutToShow|AboutToShowGroup)$' \
  "$E2E_ART/bus.log" >"$E2E_ART/host-calls.log" || true

close_program
assert_eq "$E2E_PROG_RC" 0 "exit code after the close request"
assert_no_poweroff

# shellcheck shell=bash
# The tray item in a real StatusNotifierItem host, clicked on the host's panel as a person would.
# The item registers with the host's watcher and the panel shows its picture at 32 pixels, pixel
# for pixel but for the host's rounding of the half-transparent ones (icon_over_tray). A left click (Activate) shows the hidden window again; a right click opens the item's
# menu, whose one entry starts the countdown (and the picture changes) and stops it again; the
# middle click (SecondaryActivate) changes nothing. A left double-click shows the hidden window
# once and toggles nothing; a right double-click toggles at most once.
# The steps of tray-xfce4-panel.sh and tray-lxqt-panel.sh, sourced once the host's watcher is on
# the session bus; they set before it:
#   E2E_TRAY_COLOUR   the panel's colour round the icon, #RRGGBB
#   TRAY_AREA         X Y W H of the panel's part of the screen where the icon shows
#   E2E_TRAY_FUZZ     how far the host's blending of the icon's rim may stray (icon_over_tray)
#   E2E_TRAY_SHRINKS  the picture the host shrinks to 32 pixels itself, if it does

ART_DIR=$E2E_ARTWORK

# What the host and the program say to each other, one line a message.
dbus-monitor --address "$DBUS_SESSION_BUS_ADDRESS" --profile </dev/null >"$E2E_ART/bus.log" 2>&1 &
E2E_PIDS+=("$! dbus-monitor")
# The log's length so far, and the program's NewIcon signals since the line MARK of it: one for
# each change of picture.
mark() { wc -l <"$E2E_ART/bus.log"; }
new_icons() { tail -n +"$(($1 + 1))" "$E2E_ART/bus.log" | grep -ac $'\tNewIcon$' || true; }

# Waits up to 5 s until the host's watcher lists the program's item.
wait_item_in_host() {
  local start
  start=$(_e2e_now)
  until busctl --address="$DBUS_SESSION_BUS_ADDRESS" get-property org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems 2>/dev/null |
    grep -q "\"org.kde.StatusNotifierItem-$E2E_PROG_PID-"; do
    assert_program_running
    _e2e_before "$start" 5 || fail "the host's watcher lists no item of the program within 5 s"
    sleep 0.1
  done
}

# Sets ICON_X ICON_Y ICON_W ICON_H to where the panel shows the stopped picture over its colour,
# pixel for pixel, waiting up to 10 s for it.
locate_icon() {
  local start want=$E2E_ART/icon-stopped.png shot=$E2E_ART/screen.png found=''
  icon_over_tray "$ART_DIR/mainicon.ico" 32 "$want"
  start=$(_e2e_now)
  until [[ $found == '0 @ '* ]]; do
    _e2e_before "$start" 10 || fail "the panel shows no stopped picture of the program within 10 s ($shot)"
    sleep 0.2
    screenshot "$shot"
    crop_rect "$shot" "${TRAY_AREA[@]}" "$E2E_ART/panel.png"
    found=$(compare -metric AE ${E2E_TRAY_FUZZ:+-fuzz "$E2E_TRAY_FUZZ"} -subimage-search "$E2E_ART/panel.png" "$want" null: 2>&1 || true)
  done
  found=${found#0 @ }
  # shellcheck disable=SC2034 # assert_icon_shows reads them
  ICON_X=$((TRAY_AREA[0] + ${found%,*})) ICON_Y=$((TRAY_AREA[1] + ${found#*,})) ICON_W=32 ICON_H=32
}

# A click of BUTTON, REPEAT times (once), on the icon's middle.
click_icon() { xdotool mousemove $((ICON_X + 16)) $((ICON_Y + 16)) click --repeat "${2:-1}" --delay 80 "$1"; }

# Prints the ids of the menus on the screen, one a line.
open_menus() {
  local id
  for id in $(xdotool search --onlyvisible --classname . 2>/dev/null || true); do
    [[ $(window_property "$id" _NET_WM_WINDOW_TYPE) != *_NET_WM_WINDOW_TYPE_POPUP_MENU* ]] || echo "$id"
  done
}

# Opens the item's menu with a right click and chooses its one entry, a click on the menu's
# middle; waits up to 3 s for the menu to open and to close again.
choose_menu_entry() {
  local start menu
  click_icon 3
  start=$(_e2e_now)
  until menu=$(open_menus | head -n 1) && [[ -n $menu ]]; do
    _e2e_before "$start" 3 || fail "no menu opened within 3 s of the right click"
    sleep 0.1
  done
  window_geometry "$menu"
  xdotool mousemove $((WIN_X + WIN_W / 2)) $((WIN_Y + WIN_H / 2)) click 1
  start=$(_e2e_now)
  while xwininfo -id "$menu" 2>/dev/null | grep -q IsViewable; do
    _e2e_before "$start" 3 || fail "the menu stayed open after the click on its entry"
    sleep 0.1
  done
  park_pointer # the icon's picture, not its highlight under the pointer
}

start_logind_mock
settings_write 300 200 00:05
start_program
wait_window Quiletta
main=$WIN
wait_item_in_host
locate_icon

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

# The menu's entry starts the countdown, and the picture changes.
choose_menu_entry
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
choose_menu_entry
assert_seconds_still "$main" "after the menu's entry again" 1.2
assert_icon_shows "$ART_DIR/mainicon.ico" "once the menu's entry stopped the countdown"

# A right double-click: one toggle at most (where the host opens a menu, its second click closes
# the menu again), and the picture tells which.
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

# What the host called for each click, kept for a person to read.
grep -a -E $'\t(Activate|SecondaryActivate|ContextMenu|Event|EventGroup|AboutToShow|AboutToShowGroup)$' \
  "$E2E_ART/bus.log" >"$E2E_ART/host-calls.log" || true

close_program
assert_eq "$E2E_PROG_RC" 0 "exit code after the close request"
assert_no_poweroff

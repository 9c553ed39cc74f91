#!/usr/bin/env bash
# Minimising, by the window manager and by the program. The close question cannot be minimised:
# when the window manager does it anyway (openbox keeps a minimise button on it, and takes the
# main window down with it), both come back at once. A main window that the window manager
# minimised comes back on the tray item's activation, at its place, and by itself in the
# countdown's last minute, as a hidden one does. Where no tray shows the icon, the hide button
# minimises the window (still in the window manager's list, not withdrawn); the activation of a
# tray item that appears later brings it back.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

# Prints the WM_STATE that the window manager gave window ID: Normal, Iconic or nothing.
wm_state() { xprop -id "$1" WM_STATE | awk '/window state:/ { print $3 }'; }

# Waits up to 3 s until window ID is viewable, at X Y on the screen, in the normal state.
assert_shown_again() { # ID X Y WHAT
  local start
  start=$(_e2e_now)
  until xwininfo -id "$1" | grep -q 'Map State: IsViewable' && [[ $(wm_state "$1") == Normal ]]; do
    _e2e_before "$start" 3 || fail "window $1 is not shown again $4 (state $(wm_state "$1"))"
    sleep 0.05
  done
  assert_window_at "$1" "$2" "$3" "$4"
}

# Minimises window ID as the window manager's own minimise does, and waits until it is iconic.
wm_minimise() { # ID
  local start
  xdotool windowminimize "$1"
  start=$(_e2e_now)
  until [[ $(wm_state "$1") == Iconic ]]; do
    _e2e_before "$start" 3 || fail "the window manager did not minimise window $1"
    sleep 0.05
  done
}

# No tray: the hide button minimises the window, which stays in the window manager's list.
settings_write 300 200 00:05
start_program
wait_window Quiletta
main=$WIN
click_at "$main" 230 42
wait_window_gone Quiletta 5
sleep 0.3
assert_eq "$(wm_state "$main")" Iconic "the window's state after the hide button with no tray"
[[ $(window_property root _NET_CLIENT_LIST) == *"$(printf 0x%x "$main")"* ]] ||
  fail "the minimised window is not in _NET_CLIENT_LIST: $(window_property root _NET_CLIENT_LIST)"
# A tray that appears now: its activation restores the window.
start_tray_watcher
wait_tray_item
tray_item_call Activate ii 0 0
assert_shown_again "$main" 300 200 "by the activation of a tray item that appeared later"

# The close question, minimised by the window manager: it and the main window come back.
click_at "$main" 230 28
wait_window 'Cerrar Quiletta' 5
dialog=$WIN
window_geometry "$dialog"
dialog_x=$WIN_X dialog_y=$WIN_Y
xdotool windowminimize "$dialog"
assert_shown_again "$dialog" "$dialog_x" "$dialog_y" "after the dialog's minimise"
assert_shown_again "$main" 300 200 "after the dialog's minimise"
send_keys "$dialog" Escape
wait_window_gone 'Cerrar Quiletta' 5

# Minimised by the window manager, stopped: the tray item's activation restores it.
wm_minimise "$main"
sleep 0.5
assert_window_unmapped "$main" "while minimised"
tray_item_call Activate ii 0 0
assert_shown_again "$main" 300 200 "by the tray item's activation"

# Running in its last minute: minimised by the window manager, it comes back at the next tick.
signal_program TERM
settings_write 300 200 00:01
start_program
wait_window Quiletta
main=$WIN
wait_tray_item
click_at "$main" 222 116 # the round button: starts, at 00:01:00
sleep 0.3
wm_minimise "$main"
assert_shown_again "$main" 300 200 "in the last minute"
assert_seconds_run "$main" "once shown again in the last minute"

close_program
assert_eq "$E2E_PROG_RC" 0 "exit code after the close request"


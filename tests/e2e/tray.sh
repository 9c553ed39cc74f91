#!/usr/bin/env bash
# The tray icon: its left button brings a hidden window back where it was, its right button starts
# and stops the countdown, whether the window shows or not, and other buttons do nothing. The
# icon shows the application's blue button while stopped and the window's red one while running.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

start_program "$E2E_EXE"
wait_window Quiletta
shown=$WIN
# 00:05:00, so that no last minute brings the window back by itself.
click_at "$WIN" 158 122
window_geometry "$WIN"
x0=$WIN_X y0=$WIN_Y

expect_hidden() { # WHAT
  sleep 0.5
  assert_window_unmapped "$shown" "$1"
}
expect_shown_in_place() { # WHAT
  wait_window Quiletta 5
  assert_eq "$WIN" "$shown" "window shown $1"
  assert_window_at "$WIN" "$x0" "$y0" "window shown $1"
}

expect_tray_icon stopped start
# The shell has the icons' own pictures of the small-icon size (16 pixels here), not the 32-pixel
# ones to shrink: the tray's two, and the window class's small icon.
small=',00000001,00000010,00000010,00000000)'
assert_eq "$(relay_count "L\"MAINICON\"$small")" 2 "LoadImageW calls for MAINICON at 16 x 16"
assert_eq "$(relay_count "L\"FORMICON\"$small")" 1 "LoadImageW calls for FORMICON at 16 x 16"

hide_by_its_button "$WIN"
tray_click 2
expect_hidden "after a middle click on the tray icon"
tray_click 1
expect_shown_in_place "by a left click on the tray icon"
assert_seconds_still "$WIN" "before any start" 1.5

tray_click 3
expect_tray_icon running running
assert_seconds_run "$WIN" "after a right click on the tray icon"
xwininfo -id "$WIN" | grep -q 'Map State: IsViewable' || fail "the window went away after a right click"

tray_click 3
expect_tray_icon stopped stopped
# The same picture as at the start, but for the icon's half-transparent rim (20 pixels of the
# 16-pixel image): Wine's tray draws the new picture over the old one without clearing it, so the
# rim takes a little of the running picture.
assert_images_alike "$E2E_ART/tray-start.png" "$E2E_ART/tray-stopped.png" 20
assert_seconds_still "$WIN" "once stopped"

# Started from the tray while hidden: the window stays hidden, and shows the count when back.
hide_by_its_button "$WIN"
tray_click 3
expect_tray_icon running hidden
expect_hidden "after a right click on the tray icon"
sleep 1.5
expect_hidden "while the countdown runs outside its last minute"
tray_click 1
expect_shown_in_place "again by a left click on the tray icon"
assert_seconds_run "$WIN" "after a start from the tray while hidden"
tray_click 3
expect_tray_icon stopped end

close_program
assert_relay_lacks 'user32.ExitWindowsEx('

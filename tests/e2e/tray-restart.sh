#!/usr/bin/env bash
# A tray that starts anew, as Windows' taskbar does after a crash or late at log-on: every icon
# goes with the old one, and the new one tells the windows with "TaskbarCreated" (Wine's tray never
# does: the helper posts it). The program adds its icon again with the picture of now (the red one
# of a running countdown). The icon then works as before: the left button shows the hidden window,
# the right one stops the countdown.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

start_program "$E2E_EXE"
wait_window Quiletta
main=$WIN
click_at "$main" 158 122 # 00:05:00, so that no last minute brings the window back by itself
tray_click 3
expect_tray_icon running before
hide_by_its_button "$main"

# The tray loses the icon, as a tray that ends loses every icon (Wine's own desktop process, which
# holds its tray, does not start again cleanly under a kept-alive server), and then the message
# that Windows' new taskbar sends.
winmsg forgeticon Quiletta || fail "the helper could not have the tray drop the icon"
wait_window_gone "$E2E_TRAY_TITLE" 5
winmsg broadcast TaskbarCreated || fail "the helper could not broadcast TaskbarCreated"
expect_tray_icon running after-restart
assert_eq "$(relay_count 'shell32.Shell_NotifyIconA(00000000,')" 2 "tray icons added (at the start, and for the new tray)"
assert_window_unmapped "$main" "after the tray started anew"
tray_click 1
wait_window Quiletta 5
assert_eq "$WIN" "$main" "the window shown by the new tray's icon"
tray_click 3
expect_tray_icon stopped stopped
assert_seconds_still "$main" "stopped by the new tray's icon"

close_program
assert_relay_lacks 'user32.ExitWindowsEx('

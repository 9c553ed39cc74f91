#!/usr/bin/env bash
# The hide button unmaps the window while the program goes on counting (with no tray here, it
# minimises it: minimise.sh looks at that); in the last minute of the countdown the next tick maps
# it again, at the same place. SIGTERM then ends the program.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

settings_write 300 200 00:01
start_program
wait_window Quiletta
assert_window_at "$WIN" 300 200 "window at the stored position"
shown=$WIN

# Stopped: hidden, it stays hidden.
click_at "$WIN" 230 42
wait_window_gone Quiletta 5
assert_window_unmapped "$shown" "after the hide button"
sleep 1.5
assert_window_unmapped "$shown" "1.5 s after the hide button, the countdown stopped"
assert_program_running

# Running, from 00:01:00: the first tick brings 00:00:59 and the window back.
signal_program TERM
start_program
wait_window Quiletta
shown=$WIN
click_at "$WIN" 222 116 # the round button: starts
click_at "$WIN" 230 42  # the hide button
wait_window_gone Quiletta 5
wait_window Quiletta 3
assert_eq "$WIN" "$shown" "window shown again in the last minute"
assert_window_at "$WIN" 300 200 "window shown again in the last minute"
assert_seconds_run "$WIN" "once shown again"
[[ $(window_property "$WIN" _NET_WM_STATE) == *_NET_WM_STATE_ABOVE* ]] ||
  fail "_NET_WM_STATE lacks _NET_WM_STATE_ABOVE once shown again: $(window_property "$WIN" _NET_WM_STATE)"

close_program
assert_eq "$E2E_PROG_RC" 0 "exit code after the close request"

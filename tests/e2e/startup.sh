#!/usr/bin/env bash
# The program starts with its window showing the countdown, and a close request from the window
# system ends it without any power-off request. Run for the 32-bit and the 64-bit build.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

start_program "$E2E_EXE"
wait_window Quiletta
assert_window_size "$WIN" 268 161
# "00 01 00" in cream on black, in the digits' area (x 29..145, y 57..93); the edges are
# anti-aliased, so allow a little off the exact colour.
assert_window_shows "$WIN" 29 57 117 37 255,251,240 40 8
assert_window_shows "$WIN" 29 57 117 37 0,0,0 2000

close_program
assert_eq "$E2E_PROG_RC" 0 "exit code after the close request"
assert_relay_lacks 'user32.ExitWindowsEx('

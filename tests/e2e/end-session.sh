#!/usr/bin/env bash
# A log-off (WM_QUERYENDSESSION, then WM_ENDSESSION with TRUE) ends the program at once, with no
# power-off request of its own.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

start_program "$E2E_EXE"
wait_window Quiletta

winmsg endsession Quiletta || fail "winmsg found no window titled Quiletta"
wait_program_exit 10
assert_relay_lacks 'user32.ExitWindowsEx('

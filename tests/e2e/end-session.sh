#!/usr/bin/env bash
# A log-off that the user cancels after the program's yes (WM_QUERYENDSESSION, then
# WM_ENDSESSION with FALSE) leaves the program running and counting. The real one that follows
# (WM_ENDSESSION with TRUE) ends it at once: the close sequence does not run, so nothing is saved
# and no power-off is requested.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

reg_create_key # so that a close sequence would save
start_program "$E2E_EXE"
wait_window Quiletta
click_at "$WIN" 222 116 # the round button: starts

winmsg cancellogoff Quiletta || fail "winmsg found no window titled Quiletta"
assert_seconds_run "$WIN" "after a cancelled log-off"
assert_program_running

winmsg endsession Quiletta || fail "winmsg found no window titled Quiletta"
wait_program_exit 10
assert_relay_lacks 'user32.ExitWindowsEx('
assert_relay_lacks 'advapi32.RegSetValueExA('

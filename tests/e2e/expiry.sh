#!/usr/bin/env bash
# The countdown of 00:01:00 runs to its end with the window hidden: the last minute brings the
# window back by itself, and one tick after 00:00:00 the program removes its tray icon, saves its
# settings, enables the shutdown privilege and asks for the forced power-off. Under Wine that
# request ends every process of the prefix, the program's and the tray's among them; the session's
# wineserver stays, and the next program starts a new desktop process.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

settings_write 300 200 00:01
start_program "$E2E_EXE"
wait_window Quiletta
assert_window_at "$WIN" 300 200 "window at the stored position"
shown=$WIN

click_at "$WIN" 222 116 # the round button: starts
started=$(_e2e_now)
click_at "$WIN" 230 42 # the hide button
wait_window_gone Quiletta 5
# 00:00:59 and below: the next tick shows a hidden window again.
wait_window Quiletta 3
assert_eq "$WIN" "$shown" "window shown again in the last minute"
assert_window_at "$WIN" 300 200 "window shown again in the last minute"

expect_poweroff_at_expiry "$started"

assert_relay_sequence 'shell32.Shell_NotifyIconA(00000002,' \
  'advapi32.RegSetValueExA(' 'advapi32.OpenProcessToken(' 'advapi32.LookupPrivilegeValueA(' \
  'advapi32.AdjustTokenPrivileges(' "$E2E_POWEROFF_CALL"
assert_eq "$(relay_count 'user32.ExitWindowsEx(')" 1 "power-off requests"
assert_reg Left "REG_DWORD 0x12c"
assert_reg Top "REG_DWORD 0xc8"
assert_reg Time "REG_SZ 00:01"

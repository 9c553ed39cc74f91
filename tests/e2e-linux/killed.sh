#!/usr/bin/env bash
# A program killed with SIGKILL during a run, after the time was changed and the countdown started,
# leaves the settings file as it was, byte for byte, with nothing beside it.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

settings_write 300 200 00:05
cp "$E2E_SETTINGS" "$E2E_ART/settings-before.reg"
start_program
wait_window Quiletta
click_at "$WIN" 158 122 # 00:05 -> 00:10
click_at "$WIN" 222 116 # the round button: starts
sleep 1.2

signal_program KILL
assert_eq "$E2E_PROG_RC" 137 "exit code after SIGKILL"
cmp -s "$E2E_SETTINGS" "$E2E_ART/settings-before.reg" ||
  fail "the settings file changed: $(tr '\n' ' ' <"$E2E_SETTINGS")"
assert_eq "$(ls -A "$(dirname "$E2E_SETTINGS")")" settings.reg "the files of the settings folder"

# The next start reads it as before.
start_program
wait_window Quiletta
assert_window_at "$WIN" 300 200 "window at the next start"
close_program
assert_setting Time '"00:05"'

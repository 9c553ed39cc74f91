#!/usr/bin/env bash
# SIGTERM (and SIGHUP), as the end of the desktop session sends them, end the program as Windows'
# end of session does: at once, with exit code 0, without the close sequence, so nothing is
# saved and no power-off is asked for; also with the countdown running or the window hidden.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

start_logind_mock
settings_write 300 200 00:05
cp "$E2E_SETTINGS" "$E2E_ART/settings-before.reg"
expect_settings_unchanged() { # WHAT
  cmp -s "$E2E_SETTINGS" "$E2E_ART/settings-before.reg" ||
    fail "the settings file changed $1: $(tr '\n' ' ' <"$E2E_SETTINGS")"
}

# The time changed and the countdown running.
start_program
wait_window Quiletta
click_at "$WIN" 158 122 # 00:05 -> 00:10
click_at "$WIN" 222 116 # the round button: starts
assert_seconds_run "$WIN" "before SIGTERM" 1.2
signal_program TERM
assert_eq "$E2E_PROG_RC" 0 "exit code after SIGTERM"
expect_settings_unchanged "at SIGTERM"

# Hidden, with the time changed.
start_program
wait_window Quiletta
assert_window_at "$WIN" 300 200 "window at the next start"
click_at "$WIN" 158 131 # 00:05 -> 00:00
click_at "$WIN" 230 42  # the hide button
wait_window_gone Quiletta 5
signal_program HUP
assert_eq "$E2E_PROG_RC" 0 "exit code after SIGHUP, hidden"
expect_settings_unchanged "at SIGHUP"

assert_eq "$(logind_calls | grep -c PowerOff || true)" 0 "power-off requests"

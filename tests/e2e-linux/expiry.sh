#!/usr/bin/env bash
# The shortest countdown, 00:00 set with the minutes' down arrow, ends at its first tick: the
# program saves its settings, asks logind for the power-off and ends. The system bus is the
# session's own, with logind's mock on it, so the request reaches nothing else.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

start_logind_mock
settings_write 300 200 00:05
start_program
wait_window Quiletta
click_at "$WIN" 158 131 # 00:05 -> 00:00
click_at "$WIN" 222 116 # the round button: starts
started=$(_e2e_now)
wait_program_exit 5
assert_elapsed_between "$started" 0.8 3 "the program ended" "about 1 s"
assert_eq "$E2E_PROG_RC" 0 "exit code at the expiry"
assert_setting Left "$(dword 300)"
assert_setting Top "$(dword 200)"
assert_setting Time '"00:00"'
# The countdown held logind's idle lock, and the expiry asked it once for the power-off, with no
# flags, after the settings were saved.
assert_eq "$(logind_calls | tr '\n' ' ')" "Inhibit PowerOffWithFlags " "the calls on logind"
assert_eq "$(awk '$2 == "Inhibit" { print $3 }' "$E2E_LOGIND_LOG")" '"sleep:idle"' "the lock taken"
assert_eq "$(awk '$2 == "PowerOffWithFlags" { print $3 }' "$E2E_LOGIND_LOG")" 0 "the power-off's flags"
saved=$(stat -c %.3Y "$E2E_SETTINGS")
asked=$(awk '$2 == "PowerOffWithFlags" { print $1 }' "$E2E_LOGIND_LOG")
awk -v s="$saved" -v a="$asked" 'BEGIN { exit !(s <= a) }' ||
  fail "the settings were saved at $saved, after the power-off request at $asked"

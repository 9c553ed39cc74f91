#!/usr/bin/env bash
# The shortest countdown, 00:00 set with the minutes' down arrow, ends at its first tick: the
# program saves its settings and ends. The system bus is the session's own, with logind's mock
# on it, so a power-off request can reach nothing else.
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
elapsed=$(awk -v s="$started" -v n="$(_e2e_now)" 'BEGIN { printf "%.1f", n - s }')
echo "the program ended $elapsed s after the start of its countdown"
awk -v e="$elapsed" 'BEGIN { exit !(e >= 0.8 && e < 3) }' ||
  fail "the program ended $elapsed s after the start, about 1 s expected"
assert_eq "$E2E_PROG_RC" 0 "exit code at the expiry"
assert_setting Left "$(dword 300)"
assert_setting Top "$(dword 200)"
assert_setting Time '"00:00"'
# What the program asked of logind; the power-off request is checked here once the power service
# makes it (PowerOffWithFlags).
echo "logind calls: $(logind_calls | tr '\n' ' ')"

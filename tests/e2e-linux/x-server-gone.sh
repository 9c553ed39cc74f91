#!/usr/bin/env bash
# The X server ends under a running countdown: the program says so in one line on the standard
# error and ends with a failure's exit code, so that a session manager or a supervisor does not
# take it for a normal end. It runs on an Xvfb of the scenario's own, which is killed by its PID.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

exec 3>"$E2E_ART/own-display"
xvfb=$(_e2e_spawn "$E2E_ART/own-xvfb.pid" "$E2E_ART/own-xvfb.log" \
  Xvfb -displayfd 3 -screen 0 "$E2E_SCREEN" -nolisten tcp)
exec 3>&-
E2E_PIDS+=("$xvfb Xvfb")
start=$(_e2e_now)
while [[ ! -s $E2E_ART/own-display ]]; do
  if ! _e2e_alive "$xvfb" || ! _e2e_before "$start" 10; then fail "the scenario's Xvfb gave no display"; fi
  sleep 0.05
done
DISPLAY=:$(tr -dc 0-9 <"$E2E_ART/own-display")
export DISPLAY
# An Xvfb that named a display whose socket another server holds ends at once.
sleep 0.2
_e2e_is "$xvfb" Xvfb || fail "the scenario's Xvfb ended at its start ($E2E_ART/own-xvfb.log)"

settings_write 300 200 00:05
start_program
wait_window Quiletta
click_at "$WIN" 222 116 # the round button: starts
sleep 0.5
assert_program_running

kill -s KILL "$xvfb"
wait_program_exit 10
((E2E_PROG_RC != 0)) || fail "the program ended with exit code 0 after its X server went"
lost=$(grep -c '^quiletta: the connection to the X server was lost$' "$E2E_ART/stderr-$E2E_RUNS.log" || true)
assert_eq "$lost" 1 "lines saying the connection was lost"

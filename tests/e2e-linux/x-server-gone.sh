#!/usr/bin/env bash
# The X server ends under a running countdown: the program says so in one line on the standard
# error and ends with a failure's exit code, so that a session manager or a supervisor does not
# take it for a normal end. It runs on an Xvfb of the scenario's own, which is killed by its PID.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

start_own_xvfb own
xvfb=$E2E_OWN_XVFB_PID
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

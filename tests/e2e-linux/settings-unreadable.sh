#!/usr/bin/env bash
# A FIFO in place of the settings file: the start never waits for it, the window shows and
# SIGTERM ends the program; the close keeps it aside as settings.reg.unreadable and says so. A
# SIGTERM sent right at the start, before the loop waits, ends the program too.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

folder=$(dirname "$E2E_SETTINGS")
mkdir -p "$folder"
mkfifo "$E2E_SETTINGS"

start_program
wait_window Quiletta 10
signal_program TERM
assert_eq "$E2E_PROG_RC" 0 "exit code after SIGTERM, a FIFO as the settings file"
[[ -p $E2E_SETTINGS ]] || fail "the FIFO went at SIGTERM, which saves nothing"

start_program
wait_window Quiletta 10
close_program
assert_eq "$E2E_PROG_RC" 0 "exit code after the close"
[[ -p $E2E_SETTINGS.unreadable ]] || fail "the FIFO was not kept as settings.reg.unreadable"
if [[ ! -f $E2E_SETTINGS ]] || ! setting Time >/dev/null; then
  fail "the close wrote no new settings file"
fi
assert_eq "$(grep -c 'could not be read (not a regular file): kept as' \
  "$E2E_ART/stderr-$E2E_RUNS.log")" 1 "lines saying the FIFO was kept aside"

# SIGTERM at once and a little later, each before the window can have shown: the signal waits
# in the loop's descriptor, or ends the program before its handling starts.
for delay in 0 0.02 0.05 0.1 0.2; do
  start_program
  sleep "$delay"
  kill -s TERM "$E2E_PROG_PID"
  wait_program_exit 10
  [[ $E2E_PROG_RC == 0 || $E2E_PROG_RC == 143 ]] ||
    fail "exit code $E2E_PROG_RC after SIGTERM $delay s after the start"
done

#!/usr/bin/env bash
# A logind that takes the lock's call and does not answer it: the round button's click shows its
# red picture at once and the seconds count while the call waits; once the program has given up
# on it, one line on its standard error says why the computer is not kept awake.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

start_logind_mock
# The stand-in handles one call at a time: this one keeps it past the 3 s that the program waits.
busctl --address="$DBUS_SYSTEM_BUS_ADDRESS" call org.freedesktop.login1 /org/freedesktop/login1 \
  org.freedesktop.DBus.Mock AddMethod sssss org.freedesktop.login1.Manager Inhibit ssss h \
  "import time; time.sleep(6); raise dbus.exceptions.DBusException('late', name='org.freedesktop.DBus.Error.Failed')" \
  >/dev/null || fail "could not make the logind mock's Inhibit late"
start_program
wait_window Quiletta

inside_mask "$E2E_ART/inside.png"
crop_rect "$E2E_ART/inside.png" 189 83 67 66 "$E2E_ART/onoff-mask.png"
strip_image "$E2E_ARTWORK/onoff.bmp" 0 67 67 66 "$E2E_ART/running.png"
strip_image "$E2E_ARTWORK/onoff.bmp" 1 67 67 66 "$E2E_ART/stopped.png"

click_at "$WIN" 222 116
# Well within the 3 s that a click waiting for logind would take.
assert_window_area "$WIN" 189 83 "$E2E_ART/running.png" "$E2E_ART/onoff-mask.png" 1
assert_seconds_run "$WIN" "while logind kept its answer"

errors=$E2E_ART/stderr-$E2E_RUNS.log
line='quiletta: Inhibit of org.freedesktop.login1 failed: Connection timed out'
start=$(_e2e_now)
until grep -qxF "$line" "$errors"; do
  _e2e_before "$start" 5 || fail "no line about the lock's call on the standard error within 5 s ($errors)"
  sleep 0.1
done
click_at "$WIN" 222 116
assert_window_area "$WIN" 189 83 "$E2E_ART/stopped.png" "$E2E_ART/onoff-mask.png" 1
signal_program TERM
assert_eq "$(grep -c login1 "$errors")" 1 "lines about logind on the standard error"
assert_no_poweroff

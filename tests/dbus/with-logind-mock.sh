#!/usr/bin/env bash
# Runs a command with a private system bus that has a stand-in logind (python3-dbusmock's logind
# template, given the PowerOffWithFlags it lacks) and a private session bus:
#   with-logind-mock.sh COMMAND [ARGUMENTS...]
# The command finds the stand-in's call log in $QUILETTA_LOGIND_LOG (one line per call: a
# timestamp, the method, its arguments); the log is printed when the command fails.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib-private-bus.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib-private-bus.sh"

private_bus_begin
private_bus_start system
private_bus_start session
private_bus_check system
private_bus_check session

export QUILETTA_LOGIND_LOG=$PRIVATE_BUS_DIR/logind.log
/usr/bin/python3 -m dbusmock --system --template logind -l "$QUILETTA_LOGIND_LOG" \
  >"$PRIVATE_BUS_DIR/logind.out" 2>&1 &
private_bus_track $!

logind_call() {
  dbus-send --system --print-reply --dest=org.freedesktop.login1 /org/freedesktop/login1 "$@"
}
for ((tries = 0; tries < 200; ++tries)); do
  logind_call org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1 && break
  sleep 0.05
done
if ! logind_call org.freedesktop.DBus.Peer.Ping >/dev/null; then
  echo "with-logind-mock: the stand-in logind did not start:" >&2
  cat "$PRIVATE_BUS_DIR/logind.out" >&2
  exit 1
fi
logind_call org.freedesktop.DBus.Mock.AddMethod string:org.freedesktop.login1.Manager \
  string:PowerOffWithFlags string:t string: string: >/dev/null

# In the background, so that a TERM or an INT given to this script reaches the command too (a
# foreground command would keep the script from handling it until the command ended).
"$@" &
command_pid=$!
trap 'kill -TERM "$command_pid" 2>/dev/null' INT TERM
status=0
wait "$command_pid" || status=$?
while kill -0 "$command_pid" 2>/dev/null; do
  status=0
  wait "$command_pid" || status=$?
done
if ((status != 0)); then
  echo "with-logind-mock: the stand-in logind's calls:" >&2
  cat "$QUILETTA_LOGIND_LOG" >&2
fi
exit "$status"

#!/usr/bin/env bash
# Runs a command with a private session bus of its own, which also stands in for the system bus,
# so that nothing the command does reaches the machine's buses; the bus ends with the command.
set -euo pipefail

dir=$(mktemp -d)
pid=
cleanup() {
  if [[ -n $pid ]]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT

address=$(dbus-daemon --session --fork --nopidfile --address="unix:path=$dir/bus" \
  --print-address=1 --print-pid=3 3>"$dir/pid")
pid=$(<"$dir/pid")
if [[ $address != "unix:path=$dir/bus"* || ! $pid =~ ^[0-9]+$ ]]; then
  echo "with-session-bus: the private bus did not start as asked (address '$address')" >&2
  exit 1
fi
export DBUS_SESSION_BUS_ADDRESS=$address DBUS_SYSTEM_BUS_ADDRESS=$address
export QUILETTA_PRIVATE_BUS=$address # the tests check the buses against it before connecting
"$@"

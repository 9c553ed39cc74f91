#!/usr/bin/env bash
# Runs a command with a private session bus of its own, ended when the command ends:
#   with-session-bus.sh COMMAND [ARGUMENTS...]
# The same bus stands in for the system bus: with its address unset, a client would take the
# machine's own system bus. QUILETTA_PRIVATE_BUS names it, for tests that check their buses
# before they connect.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib-private-bus.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib-private-bus.sh"

private_bus_begin
private_bus_start session
private_bus_check session
export DBUS_SYSTEM_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS
export QUILETTA_PRIVATE_BUS=$DBUS_SESSION_BUS_ADDRESS
"$@"

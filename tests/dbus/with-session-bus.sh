#!/usr/bin/env bash
# Runs a command with a private session bus of its own, ended when the command ends:
#   with-session-bus.sh COMMAND [ARGUMENTS...]
# The system bus address is unset, so nothing can reach the machine's system bus either.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib-private-bus.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib-private-bus.sh"

private_bus_begin
private_bus_start session
private_bus_check session
"$@"

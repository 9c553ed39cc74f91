#!/usr/bin/env bash
# Ends the session that session-start.sh began: the two dbus-daemons, openbox and Xvfb, each by
# the PID recorded at its start.
source "$(dirname "$0")/lib-linux.sh"
set -euo pipefail
session_stop
echo "session stopped"

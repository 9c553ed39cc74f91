#!/usr/bin/env bash
# Ends the session that session-start.sh began: the prefix's Wine processes, openbox and Xvfb, each
# by the PID recorded at its start; then removes the throw-away prefix.
source "$(dirname "$0")/lib.sh"
set -euo pipefail
session_stop
echo "session stopped"

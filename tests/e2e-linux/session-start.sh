#!/usr/bin/env bash
# The fixture that the scenarios share: an Xvfb, openbox and two private dbus-daemons (the
# session bus and the system bus). They outlive this test; session-stop.sh ends them.
source "$(dirname "$0")/lib-linux.sh"
session_start

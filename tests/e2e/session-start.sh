#!/usr/bin/env bash
# The fixture that the scenarios share: an Xvfb, openbox and a throw-away Wine prefix with its
# server kept alive. They outlive this test; session-stop.sh ends them.
source "$(dirname "$0")/lib.sh"
session_start

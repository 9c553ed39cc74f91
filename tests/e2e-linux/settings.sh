#!/usr/bin/env bash
# The settings file: written at the close and read at the next start (the steps are shared with
# the other program's scenario); a place written by hand, negative and in the margins, is where
# the window starts.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

assert_settings_absent
# shellcheck source=SCRIPTDIR/../e2e/shared/settings.sh
source "$(dirname "$0")/../e2e/shared/settings.sh"

settings_write -20 10 02:30 0
start_program
wait_window Quiletta
assert_window_at "$WIN" -20 10 "window at a stored place off the screen's left edge"
close_program
assert_setting Left "$(dword -20)"
assert_setting Top "$(dword 10)"
assert_setting Time '"02:30"'
assert_setting ClosePromt "$(dword 0)"

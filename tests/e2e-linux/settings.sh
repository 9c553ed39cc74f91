#!/usr/bin/env bash
# The settings file: the close writes where the window is, the last time set with the arrows and
# the close prompt's choice, and the next start shows that time, stopped, at that place.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

digits=(29 57 90 37)

assert_settings_absent
start_program
wait_window Quiletta
window_geometry "$WIN"
x=$((WIN_X - 200)) y=$((WIN_Y - 150))
drag_by "$WIN" -200 -150
assert_window_at "$WIN" "$x" "$y" "window after the drag"
# 00:01 -> 00:05 -> 00:10
click_at "$WIN" 158 122
click_at "$WIN" 158 122
park_pointer
sleep 0.3 # the arrow's leave
crop_window_area "$WIN" "${digits[@]}" "$E2E_ART/digits-00-10.png"
crop_window_area "$WIN" "${E2E_SECONDS_BOX[@]}" "$E2E_ART/seconds-00.png"
close_program

assert_setting Left "$(dword "$x")"
assert_setting Top "$(dword "$y")"
assert_setting Time '"00:10"'
assert_setting ClosePromt "$(dword 1)"

start_program
wait_window Quiletta
assert_window_at "$WIN" "$x" "$y" "window at the next start"
assert_window_area "$WIN" "${digits[@]:0:2}" "$E2E_ART/digits-00-10.png"
assert_window_area "$WIN" "${E2E_SECONDS_BOX[@]:0:2}" "$E2E_ART/seconds-00.png"
assert_seconds_still "$WIN" "after the start"
close_program
assert_setting Time '"00:10"'

# A place written by hand, negative and in the margins, is where the window starts.
settings_write -20 10 02:30 0
start_program
wait_window Quiletta
assert_window_at "$WIN" -20 10 "window at a stored place off the screen's left edge"
close_program
assert_setting Left "$(dword -20)"
assert_setting Top "$(dword 10)"
assert_setting Time '"02:30"'
assert_setting ClosePromt "$(dword 0)"

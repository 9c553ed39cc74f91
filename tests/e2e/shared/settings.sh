# shellcheck shell=bash
# With the settings stored, the close writes where the window is, the last time set with the
# arrows and the close prompt's choice, and the next start shows that time, stopped, at that place.
# The steps of both programs' scenario, sourced after e2e_begin by tests/e2e/settings.sh and
# tests/e2e-linux/settings.sh; a wrapper may define after_first_close, its own checks of the first
# run.

digits=(29 57 90 37)

start_quiletta
wait_window Quiletta
window_geometry "$WIN"
x=$((WIN_X - 200)) y=$((WIN_Y - 150))
drag_by "$WIN" -200 -150
assert_window_at "$WIN" "$x" "$y" "window after the drag"
# 00:01 -> 00:05 -> 00:10
click_at "$WIN" 158 122
click_at "$WIN" 158 122
park_pointer
sleep "$E2E_LEAVE_SETTLE" # the arrow's leave
crop_window_area "$WIN" "${digits[@]}" "$E2E_ART/digits-00-10.png"
crop_window_area "$WIN" "${E2E_SECONDS_BOX[@]}" "$E2E_ART/seconds-00.png"
close_program

assert_stored Left dword "$x"
assert_stored Top dword "$y"
assert_stored Time string 00:10
assert_stored ClosePromt dword 1
! declare -F after_first_close >/dev/null || after_first_close

start_quiletta
wait_window Quiletta
assert_window_at "$WIN" "$x" "$y" "window at the next start"
assert_window_area "$WIN" "${digits[@]:0:2}" "$E2E_ART/digits-00-10.png"
assert_window_area "$WIN" "${E2E_SECONDS_BOX[@]:0:2}" "$E2E_ART/seconds-00.png"
assert_seconds_still "$WIN" "after the start"
close_program
assert_stored Time string 00:10

#!/usr/bin/env bash
# The settings under HKCU\Software\Quiletta: with the key there, the close writes where the
# window is, the last time set with the arrows and the close prompt's choice, and the next start
# shows that time, stopped, at that place. Without the key nothing is read or written, and the
# key is never made. A stored place beyond what a window can hold is saved as the nearest one.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

digits=(29 57 90 37)

reg_create_key
start_program "$E2E_EXE"
wait_window Quiletta
window_geometry "$WIN"
x=$((WIN_X - 200)) y=$((WIN_Y - 150))
drag_by "$WIN" -200 -150
assert_window_at "$WIN" "$x" "$y" "window after the drag"
# 00:01 -> 00:05 -> 00:10
click_at "$WIN" 158 122
click_at "$WIN" 158 122
park_pointer
sleep 0.6 # the arrow's leave
crop_window_area "$WIN" "${digits[@]}" "$E2E_ART/digits-00-10.png"
crop_window_area "$WIN" "${E2E_SECONDS_BOX[@]}" "$E2E_ART/seconds-00.png"
close_program

assert_reg Left "REG_DWORD $(printf 0x%x "$x")"
assert_reg Top "REG_DWORD $(printf 0x%x "$y")"
assert_reg Time "REG_SZ 00:10"
assert_reg ClosePromt "REG_DWORD 0x1"
# HKEY_CURRENT_USER, the path without its leading backslash (the trace doubles the one it
# holds), KEY_ALL_ACCESS: at the start and at the close.
opened='advapi32\.RegOpenKeyExA\(80000001,[0-9a-f]+ "Software\\\\Quiletta",00000000,000f003f,'
assert_eq "$(relay_calls | grep -cE "$opened")" 2 "calls opening the key"

start_program "$E2E_EXE"
wait_window Quiletta
assert_window_at "$WIN" "$x" "$y" "window at the next start"
assert_window_area "$WIN" "${digits[@]:0:2}" "$E2E_ART/digits-00-10.png"
assert_window_area "$WIN" "${E2E_SECONDS_BOX[@]:0:2}" "$E2E_ART/seconds-00.png"
assert_seconds_still "$WIN" "after the start"
close_program

# A stored place beyond what a window can hold: it goes as far as it can, and that is saved.
# The window is off the screen, where it counts as not visible: it is closed as soon as it exists.
settings_write 100000 0xfffe7960 00:10 1 # Top -100000
start_program "$E2E_EXE"
start=$(_e2e_now)
until winmsg close Quiletta; do
  _e2e_before "$start" 20 || fail "no window titled Quiletta within 20 s"
  sleep 0.1
done
wait_program_exit 10
assert_reg Left "REG_DWORD 0x7fff"
assert_reg Top "REG_DWORD 0xffff8000"

reg_reset
start_program "$E2E_EXE"
wait_window Quiletta
click_at "$WIN" 158 122
close_program
assert_reg_key_absent

#!/usr/bin/env bash
# A click on the round button starts the countdown, the next one stops it: while it runs the
# seconds count and the button shows its red picture, once stopped the display stands still under
# the navy one. The tray icon, added at the start, is changed at each toggle.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

start_program "$E2E_EXE"
wait_window Quiletta

# The button's pictures, inside the window's shape (less 2 pixels along its edges): the zone
# reaches past the bottom-right arc, where the desktop shows.
convert -size 268x161 xc:black +antialias -fill white -draw 'roundrectangle 2,2 264,157 42,42' \
  -crop 67x66+189+83 +repage "$E2E_ART/onoff-mask.png"
for index in 0 1; do
  strip_image "$E2E_ARTWORK/onoff.bmp" "$index" 67 67 66 "$E2E_ART/onoff-$index.png"
done
running=$E2E_ART/onoff-0.png stopped=$E2E_ART/onoff-1.png

# Seconds, and hours with minutes, in their boxes.
seconds=(122 70 21 19)
hours_minutes=(29 57 90 37)

click_at "$WIN" 222 116
assert_window_area "$WIN" 189 83 "$running" "$E2E_ART/onoff-mask.png"
# Past the first tick, which takes 00:01:00 to 00:00:59; then only the seconds change.
sleep 1.2
changed=$(area_change "$WIN" "${seconds[@]}" 2)
((changed > 0)) || fail "the seconds stood still for 2 s while the countdown ran"
assert_eq "$(area_change "$WIN" "${hours_minutes[@]}" 2)" 0 "pixels of the hours and minutes changed in 2 s"

click_at "$WIN" 222 116
assert_window_area "$WIN" 189 83 "$stopped" "$E2E_ART/onoff-mask.png"
assert_eq "$(area_change "$WIN" "${seconds[@]}" 2)" 0 "pixels of the seconds changed in 2 s once stopped"

# NIM_ADD (0) at the start, NIM_MODIFY (1) at each toggle; NIM_DELETE (2) at the close.
add='shell32.Shell_NotifyIconA(00000000,' modify='shell32.Shell_NotifyIconA(00000001,'
assert_eq "$(relay_calls | grep -m 1 -F shell32.Shell_NotifyIconA | cut -d, -f1)" "${add%,}" "first tray request"
assert_eq "$(relay_count "$add")" 1 "tray icons added"
assert_eq "$(relay_count "$modify")" 2 "tray icons changed after two toggles"
assert_relay_sequence "$add" "$modify" "$modify"

winmsg close Quiletta || fail "winmsg found no window titled Quiletta"
wait_program_exit 10
assert_relay_sequence "$modify" "$modify" 'shell32.Shell_NotifyIconA(00000002,'
assert_relay_lacks 'user32.ExitWindowsEx('

#!/usr/bin/env bash
# A click on the round button starts the countdown, the next one stops it: while it runs the
# seconds count and the button shows its red picture, once stopped the display stands still under
# the navy one. The tray icon, added at the start, is changed at each toggle.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

start_program "$E2E_EXE"
wait_window Quiletta

# The button's pictures, inside the window's shape: the zone reaches past the bottom-right arc,
# where the desktop shows.
inside_mask "$E2E_ART/inside.png"
crop_rect "$E2E_ART/inside.png" 189 83 67 66 "$E2E_ART/onoff-mask.png"
for index in 0 1; do
  strip_image "$E2E_ARTWORK/onoff.bmp" "$index" 67 67 66 "$E2E_ART/onoff-$index.png"
done
running=$E2E_ART/onoff-0.png stopped=$E2E_ART/onoff-1.png

# The hours with the minutes, in their boxes.
hours_minutes=(29 57 90 37)

click_at "$WIN" 222 116
assert_window_area "$WIN" 189 83 "$running" "$E2E_ART/onoff-mask.png"
# Past the first tick, which takes 00:01:00 to 00:00:59; then only the seconds change.
sleep 1.2
assert_seconds_run "$WIN" "while the countdown ran"
assert_eq "$(area_change "$WIN" "${hours_minutes[@]}" 2)" 0 "pixels of the hours and minutes changed in 2 s"

click_at "$WIN" 222 116
assert_window_area "$WIN" 189 83 "$stopped" "$E2E_ART/onoff-mask.png"
assert_seconds_still "$WIN" "once stopped"

# NIM_ADD (0) at the start, NIM_MODIFY (1) at each toggle; NIM_DELETE (2) at the close.
add='shell32.Shell_NotifyIconA(00000000,' modify='shell32.Shell_NotifyIconA(00000001,'
assert_eq "$(relay_calls | grep -m 1 -F shell32.Shell_NotifyIconA | cut -d, -f1)" "${add%,}" "first tray request"
assert_eq "$(relay_count "$add")" 1 "tray icons added"
assert_eq "$(relay_count "$modify")" 2 "tray icons changed after two toggles"
assert_relay_sequence "$add" "$modify" "$modify"

close_program
assert_relay_sequence "$modify" "$modify" 'shell32.Shell_NotifyIconA(00000002,'
assert_relay_lacks 'user32.ExitWindowsEx('

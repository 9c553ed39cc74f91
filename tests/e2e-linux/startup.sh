#!/usr/bin/env bash
# The program starts with its window showing the countdown, centred as Windows centres it (the
# work area's size, measured from the screen's corner), kept above the others, named Quiletta of
# class quiletta/Quiletta and with no frame round it. Its cut corners show the desktop and let a
# press through to the window beneath. A close request from the window manager ends it.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

start_program
wait_window Quiletta
main=$WIN
assert_window_size "$main" 268 161
read -r _ _ work_w work_h _ < <(window_property root _NET_WORKAREA | tr -d ,)
assert_window_at "$main" $(((work_w - 268) / 2)) $(((work_h - 161) / 2)) \
  "the window in a work area of ${work_w}x$work_h"
# "00 01 00" in cream on black, in the digits' area; the edges are anti-aliased.
assert_window_shows "$main" 29 57 117 37 255,251,240 40 8
assert_window_shows "$main" 29 57 117 37 0,0,0 2000

assert_eq "$(window_property "$main" WM_NAME)" '"Quiletta"' "WM_NAME"
assert_eq "$(window_property "$main" _NET_WM_NAME)" '"Quiletta"' "_NET_WM_NAME"
assert_eq "$(window_property "$main" WM_CLASS)" '"quiletta", "Quiletta"' "WM_CLASS"
[[ $(window_property "$main" _NET_WM_STATE) == *_NET_WM_STATE_ABOVE* ]] ||
  fail "_NET_WM_STATE lacks _NET_WM_STATE_ABOVE: $(window_property "$main" _NET_WM_STATE)"
assert_eq "$(window_property "$main" _NET_FRAME_EXTENTS)" '0, 0, 0, 0' "the frame's borders round the window"

# The corner's pixel is the desktop's, the skin's just inside is not.
crop_window "$main" "$E2E_ART/main.png"
assert_eq "$(pixel_colour "$E2E_ART/main.png" 0 0)" 58,110,165 "the colour at the window's cut corner ($E2E_ART/main.png)"
[[ $(pixel_colour "$E2E_ART/main.png" 20 20) != 58,110,165 ]] ||
  fail "the skin at (20,20) shows the desktop ($E2E_ART/main.png)"

# A window beneath the top-left corner: its log tells which presses reach it.
beneath_log=$E2E_ART/beneath.log
window_geometry "$main"
main_x=$WIN_X main_y=$WIN_Y
xev -event button -name beneath -geometry "80x80+$((main_x - 30))+$((main_y - 30))" </dev/null >"$beneath_log" 2>&1 &
E2E_PIDS+=("$! xev")
wait_window beneath
window_geometry "$WIN"
((WIN_X < main_x && WIN_Y < main_y && WIN_X + WIN_W > main_x + 2 && WIN_Y + WIN_H > main_y + 2)) ||
  fail "the window beneath lies at ${WIN_W}x$WIN_H+$WIN_X+$WIN_Y, not under the corner at $main_x,$main_y"
presses() { grep -c '^ButtonPress' "$beneath_log" || true; }

# A press at the corner reaches the window beneath; one inside the skin does not.
click_at "$main" 1 1
start=$(_e2e_now)
until (($(presses) == 1)); do
  _e2e_before "$start" 3 || fail "the press at the window's cut corner did not reach the window beneath ($(presses) presses)"
  sleep 0.1
done
click_at "$main" 20 20
sleep 0.5
assert_eq "$(presses)" 1 "presses that reached the window beneath, after one inside the skin"
assert_window_at "$main" "$main_x" "$main_y" "the window after the presses"

close_program
assert_eq "$E2E_PROG_RC" 0 "exit code after the close request"

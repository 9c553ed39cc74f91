# shellcheck shell=bash
# The arrows set the hours and minutes: each press makes one step at once (minutes by fives,
# hours by one) and pauses a running countdown until its release, without touching the seconds;
# the arrow shows its pressed picture while held and its normal one once released. The digits
# are compared with what the program itself shows for a stored time. The close stores the last
# time set, with no power-off. The steps of both programs' scenario, sourced after e2e_begin by
# tests/e2e/arrows.sh and tests/e2e-linux/arrows.sh.
# Starts the program with TIME stored and waits for its digits to show.

start_with_time() { # HH:MM
  settings_write 200 150 "$1"
  start_quiletta
  wait_window Quiletta
  assert_window_shows "$WIN" 29 57 117 37 255,251,240 40 8
}

# The program's hours and minutes for these stored times: ref-hours-HH.png, ref-minutes-MM.png.
for time in 00:05 01:00 01:55; do
  start_with_time "$time"
  crop_window_area "$WIN" "${E2E_HOURS_BOX[@]}" "$E2E_ART/ref-hours-${time%:*}.png"
  crop_window_area "$WIN" "${E2E_MINUTES_BOX[@]}" "$E2E_ART/ref-minutes-${time#*:}.png"
  close_program
done

expect_digits() { # HH MM
  assert_window_area "$WIN" "${E2E_HOURS_BOX[@]:0:2}" "$E2E_ART/ref-hours-$1.png"
  assert_window_area "$WIN" "${E2E_MINUTES_BOX[@]:0:2}" "$E2E_ART/ref-minutes-$2.png"
}
for index in 0 2 5; do
  strip_image "$E2E_ARTWORK/arrows.bmp" "$index" 22 21 7 "$E2E_ART/arrow-$index.png"
done

start_with_time 00:01
# Held: the pressed picture and the step already made; released: the normal picture.
press_at "$WIN" 158 122
assert_window_area "$WIN" 148 119 "$E2E_ART/arrow-5.png"
expect_digits 00 05
xdotool mouseup 1
assert_window_area "$WIN" 148 119 "$E2E_ART/arrow-0.png"

for _ in $(seq 11); do click_at "$WIN" 158 122; done
expect_digits 01 00

# zone, the point clicked, the time shown after one click
steps=(
  "minutes-down 158 131 00 55"
  "hours-up     80  122 01 55"
  "hours-down   80  131 00 55"
)
for row in "${steps[@]}"; do
  read -r _ x y hh mm <<<"$row"
  click_at "$WIN" "$x" "$y"
  expect_digits "$hh" "$mm"
done
assert_window_area "$WIN" 70 128 "$E2E_ART/arrow-2.png"

# A press pauses a running countdown, and its release lets it go on.
click_at "$WIN" 222 116
sleep 1.2
press_at "$WIN" 80 122
assert_window_area "$WIN" "${E2E_HOURS_BOX[@]:0:2}" "$E2E_ART/ref-hours-01.png"
assert_seconds_still "$WIN" "with an arrow held"
xdotool mouseup 1
assert_seconds_run "$WIN" "after the arrow's release"
click_at "$WIN" 222 116

close_program
assert_no_poweroff
# The hour's step was made at 00:54:5x, after the countdown's first ticks.
assert_stored Time string 01:54

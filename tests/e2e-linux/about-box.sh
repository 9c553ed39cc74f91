#!/usr/bin/env bash
# The name at the top opens the about box "Acerca de Quiletta", a dialog of the main window, with
# its client area at (234, 187) on the screen, over a countdown that goes on meanwhile. Its maroon
# link underlines while the pointer is over it, and a click hands the address to xdg-open and
# returns at once. OK, Enter and the frame's close box close it and leave the main window as it
# was.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

title='Acerca de Quiletta'
# The link's label, the OK button, and where the pointer rests on the box away from both, in its
# client area.
link=(17 97 120 20) link_at=(57 107) ok_at=(313 121) blank_at=(197 171)

# The main window away from the box, so that its seconds stay in sight.
settings_write 700 560 00:05 1
start_program
wait_window Quiletta
main=$WIN
click_at "$main" 222 116 # the round button: starts

# The main window without its digits, with the pointer off it.
mask=$E2E_ART/main-mask.png
convert -size 268x161 xc:white -fill black "${E2E_DIGIT_BOXES_DRAW[@]}" "$mask"
main_without_digits() { # OUT
  park_pointer
  sleep 0.6 # the leave of the zone last under the pointer
  crop_window "$main" "$1"
}
main_without_digits "$E2E_ART/main-before.png"
window_geometry "$main"
main_x=$WIN_X main_y=$WIN_Y

# Opens the box from the name at the top; sets BOX.
open_box() {
  click_at "$main" 99 12
  wait_window "$title" 5
  BOX=$WIN
  assert_window_at "$BOX" 234 187 "the about box"
  assert_window_size "$BOX" 384 183
}

# Prints how many pixels of IMAGE are of the link's colour, how far they reach from left to right,
# and for each row from the top their count. Xft smooths the text's edges, so a pixel counts when
# its red stands 60 above its green and blue: the link's maroon and its smoothed edges, but not
# the grey of the box nor the black of the other text.
maroon_rows() { # IMAGE
  convert "$1" -depth 8 txt:- | awk -F'[,:() ]+' -v rows="$(identify -format %h "$1")" '
    /^[0-9]+,[0-9]+:/ && $3 - ($4 > $5 ? $4 : $5) >= 60 {
      n[$2]++; all++; if (!seen || $1 < lo) lo = $1; if ($1 > hi) hi = $1; seen = 1 }
    END { printf "%d %d", all, seen ? hi - lo + 1 : 0; for (y = 0; y < rows; y++) printf " %d", n[y]; print "" }'
}
# Prints how many maroon pixels the row of HOVER that gained the most has more than that row of
# PLAIN (two crops of one size).
maroon_gain() { # PLAIN HOVER
  local -a plain hover
  local y best=0
  read -r -a plain < <(maroon_rows "$1")
  read -r -a hover < <(maroon_rows "$2")
  for ((y = 2; y < ${#plain[@]}; y++)); do
    ((hover[y] - plain[y] <= best)) || best=$((hover[y] - plain[y]))
  done
  echo "$best"
}

open_box
sleep 0.3
crop_window "$BOX" "$E2E_ART/about.png"
crop_rect "$E2E_ART/about.png" "${link[@]}" "$E2E_ART/link-first.png"
read -r count _ < <(maroon_rows "$E2E_ART/link-first.png")
assert_ge "$count" 150 "maroon pixels of the link ($E2E_ART/about.png)"
assert_seconds_run "$main" "with the about box open"

# Under the pointer a row of maroon pixels as wide as the text comes below it.
crop_window_area "$BOX" "${link[@]}" "$E2E_ART/link-plain.png"
read -r _ width _ < <(maroon_rows "$E2E_ART/link-plain.png")
((width >= 60)) || fail "the link's maroon spans $width pixels ($E2E_ART/link-plain.png)"
move_to "$BOX" "${link_at[@]}"
start=$(_e2e_now)
while crop_window_area "$BOX" "${link[@]}" "$E2E_ART/link-hover.png" &&
  gain=$(maroon_gain "$E2E_ART/link-plain.png" "$E2E_ART/link-hover.png") && ((gain < width * 8 / 10)); do
  _e2e_before "$start" 2 ||
    fail "no underline under the pointer: a row gained $gain maroon pixels, the text is $width wide ($E2E_ART/link-hover.png)"
  sleep 0.1
done
move_to "$BOX" "${blank_at[@]}"
sleep 0.6
crop_window_area "$BOX" "${link[@]}" "$E2E_ART/link-left.png"
assert_images_alike "$E2E_ART/link-plain.png" "$E2E_ART/link-left.png"

# The click: the box keeps answering, and the address reaches xdg-open once.
click_at "$BOX" "${link_at[@]}"
send_keys "$BOX" Return
wait_window_gone "$title" 2
start=$(_e2e_now)
until [[ -s $E2E_OPENED ]]; do
  _e2e_before "$start" 5 || fail "the page was not handed to xdg-open within 5 s"
  sleep 0.1
done
assert_eq "$(cat "$E2E_OPENED")" https://quiletta.example.org "what xdg-open got"

# Closed by Enter above; now by its OK button and by its frame's close box.
for way in ok close-box; do
  open_box
  if [[ $way == ok ]]; then
    click_at "$BOX" "${ok_at[@]}"
  else
    wmctrl -ic "$BOX"
  fi
  wait_window_gone "$title" 3
done

# The main window as it was: in its place, the same picture but for its digits, still counting.
assert_window_at "$main" "$main_x" "$main_y" "the main window after the about box"
main_without_digits "$E2E_ART/main-after.png"
assert_eq "$(image_diff_masked "$E2E_ART/main-before.png" "$E2E_ART/main-after.png" "$mask")" 0 \
  "pixels of the main window, but for its digits, that changed ($E2E_ART/main-before.png, main-after.png)"
assert_seconds_run "$main" "after the about box closed"

close_program
assert_eq "$E2E_PROG_RC" 0 "exit code after the close request"
assert_eq "$(wc -l <"$E2E_OPENED")" 1 "calls of xdg-open"

# shellcheck shell=bash
# The name at the top opens the about box "Acerca de Quiletta", a dialog at its own place on the
# screen, its frame's top-left corner at (234, 187), over a countdown that goes on meanwhile. Its
# maroon link underlines while the pointer is over it, and a click hands the address on and returns
# at once. OK, Enter and the frame's close box close it and leave the main window as it was. The
# steps of both programs' scenario, sourced after e2e_begin by tests/e2e/about-box.sh and
# tests/e2e-linux/about-box.sh, which define before it:
#   maroon_rows IMAGE   prints how many pixels of IMAGE are of the link's colour, how far they
#                       reach from left to right, and for each row from the top their count
#   link_clicked        checks where the address of the link went
#   before_link_click   (if defined) checks what holds before the click on the link

title='Acerca de Quiletta'
# The link's label, the OK button, and where the pointer rests on the box away from both: at these
# places in its client area, which starts at cx cy in the box's window.
cx=${E2E_DIALOG_CLIENT[0]} cy=${E2E_DIALOG_CLIENT[1]}
link=($((17 + cx)) $((97 + cy)) 120 20) link_at=($((57 + cx)) $((107 + cy)))
ok_at=($((313 + cx)) $((121 + cy))) blank_at=($((197 + cx)) $((171 + cy)))

# The main window away from the box, so that its seconds stay in sight.
settings_write 700 560 00:05 1
start_quiletta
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
  assert_dialog_at "$BOX" 234 187 "the about box's outer top-left corner"
  assert_window_size "$BOX" $((384 + E2E_DIALOG_FRAME[0])) $((183 + E2E_DIALOG_FRAME[1]))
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

# The click: the box keeps answering; then the wrapper's link_clicked looks at where the address
# went.
! declare -F before_link_click >/dev/null || before_link_click
click_at "$BOX" "${link_at[@]}"
clicked=$(_e2e_now)
send_keys "$BOX" Return
wait_window_gone "$title" 2
awk -v s="$clicked" -v n="$(_e2e_now)" 'BEGIN { printf "the box closed %.2f s after the click on its link\n", n - s }'
link_clicked

# Closed by Enter above; now by its OK button and by its frame's close box.
for way in ok close-box; do
  open_box
  if [[ $way == ok ]]; then
    click_at "$BOX" "${ok_at[@]}"
  else
    close_by_frame "$BOX"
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
assert_no_poweroff

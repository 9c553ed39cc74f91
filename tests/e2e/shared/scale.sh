# shellcheck shell=bash
# At a scale above 100 % the window is sharp: outside its digits (and a band of 2 device pixels
# along the arcs of its shape, which the outline's rasterising decides) it shows, pixel for pixel,
# the artwork of that scale as tests/support/scaled-artwork.py makes it from the committed files:
# the @2x files at 200 %, those averaged down into each picture's scaled rectangle at 150 %. The
# digits and the about box's texts are drawn by the font at the scaled height, not enlarged; each
# zone shows its pictures and answers at its scaled place; the about box opens at its designed
# size scaled. The steps of both programs' scenario, sourced after e2e_begin by the wrappers
# (tests/e2e/scale-*.sh, tests/e2e-linux/scale-*.sh), which define before it:
#   E2E_DPI             the dots per inch under test: 144 or 192
#   use_dpi DPI         makes the next start of the program see DPI
#   forget_settings     removes the program's stored settings, so that it starts centred
#   dialog_client TITLE sets CLIENT_X CLIENT_Y CLIENT_W CLIENT_H, the client area of the shown
#                       dialog TITLE on the screen
#   started DPI         (if defined) checks after each start of the program that it sees DPI
#   while_scaled        (if defined) more steps with the scaled window open, before it closes

# An edge of L units at DPI, in device pixels: round(L × DPI / 96), halves up (DpiScale.h).
dev() { echo $(((2 * $1 * ${2:-$E2E_DPI} + 96) / 192)); }
# A rectangle X Y W H of units at DPI as device pixels, X Y W H: its edges scaled, not its size.
dev_rect() { # X Y W H [DPI]
  local x y
  x=$(dev "$1" "${5:-}") y=$(dev "$2" "${5:-}")
  echo "$x $y $(($(dev $(($1 + $3)) "${5:-}") - x)) $(($(dev $(($2 + $4)) "${5:-}") - y))"
}
artwork=$E2E_SOURCE_DIR/tests/support/scaled-artwork.py
about='Acerca de Quiletta'
lit=255,251,240   # the digits' colour
name_area=(40 22 320 33) # the about box's first line of text, and nothing else, in units
link_area=(17 97 120 20) # its link

# Starts the program, whose window is 268 x 161 units, and measures in pixels what the font draws
# at DPI: the hours' digits.
start_measuring() { # DPI: sets HOURS_H
  local window=$E2E_ART/heights-$1.png box
  read -r -a box < <(dev_rect "${E2E_HOURS_BOX[@]}" "$1")
  start_quiletta
  wait_window Quiletta
  ! declare -F started >/dev/null || started "$1"
  assert_window_size "$WIN" "$(dev 268 "$1")" "$(dev 161 "$1")"
  assert_window_shows "$WIN" "${box[@]}" "$lit" 40 8
  crop_window "$WIN" "$window"
  HOURS_H=$(colour_height "$window" "${box[@]}" "$lit" 40)
}

# Opens the about box from the name at the top and measures its first line and its link; closes
# it again. Sets NAME_H LINK_H and ABOUT_SIZE, its client area's.
about_heights() { # DPI
  local client=$E2E_ART/about-$1.png main=$WIN face name link
  read -r -a name < <(dev_rect "${name_area[@]}" "$1")
  read -r -a link < <(dev_rect "${link_area[@]}" "$1")
  click_at "$WIN" "$(dev 99 "$1")" "$(dev 12 "$1")"
  wait_window "$about" 5
  sleep 0.3
  dialog_client "$about"
  crop_rect_screen "$CLIENT_X" "$CLIENT_Y" "$CLIENT_W" "$CLIENT_H" "$client"
  # Every pixel unlike the box's face there is the text's, its smoothed edges too.
  face=$(pixel_colour "$client" "$(dev 30 "$1")" "$(dev 20 "$1")")
  NAME_H=$(colour_height "$client" "${name[@]}" "$face" 24 unlike)
  LINK_H=$(colour_height "$client" "${link[@]}" "$face" 24 unlike)
  ABOUT_SIZE=${CLIENT_W}x$CLIENT_H
  send_keys "$WIN" Return
  wait_window_gone "$about" 3
  WIN=$main
}
crop_rect_screen() { import -display "$DISPLAY" -window root -crop "${3}x$4+$1+$2" +repage "$5"; }

# Fails unless SCALED is about DPI/96 times PLAIN (within an eighth), the text's name WHAT.
assert_scaled_height() { # PLAIN SCALED WHAT
  ((${1} > 0 && ${2} > 0)) || fail "no pixels of $3 found: $1 at 96 dpi, $2 at $E2E_DPI"
  echo "$3: $1 px at 96 dpi, $2 px at $E2E_DPI"
  ((8 * 96 * $2 >= 7 * E2E_DPI * $1 && 8 * 96 * $2 <= 9 * E2E_DPI * $1)) ||
    fail "$3: $2 px high at $E2E_DPI dpi, $1 px at 96, not drawn at the scaled height"
}

use_dpi 96
start_measuring 96
about_heights 96
plain=("$HOURS_H" "$NAME_H" "$LINK_H")
close_program

# The place stored at 96 would be the same units, at twice the pixels partly off the screen.
forget_settings
use_dpi "$E2E_DPI"
start_measuring "$E2E_DPI"

# The whole window as it starts, with the pointer off it: no zone has drawn its own picture yet
# (at 150 % one averaged into the zone's rectangle is not the skin averaged there).
want=$E2E_ART/window-want.png mask=$E2E_ART/window-mask.png
python3 "$artwork" window "$E2E_DPI" "$want" "$mask"
assert_window_area "$WIN" 0 0 "$want" "$mask"
assert_scaled_height "${plain[0]}" "$HOURS_H" "the hours' digits"

about_heights "$E2E_DPI"
assert_eq "$ABOUT_SIZE" "$(dev 384)x$(dev 183)" "the about box's client area at $E2E_DPI dpi"
assert_scaled_height "${plain[1]}" "$NAME_H" "the about box's first line"
assert_scaled_height "${plain[2]}" "$LINK_H" "the about box's link"

# Each zone's hover picture at its scaled place, where the pointer at its scaled middle puts it;
# compared inside the shape, as the round button reaches past the bottom-right arc.
# zone (units), strip, its hover image
zones=(
  "70  119 21 7  arrows    1" # hours up
  "148 128 21 7  arrows    3" # minutes down
  "222 23  16 11 closehide 5"
  "222 37  16 11 closehide 2"
  "53  7   92 11 about     1"
  "189 83  67 66 onoff     3"
)
for row in "${zones[@]}"; do
  read -r x y w h strip index <<<"$row"
  read -r dx dy dw dh < <(dev_rect "$x" "$y" "$w" "$h")
  picture=$E2E_ART/$strip-$index-$x-$y.png
  python3 "$artwork" zone "$strip" "$index" "$x" "$y" "$w" "$h" "$E2E_DPI" "$picture"
  crop_rect "$mask" "$dx" "$dy" "$dw" "$dh" "$E2E_ART/zone-mask.png"
  move_to "$WIN" $((dx + dw / 2)) $((dy + dh / 2))
  assert_window_area "$WIN" "$dx" "$dy" "$picture" "$E2E_ART/zone-mask.png"
done
park_pointer

# A press on an arrow at its scaled place steps the hours or the minutes: the digits' pixels change.
for row in "70 119 21 7 ${E2E_HOURS_BOX[*]}" "148 119 21 7 ${E2E_MINUTES_BOX[*]}"; do
  read -r x y w h bx by bw bh <<<"$row"
  read -r dx dy dw dh < <(dev_rect "$x" "$y" "$w" "$h")
  read -r -a box < <(dev_rect "$bx" "$by" "$bw" "$bh")
  crop_window_area "$WIN" "${box[@]}" "$E2E_ART/digits-before.png"
  click_at "$WIN" $((dx + dw / 2)) $((dy + dh / 2))
  start=$(_e2e_now)
  while crop_window_area "$WIN" "${box[@]}" "$E2E_ART/digits-after.png" &&
    [[ $(image_diff "$E2E_ART/digits-before.png" "$E2E_ART/digits-after.png") == 0 ]]; do
    _e2e_before "$start" 2 || fail "the digits at ${box[*]} did not change after a click on the arrow at $dx,$dy"
    sleep 0.1
  done
done
park_pointer

! declare -F while_scaled >/dev/null || while_scaled
close_program
assert_eq "$E2E_PROG_RC" 0 "exit code after the close request"

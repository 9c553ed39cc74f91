#!/usr/bin/env bash
# The window opens centred in the work area and shows the skin unscaled inside its rounded shape;
# the desktop shows through the cut corners and through the column and row past the skin.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

start_program "$E2E_EXE"
wait_window Quiletta
assert_window_size "$WIN" 268 161

# Centred by the work area's size, measured from the screen's corner.
read -r _ _ area_w area_h _ < <(xprop -root _NET_WORKAREA | sed 's/^[^=]*= *//; s/,/ /g')
window_geometry "$WIN"
assert_eq "$WIN_X,$WIN_Y" "$(((area_w - 268) / 2)),$(((area_h - 161) / 2))" \
  "window position in a work area of ${area_w}x$area_h"

# What the window should show: the skin's 267 x 160 inside the shape (the rectangle with corners
# of radius 44), the desktop elsewhere.
expected=$E2E_ART/expected.png
convert -size 268x161 "xc:$E2E_DESKTOP_COLOUR" \
  \( "$E2E_ARTWORK/skin.bmp" -crop 267x160+0+0 +repage \) \
  \( -size 268x161 xc:black +antialias -fill white -draw 'roundrectangle 0,0 266,159 44,44' \) \
  -composite "$expected"
# Where it is compared: all but a band of 2 pixels each side of the arcs, whose steps the window
# system may round either way, and the digits' boxes.
mask=$E2E_ART/mask.png
convert -size 268x161 xc:white +antialias \
  -fill black -draw 'roundrectangle -2,-2 268,161 46,46' \
  -fill white -draw 'roundrectangle 2,2 264,157 42,42' \
  -draw 'rectangle 267,0 267,160' -draw 'rectangle 0,160 267,160' \
  -fill black "${E2E_DIGIT_BOXES_DRAW[@]}" \
  "$mask"
assert_window_area "$WIN" 0 0 "$expected" "$mask" 5

# The desktop at the cut corners and past the skin's last column and row.
crop_window "$WIN" "$E2E_ART/window.png"
desktop=58,110,165
for point in 2,2 264,2 2,157 264,157 267,0 267,80 267,160 0,160 134,160; do
  assert_eq "$(pixel_colour "$E2E_ART/window.png" "${point%,*}" "${point#*,}")" "$desktop" "colour at ($point)"
done

close_program

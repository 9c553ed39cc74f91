#!/usr/bin/env bash
# At 200 % (Xft.dpi 192): the window twice its size in pixels (536 x 322), centred in the work
# area, sharp, its zones and texts at their doubled places and heights (the steps shared with the
# other program's scenario). Back at 96 while the program runs, the window is its own size again.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"
source "$(dirname "$0")/lib-scale.sh"
E2E_DPI=192

while_scaled() {
  local work_w work_h
  read -r _ _ work_w work_h _ < <(window_property root _NET_WORKAREA | tr -d ,)
  # Centred in units: the work area is half as many units as pixels.
  assert_window_at "$WIN" $(((work_w / 2 - 268) / 2 * 2)) $(((work_h / 2 - 161) / 2 * 2)) \
    "the window in a work area of ${work_w}x$work_h pixels"
  use_dpi 96
  local start
  start=$(_e2e_now)
  while window_geometry "$WIN" && [[ ${WIN_W}x$WIN_H != 268x161 ]] && _e2e_before "$start" 3; do
    sleep 0.05
  done
  assert_eq "${WIN_W}x$WIN_H" 268x161 "the window's size after Xft.dpi went back to 96"
}

# shellcheck source=SCRIPTDIR/../e2e/shared/scale.sh
source "$(dirname "$0")/../e2e/shared/scale.sh"

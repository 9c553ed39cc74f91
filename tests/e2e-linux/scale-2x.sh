#!/usr/bin/env bash
# At 200 %: with Xft.dpi 192 in the screen's resources before the start (as a desktop's settings
# leave it there, by xrdb -merge), the window is twice its size in pixels and centred in the work
# area, and a click on the round button at its doubled place starts the countdown. Back at 96
# while the program runs, the window is its own size again.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

# Every scenario of the session shares its resources: they are put back as they were at the end,
# whatever happens.
resources_before=$E2E_ART/resources-before.txt
xrdb -query >"$resources_before"
restore_resources() {
  if [[ -s $resources_before ]]; then
    xrdb -nocpp -load "$resources_before"
  else
    xprop -root -remove RESOURCE_MANAGER
  fi
}
# Before the frame's own end, which keeps the scenario's exit code.
end_scenario() {
  local rc=$?
  trap - ERR
  set +e
  restore_resources
  (exit "$rc")
  _e2e_on_exit
}
trap end_scenario EXIT

xrdb -nocpp -merge <<<'Xft.dpi: 192'
start_program
wait_window Quiletta
main=$WIN
assert_window_size "$main" 536 322
read -r _ _ work_w work_h _ < <(window_property root _NET_WORKAREA | tr -d ,)
# Centred in units: the work area is half as many units as pixels.
assert_window_at "$main" $(((work_w / 2 - 268) / 2 * 2)) $(((work_h / 2 - 161) / 2 * 2)) \
  "the window in a work area of ${work_w}x$work_h pixels"

# The seconds' digits, in device pixels.
seconds=("${E2E_SECONDS_BOX[@]}")
seconds=($((seconds[0] * 2)) $((seconds[1] * 2)) $((seconds[2] * 2)) $((seconds[3] * 2)))
assert_eq "$(area_change "$main" "${seconds[@]}" 1.5)" 0 "pixels of the seconds that changed before the click"
click_at "$main" 444 232 # the round button, at (222,116) in units
changed=$(area_change "$main" "${seconds[@]}" 2)
((changed > 0)) || fail "the seconds stood still for 2 s after the click on the round button"
click_at "$main" 444 232 # stopped again

xrdb -nocpp -merge <<<'Xft.dpi: 96'
start=$(_e2e_now)
while window_geometry "$main" && [[ ${WIN_W}x$WIN_H != 268x161 ]] && _e2e_before "$start" 3; do
  sleep 0.05
done
assert_eq "${WIN_W}x$WIN_H" 268x161 "the window's size after Xft.dpi went back to 96"

close_program
assert_eq "$E2E_PROG_RC" 0 "exit code after the close request"

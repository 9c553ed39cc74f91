# shellcheck shell=bash
# The tray icon's right button while the close question holds the countdown: the countdown stays
# held, the round button's picture (and the tray icon, in the wrapper's tray_shows) tells at once
# what the question's end will do, and Cancel resumes exactly that: a countdown stopped from the
# tray stays stopped, one started from the tray counts. The steps of both programs' scenario,
# sourced after e2e_begin by tests/e2e/toggle-while-asked.sh and
# tests/e2e-linux/toggle-while-asked.sh; the wrapper defines tray_toggle (the icon's right click)
# and tray_shows running|stopped NAME.

title='Cerrar Quiletta'
inside_mask "$E2E_ART/inside.png"
crop_rect "$E2E_ART/inside.png" 189 83 67 66 "$E2E_ART/onoff-mask.png"
for index in 0 1; do
  strip_image "$E2E_ARTWORK/onoff.bmp" "$index" 67 67 66 "$E2E_ART/onoff-$index.png"
done
declare -A picture=([running]=$E2E_ART/onoff-0.png [stopped]=$E2E_ART/onoff-1.png)

# The main window's top-left corner, away from the centred question so that its seconds and its
# round button stay in sight.
settings_write 40 40 00:05 1
start_quiletta
wait_window Quiletta
main=$WIN

expect_state() { # running|stopped WHAT
  assert_window_area "$main" 189 83 "${picture[$1]}" "$E2E_ART/onoff-mask.png"
  tray_shows "$1" "$1-$2"
}

click_at "$main" 222 116 # the round button: starts
sleep 1.2
for before in running stopped; do
  after=$([[ $before == running ]] && echo stopped || echo running)
  click_at "$main" 230 28
  wait_window "$title" 5
  dialog=$WIN
  tray_toggle
  expect_state "$after" "while-asked"
  assert_seconds_still "$main" "with the question open, $after by the tray"
  send_keys "$dialog" Escape
  wait_window_gone "$title" 5
  expect_state "$after" "after-cancel"
  if [[ $after == running ]]; then
    assert_seconds_run "$main" "after Cancel, started by the tray while asked"
  else
    assert_seconds_still "$main" "after Cancel, stopped by the tray while asked"
  fi
done

close_program
assert_no_poweroff

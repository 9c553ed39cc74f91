#!/usr/bin/env bash
# A press on the round button, then Alt+Tab (or another focus change) to another program's window
# with the button still held, then the release with Alt still down: the window manager's window
# switching took the keyboard and the focus, and with them the press's pointer capture, so the
# release clicks nothing. The countdown neither starts nor stops; an ordinary click afterwards
# still toggles it.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

start_logind_mock
settings_write 378 288 00:05
start_program
wait_window Quiletta
main=$WIN

inside_mask "$E2E_ART/inside.png"
crop_rect "$E2E_ART/inside.png" 189 83 67 66 "$E2E_ART/onoff-mask.png"
strip_image "$E2E_ARTWORK/onoff.bmp" 0 67 67 66 "$E2E_ART/running.png"
strip_image "$E2E_ARTWORK/onoff.bmp" 1 67 67 66 "$E2E_ART/stopped.png"
# The round button's picture, with the pointer off it (its hover picture differs), and the seconds.
expect_state() { # running|stopped WHAT
  park_pointer
  assert_window_area "$main" 189 83 "$E2E_ART/$1.png" "$E2E_ART/onoff-mask.png" 1
  if [[ $1 == running ]]; then assert_seconds_run "$main" "$2"; else assert_seconds_still "$main" "$2"; fi
}

# Waits up to 5 s until window ID has the focus; WHAT gave it.
wait_focus() { # ID WHAT
  local start
  start=$(_e2e_now)
  until [[ $(xdotool getwindowfocus) == "$1" ]]; do
    _e2e_before "$start" 5 || fail "window $1 did not get the focus from $2: $(xdotool getwindowfocus) has it"
    sleep 0.05
  done
}

# Another program's window, away from the main window, for Alt+Tab to switch to.
xev -name "Another program" -geometry 200x150+700+50 >/dev/null 2>&1 &
E2E_PIDS+=("$! xev")
wait_window "Another program" 10
other=$WIN

click_at "$main" 222 116 # the round button: the countdown runs
expect_state running "after the round button's click"
timeout 10 xdotool windowfocus --sync "$main" || fail "the main window did not take the focus"

# The focus goes by the window manager's Alt+Tab, which grabs the keyboard while Alt is held and
# focuses the other window at its release; or straight to the other window (a program that takes
# it, a click elsewhere), with Alt held all the same.
for row in "running alt+tab" "stopped focus"; do
  read -r state way <<<"$row"
  press_at "$main" 222 116
  sleep 0.3
  xdotool keydown alt
  if [[ $way == alt+tab ]]; then
    xdotool key Tab
  else
    timeout 10 xdotool windowfocus --sync "$other" || fail "the other window did not take the focus"
  fi
  sleep 0.5
  xdotool mouseup 1
  sleep 0.3
  xdotool keyup alt
  sleep 0.5
  assert_program_running
  wait_focus "$other" "$way"
  expect_state "$state" "after a press whose capture $way took, $state before"
  # An ordinary click still toggles.
  click_at "$main" 222 116
  [[ $state == running ]] && now=stopped || now=running
  expect_state "$now" "after the next click"
  timeout 10 xdotool windowfocus --sync "$main" || fail "the main window did not take the focus"
done

close_program
assert_no_poweroff

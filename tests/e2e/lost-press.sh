#!/usr/bin/env bash
# A press on the round button or on the close button, then another program's window comes to
# the front and takes the focus, then the release: the press is cancelled. The round button does
# not toggle (the tray icon is not changed again), the close button closes nothing, and the
# countdown goes on as it was.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

settings_write 378 288 00:01 0 # the close button closes at its release, without asking
start_program "$E2E_EXE"
wait_window Quiletta

click_at "$WIN" 222 116 # the round button: the countdown runs
modify='shell32.Shell_NotifyIconA(00000001,'
sleep 0.5
assert_eq "$(relay_count "$modify")" 1 "tray icon changes after the start"

# Waits until the program's window procedure has had N presses of the left button: the press
# must be the program's before another window takes the focus, or it would be an ordinary click.
wait_presses() { # N
  local start pid
  start=$(_e2e_now)
  pid=$(_e2e_relay_pid "$E2E_RELAY" "$E2E_PROG_NAME") || fail "$E2E_RELAY does not show $E2E_PROG_NAME being loaded"
  until (($(grep -c "^$pid:[0-9a-f]*:Call window proc .*msg=WM_LBUTTONDOWN," "$E2E_RELAY" || true) >= $1)); do
    _e2e_before "$start" 10 || fail "the program did not take press $1 within 10 s"
    sleep 0.05
  done
}

# Another program's window comes up, and the window manager gives it the focus: Wine then takes
# the pointer capture away from the pressed button.
another_program_takes_the_focus() {
  local other id=''
  xev -name "Another program" >/dev/null 2>&1 &
  other=$!
  E2E_PIDS+=("$other xev")
  for _ in $(seq 50); do
    id=$(xdotool search --onlyvisible --name '^Another program$' 2>/dev/null | head -n 1) || true
    [[ -z $id ]] || break
    sleep 0.1
  done
  [[ -n $id ]] || fail "the other program's window did not show"
  timeout 10 xdotool windowfocus --sync "$id" || fail "the other program's window did not take the focus"
  sleep 0.5
  kill "$other"
  wait "$other" || true
}

# The round button, let go on it after the other program took the focus.
press_at "$WIN" 222 116
wait_presses 2
another_program_takes_the_focus
xdotool mouseup 1
sleep 0.5
assert_program_running
assert_eq "$(relay_count "$modify")" 1 "tray icon changes after a round-button press that lost its capture"
assert_seconds_run "$WIN" "after a round-button press that lost its capture"

# The close button likewise: the program stays, and its countdown goes on.
press_at "$WIN" 229 28
wait_presses 3
another_program_takes_the_focus
xdotool mouseup 1
sleep 0.5
assert_program_running
assert_seconds_run "$WIN" "after a close-button press that lost its capture"

# An ordinary click still works on both.
click_at "$WIN" 222 116
sleep 0.5
assert_eq "$(relay_count "$modify")" 2 "tray icon changes after a second click"
click_at "$WIN" 229 28
wait_program_exit 10
assert_relay_lacks 'user32.ExitWindowsEx('

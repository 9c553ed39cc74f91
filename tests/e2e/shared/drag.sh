# shellcheck shell=bash
# Pressing any mouse button on the bare skin and moving drags the window so that the grabbed
# point stays under the pointer; a press on a button or on the digits moves nothing, and neither
# does moving the pointer after the release. The steps of both programs' scenario, sourced after
# e2e_begin by tests/e2e/drag.sh and tests/e2e-linux/drag.sh.

start_quiletta
wait_window Quiletta

# Presses BUTTON at X Y of the window, moves the pointer by DX DY in four steps and releases it.
# The window follows at each step by as much as the pointer moved, or stays where it was when
# FOLLOWS is no.
drag() { # BUTTON X Y DX DY FOLLOWS
  local button=$1 x=$2 y=$3 dx=$4 dy=$5 follows=$6 x0 y0 step
  window_geometry "$WIN"
  x0=$WIN_X y0=$WIN_Y
  press_at "$WIN" "$x" "$y" "$button"
  for step in 1 2 3 4; do
    xdotool mousemove $((x0 + x + dx * step / 4)) $((y0 + y + dy * step / 4))
    if [[ $follows == yes ]]; then
      assert_window_at "$WIN" $((x0 + dx * step / 4)) $((y0 + dy * step / 4)) \
        "window after step $step of a drag with button $button from ($x,$y) by ($dx,$dy)"
    fi
  done
  if [[ $follows == no ]]; then
    sleep 0.5
    assert_window_at "$WIN" "$x0" "$y0" "window after a press with button $button at ($x,$y) and a move by ($dx,$dy)"
  fi
  xdotool mouseup "$button"
}

# The bare skin, grabbed at several places and with each button.
drag 1 100 22 60 25 yes
drag 3 10 80 -80 40 yes
drag 2 250 60 30 -50 yes

# Once released, moving over the skin moves nothing.
window_geometry "$WIN"
x0=$WIN_X y0=$WIN_Y
move_to "$WIN" 120 30
xdotool mousemove $((x0 + 150)) $((y0 + 45))
sleep 0.5
assert_window_at "$WIN" "$x0" "$y0" "window after the pointer moved with no button held"

# The digits, and the round button with the pointer kept on it. Its click starts or stops the
# countdown, so a second click stops it again.
drag 1 90 75 20 10 no
drag 1 200 95 45 45 no
xdotool click 1

close_program
assert_eq "$E2E_PROG_RC" 0 "exit code after the close request"

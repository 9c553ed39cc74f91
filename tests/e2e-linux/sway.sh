#!/usr/bin/env bash
# The program under sway, on its XWayland: a compositor that takes no orders from X programs (it
# ignores their moves and gives the focus back to the window it chose) and leaves the shape
# extension aside.
# - The cut corners show the desktop, not black: the window is drawn in the visual with alpha.
# - sway's moves are followed, a drag of the skin is handed to sway, and the place saved at the
#   close is the one the window is at.
# - With the close question open, the program, sway and XWayland do not fight over the focus:
#   the program stays nearly idle.
# sway runs headless in a network namespace of its own, so that its XWayland's abstract socket
# meets no other display, with a /tmp of its own for XWayland's lock and socket files. The
# program and the X tools join that namespace; the buses stay the session's own.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

# Joining sway's namespace takes root here (nsenter); sway itself runs as a user of its own.
if [[ $(id -u) != 0 ]] || ! command -v sway grim >/dev/null; then
  echo "SKIP: needs root, sway and grim"
  exit 77
fi

desktop=#336699 desktop_rgb=51,102,153
SWAY_RUN=$E2E_ART/rt
mkdir -m 0700 "$SWAY_RUN"
cat >"$E2E_ART/sway.conf" <<EOF
xwayland enable
output HEADLESS-1 resolution 800x600 bg $desktop solid_color
EOF
# sway refuses to run as root: it runs as user 1000 of a user namespace of its own.
XDG_RUNTIME_DIR=$SWAY_RUN WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
  unshare -n -m --propagation private bash -c 'mount -t tmpfs -o mode=1777 none /tmp &&
    exec unshare --map-user=1000 --map-group=1000 sway -c "$0"' "$E2E_ART/sway.conf" \
  </dev/null >"$E2E_ART/sway.log" 2>&1 &
sway_pid=$!
E2E_PIDS+=("$sway_pid sway")
export XDG_RUNTIME_DIR=$SWAY_RUN WAYLAND_DISPLAY=wayland-1
start=$(_e2e_now)
until SWAYSOCK=$(ls "$SWAY_RUN"/sway-ipc.*.sock 2>/dev/null) && swaymsg -s "$SWAYSOCK" -t get_version >/dev/null 2>&1; do
  _e2e_alive "$sway_pid" || fail "sway ended at its start ($E2E_ART/sway.log)"
  _e2e_before "$start" 15 || fail "sway did not answer within 15 s"
  sleep 0.1
done
export SWAYSOCK
swaymsg exec "echo \$DISPLAY >$E2E_ART/display" >/dev/null
until [[ -s $E2E_ART/display ]]; do
  _e2e_before "$start" 15 || fail "sway gave no X display within 15 s"
  sleep 0.1
done
export DISPLAY
DISPLAY=$(cat "$E2E_ART/display")

# An X tool, or the program, on sway's XWayland.
in_sway() { nsenter -t "$sway_pid" -n "$@"; }
mkdir -p "$E2E_ART/sway-bin"
printf '#!/bin/sh\nexec nsenter -t %s -n "%s" "$@"\n' "$sway_pid" "$E2E_EXE" >"$E2E_ART/sway-bin/quiletta"
chmod +x "$E2E_ART/sway-bin/quiletta"
E2E_EXE=$E2E_ART/sway-bin/quiletta
park_pointer() { :; } # start_program's: sway's pointer is moved by the steps below
# The failure screenshot, of sway's output.
_e2e_failure_screenshot() { grim "$E2E_ART/failure.png" 2>/dev/null && echo "screenshot: $E2E_ART/failure.png" >&2; }

# Prints X Y W H of the X window titled TITLE on the screen, waiting up to 10 s for it.
sway_window() { # TITLE
  local start found
  start=$(_e2e_now)
  until found=$(swaymsg -t get_tree | jq -r --arg t "$1" \
    '.. | objects | select(.name? == $t and .window? != null) | "\(.window) \(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height)"' |
    head -n 1) && [[ -n $found ]]; do
    _e2e_alive "$E2E_PROG_PID" || fail "the program ended before a window titled '$1' showed"
    _e2e_before "$start" 10 || fail "sway shows no window titled '$1' within 10 s"
    sleep 0.1
  done
  read -r SWAY_ID SWAY_X SWAY_Y SWAY_W SWAY_H <<<"$found"
}

# The program's CPU time so far, in clock ticks (user and system).
cpu_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$E2E_PROG_PID/stat"; }

start_logind_mock
settings_write 40 40 00:05 1
start_program
sway_window Quiletta
main=$SWAY_ID
in_sway xwininfo -id "$main" | grep -q 'Depth: 32' || fail "the main window is not drawn in the 32-bit visual"

# The top-left corner is cut; the skin's middle is not.
sleep 0.5
grim "$E2E_ART/start.png"
corner=$(pixel_colour "$E2E_ART/start.png" "$SWAY_X" "$SWAY_Y")
assert_eq "$corner" "$desktop_rgb" "the cut top-left corner's colour"
[[ $(pixel_colour "$E2E_ART/start.png" $((SWAY_X + 100)) $((SWAY_Y + 22))) != "$desktop_rgb" ]] ||
  fail "the skin shows the desktop's colour"

# The close question, asked before anything moved the window: the program stays nearly idle while
# it is open (a focus fight takes a whole processor, and sway's and XWayland's besides).
open_question() {
  in_sway xdotool mousemove $((SWAY_X + 230)) $((SWAY_Y + 28)) click 1
  dialog=$(in_sway xdotool search --sync --onlyvisible --name '^Cerrar Quiletta$' | head -n 1)
}
open_question
sleep 1
ticks=$(cpu_ticks)
sleep 3
ticks=$(($(cpu_ticks) - ticks))
(( ticks * 10 < 3 * $(getconf CLK_TCK) )) ||
  fail "the program took $ticks ticks of CPU time in 3 s with the close question open"
in_sway xdotool mousemove --window "$dialog" 308 83 click 1 # Cancelar
start=$(_e2e_now)
while in_sway xdotool search --onlyvisible --name '^Cerrar Quiletta$' >/dev/null; do
  _e2e_before "$start" 5 || fail "the close question stayed after Cancelar"
  sleep 0.1
done

# sway moves the window: the program's place follows.
swaymsg "[id=$main] move position 150 100" >/dev/null
sleep 0.5
sway_window Quiletta
assert_eq "$SWAY_X,$SWAY_Y" 150,100 "the main window's place after sway's move"

# A drag by the bare skin: sway keeps the window where it is, the program's own moves being
# ignored, and the drag is handed to sway, whose move follows its own pointer (this headless sway
# has none to move). sway's button is pressed and released about it, so that its move ends.
swaymsg seat seat0 cursor press button1 >/dev/null
in_sway xdotool mousemove 250 122 mousedown 1
for step in 1 2 3 4; do
  in_sway xdotool mousemove $((250 + 15 * step)) $((122 + 10 * step))
  sleep 0.1
done
in_sway xdotool mouseup 1
swaymsg seat seat0 cursor release button1 >/dev/null
sleep 0.5
sway_window Quiletta
assert_eq "$SWAY_X,$SWAY_Y" 150,100 "the main window's place after a drag"

# Sí closes the program, which saves the place the window is at.
open_question
in_sway xdotool mousemove --window "$dialog" 203 83 click 1
wait_program_exit 10
assert_setting Left "$(dword 150)"
assert_setting Top "$(dword 100)"
assert_no_poweroff

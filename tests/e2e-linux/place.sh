#!/usr/bin/env bash
# The window's place does not drift with the window manager's frame: over ten hides and shows from
# the tray item, the window comes back at the place it was shown at first, its stored one, and
# stores that place at the end. Under openbox, and under i3 (on an X server of its own), which
# frames a floating window anew at each map with the frame where the window asked to be.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

# Ten hides by the hide button and shows by the tray item's activation, the window at 300 200 after
# each; then the close, which stores that place.
hide_and_show() { # WHAT
  local round
  start_program
  wait_window Quiletta
  main=$WIN
  wait_tray_item
  assert_window_at "$main" 300 200 "$1, shown first"
  for round in 1 2 3 4 5 6 7 8 9 10; do
    click_at "$main" 230 42
    wait_window_gone Quiletta 5
    # At another place each time: two clicks soon at one place are a double-click.
    tray_item_call Activate ii $((round * 10)) 0
    wait_window Quiletta 3
    assert_window_at "$main" 300 200 "$1, shown again the ${round}th time"
  done
  close_program
  assert_setting Left "$(dword 300)"
  assert_setting Top "$(dword 200)"
}

start_tray_watcher
settings_write 300 200 00:05
hide_and_show "under openbox"

# i3 with no bar and nothing of its own started, on a display of its own.
command -v i3 >/dev/null || fail "i3 is missing (tools/setup installs i3-wm)"
cat >"$E2E_ART/i3-config" <<'CONF'
# i3 config file (v4)
font pango:DejaVu Sans 8
CONF
start_own_xvfb i3
xvfb=$E2E_OWN_XVFB_PID
start=$(_e2e_now)
i3=$(_e2e_spawn "$E2E_ART/i3.pid" "$E2E_ART/i3.log" i3 -c "$E2E_ART/i3-config")
E2E_PIDS+=("$i3 i3")
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  if ! _e2e_alive "$i3" || ! _e2e_before "$start" 10; then fail "i3 did not start ($E2E_ART/i3.log)"; fi
  sleep 0.05
done
# An Xvfb that named a display whose socket another server holds ends at once.
_e2e_alive "$xvfb" || fail "the Xvfb for i3 ended at its start ($E2E_ART/i3-xvfb.log)"

settings_write 300 200 00:05
hide_and_show "under i3"

#!/usr/bin/env bash
# The XEmbed tray icon in trayer, whose tray embeds as GTK does and sizes each icon from its size
# hints: the icon docks at the tray's icon size (22 pixels, trayer giving no size of its own)
# rather than as a sliver, and shows the same pixels as in tint2 at that size; a right click on
# it starts the countdown.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

assert_no_bus_name org.kde.StatusNotifierWatcher "already"

# A panel of 32 pixels at the top left, in a colour of its own (trayer's tint comes out a shade
# darker than it is given).
trayer --edge top --align left --widthtype pixel --width 120 --heighttype pixel --height 32 \
  --transparent true --alpha 0 --tint 0x2040a0 --SetDockType true </dev/null >>"$E2E_ART/trayer.log" 2>&1 &
trayer=$!
E2E_PIDS+=("$trayer trayer")
start_program
wait_window Quiletta
shown=$WIN
wait_icon
((ICON_W == 22 && ICON_H >= 22)) || fail "trayer docked the icon as $ICON_W x $ICON_H, not 22 pixels wide and at least as high"
# The picture is the window's centred square.
shot=$E2E_ART/screen.png
in_trayer=$E2E_ART/icon-in-trayer.png
sleep 0.5 # drawn
screenshot "$shot"
crop_rect "$shot" "$ICON_X" $((ICON_Y + (ICON_H - 22) / 2)) 22 22 "$in_trayer"
E2E_TRAY_COLOUR=$(convert "$shot" -crop 1x1+$((ICON_X + 60))+$((ICON_Y + ICON_H / 2)) -depth 8 txt:- |
  grep -o '#[0-9A-F]\{6\}' | head -n 1)
[[ -n $E2E_TRAY_COLOUR ]] || fail "no colour of trayer's panel"

xdotool mousemove $((ICON_X + ICON_W / 2)) $((ICON_Y + ICON_H / 2)) click 3
assert_seconds_run "$shown" "after a right click on the icon in trayer"
xdotool mousemove $((ICON_X + ICON_W / 2)) $((ICON_Y + ICON_H / 2)) sleep 0.6 click 3
assert_seconds_still "$shown" "after a second right click on the icon in trayer"

# The same icon in tint2 at that size, over the same colour.
_e2e_end_pid "$trayer" trayer
start_tint2 22
wait_icon
assert_icon_shows "$in_trayer" "in tint2 from how it showed in trayer"

park_pointer
close_program
assert_eq "$E2E_PROG_RC" 0 "exit code after the close request"

#!/usr/bin/env bash
# The tray item on the session bus, with a stand-in watcher: it registers as the program starts,
# titled Quiletta. Its activation (a left click on the icon) shows the hidden window again at its
# place, kept above; its context menu request (a right click where the item is no menu) and its
# menu's one entry start and stop the countdown, and the icon's picture and the entry's text
# follow; a host's double-click (two right clicks at once) toggles once. The secondary activation
# (the middle click) does nothing.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

start_tray_watcher
settings_write 300 200 00:05
start_program
wait_window Quiletta
main=$WIN
wait_tray_item
assert_eq "$(tray_item_property Title)" 's "Quiletta"' "the item's title"
tray_item_property IconPixmap >"$E2E_ART/icon-stopped.txt"

# Hidden by its button, shown again by the item's activation.
click_at "$main" 230 42
wait_window_gone Quiletta 5
tray_item_call Activate ii 0 0
wait_window Quiletta 3
assert_eq "$WIN" "$main" "the window shown by the tray item"
assert_window_at "$WIN" 300 200 "the window shown by the tray item"
[[ $(window_property "$WIN" _NET_WM_STATE) == *_NET_WM_STATE_ABOVE* ]] ||
  fail "_NET_WM_STATE lacks _NET_WM_STATE_ABOVE once shown again: $(window_property "$WIN" _NET_WM_STATE)"
assert_seconds_still "$main" "after the activation" 1.2

# Menu entry 1's label, from the menu's layout.
menu_label() {
  busctl --address="$DBUS_SESSION_BUS_ADDRESS" call -- "$E2E_ITEM" /MenuBar com.canonical.dbusmenu \
    GetLayout iias 0 -1 1 label | grep -o '"label" s "[^"]*"' | tail -n 1
}

# The right click starts the countdown, and the picture changes; again, it stops, and the picture
# is the stopped one again. The menu's entry does the same; the middle click nothing.
tray_item_call ContextMenu ii 0 0
assert_seconds_run "$main" "after the right click" 1.2
tray_item_property IconPixmap >"$E2E_ART/icon-running.txt"
if cmp -s "$E2E_ART/icon-stopped.txt" "$E2E_ART/icon-running.txt"; then
  fail "the tray icon's picture is the same running as stopped"
fi
running_label=$(menu_label)
tray_item_call ContextMenu ii 0 0
tray_item_call SecondaryActivate ii 0 0
assert_seconds_still "$main" "after the second right click and a middle click" 1.2
tray_item_property IconPixmap >"$E2E_ART/icon-stopped-again.txt"
cmp -s "$E2E_ART/icon-stopped.txt" "$E2E_ART/icon-stopped-again.txt" ||
  fail "the tray icon's picture, stopped again, is not the stopped one"
stopped_label=$(menu_label)
[[ $running_label != "$stopped_label" ]] || fail "the menu's entry reads $stopped_label running and stopped"

busctl --address="$DBUS_SESSION_BUS_ADDRESS" call -- "$E2E_ITEM" /MenuBar com.canonical.dbusmenu \
  Event isvu 1 clicked s '' 0 >/dev/null || fail "the menu's Event failed"
assert_seconds_run "$main" "after a click on the menu's entry" 1.2
assert_eq "$(menu_label)" "$running_label" "the menu's entry, running"

# Two right clicks at once are a double-click: one toggle.
tray_item_call ContextMenu ii 5 5
tray_item_call ContextMenu ii 5 5
assert_seconds_still "$main" "after a right double-click" 1.2
assert_eq "$(menu_label)" "$stopped_label" "the menu's entry after a right double-click"

close_program
assert_eq "$E2E_PROG_RC" 0 "exit code after the close request"

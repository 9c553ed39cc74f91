#!/usr/bin/env bash
# The close button asks first: the dialog "Cerrar Quiletta", centred on the screen, with a green
# check on Sí and a red cross on Cancelar. Its press pauses the countdown; Esc, Alt+C and the
# title bar's close box keep the program, and a countdown that ran before the press goes on. Sí
# (Enter, Alt+S) closes the program, removing the tray icon before it saves its settings and with
# no power-off. Ticking "No mostrar este mensaje otra vez" (Alt+N, or Space after two Tabs) stores
# ClosePromt 0 at the close; from then on, in that run and in the next ones, the close button
# closes at once.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

title='Cerrar Quiletta'
# Wine draws the dialog's frame itself, the ordinary dialog frame: its client area starts 3
# pixels right of the outer corner and 22 below it. The buttons, the message and the check box,
# in the outer window.
yes_button=(163 92 86 26) cancel_button=(268 92 86 26) message=(39 42 291 31) check_box=(18 127 16 17)
green=0,136,0 red=176,0,0 # the glyphs' two shades of each: 0,96,0 and 0,176,0; 128,0,0 and 224,0,0

# The main window's top-left corner, away from the dialog so that its seconds stay in sight.
settings_write 40 40 00:05 1
start_program "$E2E_EXE"
wait_window Quiletta
main=$WIN

# Presses and releases the close zone, and waits for the dialog; sets DLG.
open_dialog() {
  click_at "$main" 230 28
  wait_window "$title" 5
  DLG=$WIN
}

click_at "$main" 222 116 # the round button: starts
sleep 1.2

open_dialog
read -r screen_w screen_h < <(xwininfo -root | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h }')
window_geometry "$DLG"
assert_eq "$WIN_X,$WIN_Y" "$(((screen_w - WIN_W) / 2)),$(((screen_h - WIN_H) / 2))" \
  "the dialog's place for its size ${WIN_W}x$WIN_H on a screen of ${screen_w}x$screen_h"
# The ordinary dialog frame round its client area of 363 x 131, not a tool window's: borders of
# 3 pixels and a caption of 19.
assert_window_size "$DLG" 369 156
exstyle=$(window_exstyle "$title")
((exstyle & 0x1)) || fail "the dialog's extended style $exstyle lacks WS_EX_DLGMODALFRAME"
if ((exstyle & 0x80)); then fail "the dialog's extended style $exstyle has WS_EX_TOOLWINDOW"; fi
dialog=$E2E_ART/dialog.png
crop_window "$DLG" "$dialog"
glyph_pixels() { count_colour "$dialog" "$@" 50; } # X Y W H R,G,B
assert_ge "$(glyph_pixels "${yes_button[@]}" "$green")" 20 "green pixels of the check on Sí ($dialog)"
assert_ge "$(glyph_pixels "${cancel_button[@]}" "$red")" 20 "red pixels of the cross on Cancelar ($dialog)"
assert_eq "$(glyph_pixels "${yes_button[@]}" "$red")" 0 "red pixels on Sí ($dialog)"
assert_eq "$(glyph_pixels "${cancel_button[@]}" "$green")" 0 "green pixels on Cancelar ($dialog)"
assert_ge "$(count_colour "$dialog" "${message[@]}" 0,0,0 60)" 300 "dark pixels of the message ($dialog)"
assert_seconds_still "$main" "with the close dialog open"

# How the dialog is cancelled, and whether the countdown runs before the press (and so after).
cancels=(
  "Escape    running"
  "alt+c     running"
  "close-box stopped"
)
now=running
for row in "${cancels[@]}"; do
  read -r answer state <<<"$row"
  if [[ -z ${DLG:-} ]]; then
    [[ $state == "$now" ]] || click_at "$main" 222 116
    now=$state
    open_dialog
  fi
  if [[ $answer == close-box ]]; then
    close_by_frame "$DLG"
  else
    send_keys "$DLG" "$answer"
  fi
  wait_window_gone "$title" 5
  DLG=''
  assert_program_running
  if [[ $state == running ]]; then
    assert_seconds_run "$main" "after the dialog was answered with $answer"
  else
    assert_seconds_still "$main" "after the dialog was answered with $answer"
  fi
done

# Sí by Enter, with the countdown running: the program ends, removing its icon and then saving.
[[ $now == running ]] || click_at "$main" 222 116
open_dialog
send_keys "$DLG" Return
wait_program_exit 10
assert_eq "$E2E_PROG_RC" 0 "exit code after Sí"
assert_relay_lacks 'user32.ExitWindowsEx('
assert_relay_all_after 'shell32.Shell_NotifyIconA(00000002,' 'advapi32.RegSetValueExA('
assert_reg ClosePromt "REG_DWORD 0x1"
assert_reg Time "REG_SZ 00:05"

# Ticking the box: by Alt+N then Sí by Alt+S, and by Space on the box after two Tabs then Sí by
# Enter (Sí stays the default button). ClosePromt 0 is stored either way.
ticks=(
  "alt+n        alt+s"
  "Tab,Tab,space Return"
)
for row in "${ticks[@]}"; do
  read -r tick yes <<<"$row"
  reg_write ClosePromt REG_DWORD 1
  start_program "$E2E_EXE"
  wait_window Quiletta
  main=$WIN
  open_dialog
  crop_window_area "$DLG" "${check_box[@]}" "$E2E_ART/box-clear.png"
  # shellcheck disable=SC2086 # the keys, one word each
  send_keys "$DLG" ${tick//,/ }
  sleep 0.3
  crop_window_area "$DLG" "${check_box[@]}" "$E2E_ART/box-ticked.png"
  assert_ge "$(image_diff "$E2E_ART/box-clear.png" "$E2E_ART/box-ticked.png")" 10 \
    "pixels of the check box that changed on $tick"
  send_keys "$DLG" "$yes"
  wait_program_exit 10
  assert_eq "$E2E_PROG_RC" 0 "exit code after $tick and $yes"
  assert_reg ClosePromt "REG_DWORD 0x0"
done

# ClosePromt 0 stored: the close button closes at once (a dialog would keep the program running).
start_program "$E2E_EXE"
wait_window Quiletta
click_at "$WIN" 230 28
wait_program_exit 5
assert_eq "$E2E_PROG_RC" 0 "exit code after the close button with ClosePromt 0"
assert_reg ClosePromt "REG_DWORD 0x0"
assert_relay_lacks 'user32.ExitWindowsEx('

# Ticked and then cancelled: the next press of the close button in the same run closes at once.
reg_write ClosePromt REG_DWORD 1
start_program "$E2E_EXE"
wait_window Quiletta
main=$WIN
open_dialog
send_keys "$DLG" alt+n Escape
wait_window_gone "$title" 5
assert_program_running
click_at "$main" 230 28
wait_program_exit 5
assert_eq "$E2E_PROG_RC" 0 "exit code after the close button, the box ticked before"
assert_reg ClosePromt "REG_DWORD 0x0"

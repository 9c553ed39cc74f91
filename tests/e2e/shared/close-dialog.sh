# shellcheck shell=bash
# The close button asks first: the dialog "Cerrar Quiletta", a dialog of the main window, centred on
# the screen by its outer size (its frame's), with a green check on Sí and a red cross on Cancelar.
# Its press pauses the countdown; Esc, Alt+C and the frame's close box keep the program, and a
# countdown that ran before the press goes on. Sí (Enter, Alt+S) closes the program, saving its
# settings, with no power-off. Ticking "No mostrar este mensaje otra vez" (Alt+N, or Space after two
# Tabs) stores ClosePromt 0 at the close; from then on, in that run and in the next ones, the close
# button closes at once. The steps of both programs' scenario, sourced after e2e_begin by
# tests/e2e/close-dialog.sh and tests/e2e-linux/close-dialog.sh; a wrapper may define after_yes, its
# own checks of the close by Sí.

title='Cerrar Quiletta'
# The buttons, the message and the check box: at these places in the dialog's client area of
# 363 x 131, which starts at cx cy in the dialog's window.
cx=${E2E_DIALOG_CLIENT[0]} cy=${E2E_DIALOG_CLIENT[1]}
yes_button=($((160 + cx)) $((70 + cy)) 86 26) cancel_button=($((265 + cx)) $((70 + cy)) 86 26)
message=($((36 + cx)) $((20 + cy)) 291 31) check_box=($((15 + cx)) $((105 + cy)) 16 17)
green=0,136,0 red=176,0,0 # the glyphs' two shades of each: 0,96,0 and 0,176,0; 128,0,0 and 224,0,0

# The main window's top-left corner, away from the dialog so that its seconds stay in sight.
settings_write 40 40 00:05 1
start_quiletta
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
dialog_outer "$DLG"
assert_eq "$WIN_X,$WIN_Y" "$(((screen_w - WIN_W) / 2)),$(((screen_h - WIN_H) / 2))" \
  "the dialog's outer place for its outer size ${WIN_W}x$WIN_H on a screen of ${screen_w}x$screen_h"
assert_dialog_frame "$DLG" "$main" "$title" 363 131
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

# Sí by Enter, with the countdown running: the program ends, saving its settings.
[[ $now == running ]] || click_at "$main" 222 116
open_dialog
send_keys "$DLG" Return
wait_program_exit 10
assert_eq "$E2E_PROG_RC" 0 "exit code after Sí"
assert_no_poweroff
# The suite's own checks of the close (in its wrapper), if any.
! declare -F after_yes >/dev/null || after_yes
assert_stored ClosePromt dword 1
assert_stored Time string 00:05

# Ticking the box: by Alt+N then Sí by Alt+S, and by Space on the box after two Tabs then Sí by
# Enter (Sí stays the default button). ClosePromt 0 is stored either way.
ticks=(
  "alt+n        alt+s"
  "Tab,Tab,space Return"
)
for row in "${ticks[@]}"; do
  read -r tick yes <<<"$row"
  settings_write 40 40 00:05 1
  start_quiletta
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
  assert_stored ClosePromt dword 0
done

# ClosePromt 0 stored: the close button closes at once (a dialog would keep the program running).
start_quiletta
wait_window Quiletta
click_at "$WIN" 230 28
wait_program_exit 5
assert_eq "$E2E_PROG_RC" 0 "exit code after the close button with ClosePromt 0"
assert_stored ClosePromt dword 0
assert_no_poweroff

# Ticked and then cancelled: the next press of the close button in the same run closes at once.
settings_write 40 40 00:05 1
start_quiletta
wait_window Quiletta
main=$WIN
open_dialog
send_keys "$DLG" alt+n Escape
wait_window_gone "$title" 5
assert_program_running
click_at "$main" 230 28
wait_program_exit 5
assert_eq "$E2E_PROG_RC" 0 "exit code after the close button, the box ticked before"
assert_stored ClosePromt dword 0
assert_no_poweroff

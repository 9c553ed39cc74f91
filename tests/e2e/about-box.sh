#!/usr/bin/env bash
# The name at the top opens the about box "Acerca de Quiletta" at its own place on the screen,
# (234, 187), over a countdown that goes on meanwhile. Its maroon link underlines while the
# pointer is over it, and a click hands the address to the link library, loaded from beside the
# program at that first click, which has the shell open the page and returns at once. OK, Enter and
# the title bar's close box close it, each through the link library's CloseHyperLink, and leave
# the main window as it was. Without the library beside the program the link opens nothing.
# Other callers of the library get no file opened, and no argument of the shell ended early.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

title='Acerca de Quiletta'
maroon=128,0,0
# The link's label (client 20,100, with Wine's frame of 3 pixels at the sides and 22 at the top),
# the OK button, and where the pointer rests on the box away from both.
link=(20 119 120 20) link_at=(60 129) ok_at=(316 143) blank_at=(200 193)

# A stand-in for the desktop's opener, which Wine's winebrowser calls: it writes down what it got
# and lingers, as a browser that takes its time would.
bin=$E2E_ART/bin opened=$E2E_ART/xdg-open.txt
mkdir -p "$bin"
cat >"$bin/xdg-open" <<EOF
#!/bin/sh
echo "\$\$ \$*" >>"$opened"
exec sleep 8
EOF
chmod +x "$bin/xdg-open"

# The main window away from the box, so that its seconds stay in sight.
settings_write 700 560 00:05 1
PATH=$bin:$PATH start_program "$E2E_EXE"
wait_window Quiletta
main=$WIN
click_at "$main" 222 116 # the round button: starts

# The main window without its digits, with the pointer off it.
mask=$E2E_ART/main-mask.png
convert -size 268x161 xc:white -fill black "${E2E_DIGIT_BOXES_DRAW[@]}" "$mask"
main_without_digits() { # OUT
  park_pointer
  sleep 0.6 # the leave of the zone last under the pointer
  crop_window "$main" "$1"
}
main_without_digits "$E2E_ART/main-before.png"
window_geometry "$main"
main_x=$WIN_X main_y=$WIN_Y

# Opens the box from the name at the top; sets BOX.
open_box() {
  click_at "$main" 99 12
  wait_window "$title" 5
  BOX=$WIN
  assert_window_at "$BOX" 234 187 "the about box"
  assert_window_size "$BOX" 390 208 # the ordinary dialog frame round 384 x 183
}

# Prints how far the maroon of IMAGE reaches from left to right, and for each row from the top its
# count of maroon pixels.
maroon_rows() { # IMAGE
  convert "$1" -depth 8 txt:- | awk -F'[,: ]+' -v c='#800000' -v rows="$(identify -format %h "$1")" '
    $0 ~ c { n[$2]++; if (!seen || $1 < lo) lo = $1; if ($1 > hi) hi = $1; seen = 1 }
    END { printf "%d", seen ? hi - lo + 1 : 0; for (y = 0; y < rows; y++) printf " %d", n[y]; print "" }'
}
# Prints how many maroon pixels the row of HOVER that gained the most has more than that row of
# PLAIN (two crops of one size).
maroon_gain() { # PLAIN HOVER
  local -a plain hover
  local y best=0
  read -r -a plain < <(maroon_rows "$1")
  read -r -a hover < <(maroon_rows "$2")
  for ((y = 1; y < ${#plain[@]}; y++)); do
    ((hover[y] - plain[y] <= best)) || best=$((hover[y] - plain[y]))
  done
  echo "$best"
}

open_box
sleep 0.3
crop_window "$BOX" "$E2E_ART/about.png"
assert_ge "$(count_colour "$E2E_ART/about.png" "${link[@]}" "$maroon")" 150 \
  "maroon pixels of the link ($E2E_ART/about.png)"
assert_seconds_run "$main" "with the about box open"

# Under the pointer a row of maroon pixels as wide as the text comes below it.
crop_window_area "$BOX" "${link[@]}" "$E2E_ART/link-plain.png"
read -r width _ < <(maroon_rows "$E2E_ART/link-plain.png")
((width >= 60)) || fail "the link's maroon spans $width pixels ($E2E_ART/link-plain.png)"
move_to "$BOX" "${link_at[@]}"
start=$(_e2e_now)
while crop_window_area "$BOX" "${link[@]}" "$E2E_ART/link-hover.png" &&
  gain=$(maroon_gain "$E2E_ART/link-plain.png" "$E2E_ART/link-hover.png") && ((gain < width * 8 / 10)); do
  _e2e_before "$start" 2 ||
    fail "no underline under the pointer: a row gained $gain maroon pixels, the text is $width wide ($E2E_ART/link-hover.png)"
  sleep 0.1
done
move_to "$BOX" "${blank_at[@]}"
sleep 0.6
crop_window_area "$BOX" "${link[@]}" "$E2E_ART/link-left.png"
assert_images_alike "$E2E_ART/link-plain.png" "$E2E_ART/link-left.png"

# The click: the box keeps answering while the opener lingers. The link library beside the
# program is loaded for it, and not before.
assert_eq "$(loaded_from linkora.dll)" "" "where linkora.dll was loaded from before the click on the link"
click_at "$BOX" "${link_at[@]}"
clicked=$(_e2e_now)
send_keys "$BOX" Return
wait_window_gone "$title" 2
awk -v s="$clicked" -v n="$(_e2e_now)" 'BEGIN { printf "the box closed %.2f s after the click on its link\n", n - s }'
start=$(_e2e_now)
until [[ -s $opened ]]; do
  _e2e_before "$start" 10 || fail "the page was not handed to xdg-open within 10 s"
  sleep 0.1
done
read -r opener address <"$opened"
E2E_PIDS+=("$opener sleep")
assert_eq "$address" https://quiletta.example.org/ "the address that xdg-open got"
assert_eq "$(wc -l <"$opened")" 1 "calls of xdg-open"
assert_eq "$(loaded_from linkora.dll)" "$(windows_path "$(dirname "$E2E_EXE")/linkora.dll")" \
  "where linkora.dll was loaded from"
assert_eq "$(relay_calls | grep -cE '^shell32\.ShellExecuteW\([0-9a-f]+,[0-9a-f]+ L"open",[0-9a-f]+ L"https://quiletta\.example\.org",')" 1 \
  'ShellExecuteW calls opening https://quiletta.example.org'

# Closed by Enter above; now by its OK button and by its title bar's close box.
for way in ok close-box; do
  open_box
  if [[ $way == ok ]]; then
    click_at "$BOX" "${ok_at[@]}"
  else
    close_by_frame "$BOX"
  fi
  wait_window_gone "$title" 3
done

# The main window as it was: in its place, the same picture but for its digits, still counting.
assert_window_at "$main" "$main_x" "$main_y" "the main window after the about box"
main_without_digits "$E2E_ART/main-after.png"
assert_eq "$(image_diff_masked "$E2E_ART/main-before.png" "$E2E_ART/main-after.png" "$mask")" 0 \
  "pixels of the main window, but for its digits, that changed ($E2E_ART/main-before.png, main-after.png)"
assert_seconds_run "$main" "after the about box closed"

close_program
assert_eq "$E2E_PROG_RC" 0 "exit code after the close request"
assert_relay_lacks 'user32.ExitWindowsEx('
# The link library's calls: the link once, its close at each of the three closes.
calls=$(snoop_calls | grep '^linkora\.' || true)
assert_eq "$(grep -c '^linkora\.HyperLink([0-9a-f]* L"quiletta\.example\.org")$' <<<"$calls")" 1 \
  "linkora.HyperLink calls with the link's text ($E2E_RELAY)"
assert_eq "$(grep -c '^linkora\.CloseHyperLink()$' <<<"$calls")" 3 "linkora.CloseHyperLink calls ($E2E_RELAY)"
assert_eq "$(grep -vc '^linkora\.CloseHyperLink()$\|^linkora\.HyperLink(' <<<"$calls")" 0 \
  "other calls into linkora.dll ($E2E_RELAY)"
assert_eq "$(head -n 1 <<<"$calls" | cut -d'(' -f1)" linkora.HyperLink "the first call into linkora.dll"

# A program without the library beside it: the link opens nothing, and the box and the program
# go on as before.
alone=$E2E_ART/alone
mkdir -p "$alone"
cp "$E2E_EXE" "$alone/"
PATH=$bin:$PATH start_program "$alone/$(basename "$E2E_EXE")"
wait_window Quiletta
main=$WIN
open_box
click_at "$BOX" "${link_at[@]}"
sleep 0.5
send_keys "$BOX" Return
wait_window_gone "$title" 2
open_box
click_at "$BOX" "${ok_at[@]}"
wait_window_gone "$title" 3
close_program
assert_eq "$E2E_PROG_RC" 0 "exit code without the link library"
assert_eq "$(relay_count 'shell32.ShellExecuteW(')" 0 "ShellExecuteW calls without the link library"
assert_eq "$(snoop_calls | grep -c '^linkora\.' || true)" 0 "calls into linkora.dll without it"
assert_eq "$(wc -l <"$opened")" 1 "calls of xdg-open, this program's included"

# Any other caller may hand the library any text: a file is refused, and a quote cannot end the
# shell's argument, since the address reaches the browser percent-encoded.
library=$(dirname "$E2E_EXE")/linkora.dll
PATH=$bin:$PATH start_program "$E2E_HELPERS/hyperlink.exe" "Z:${library//\//\\}" \
  'file:///C:/windows/system32/notepad.exe' ' quiletta.example.org/a "b" <c>|x '
wait_program_exit 10
assert_eq "$E2E_PROG_RC" 0 "exit code of hyperlink.exe"
start=$(_e2e_now)
until (($(wc -l <"$opened") >= 2)); do
  _e2e_before "$start" 10 || fail "the helper's address was not handed to xdg-open within 10 s"
  sleep 0.1
done
read -r opener address < <(sed -n 2p "$opened")
E2E_PIDS+=("$opener sleep")
assert_eq "$address" 'https://quiletta.example.org/a%20%22b%22%20%3Cc%3E%7Cx' \
  "the address that xdg-open got for the helper's text"
assert_eq "$(relay_calls | grep -c '^shell32\.ShellExecuteW(')" 1 "ShellExecuteW calls of hyperlink.exe"

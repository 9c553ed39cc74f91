#!/usr/bin/env bash
# The about box: its place, its link's look and its closes; the steps are shared with the other
# program's scenario. The click on the link hands the address to the link library, loaded from
# beside the program at that first click, which has the shell open the page and returns at once;
# each close of the box goes through the library's CloseHyperLink. Without the library beside the
# program the link opens nothing. Other callers of the library get no file opened, and no
# argument of the shell ended early.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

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
# shellcheck disable=SC2120 # its arguments are optional
start_quiletta() { PATH=$bin:$PATH start_program "$E2E_EXE" "$@"; }

# The link's pixels are its maroon, 128,0,0, exactly.
maroon_rows() { # IMAGE
  convert "$1" -depth 8 txt:- | awk -F'[,: ]+' -v c='#800000' -v rows="$(identify -format %h "$1")" '
    $0 ~ c { n[$2]++; all++; if (!seen || $1 < lo) lo = $1; if ($1 > hi) hi = $1; seen = 1 }
    END { printf "%d %d", all, seen ? hi - lo + 1 : 0; for (y = 0; y < rows; y++) printf " %d", n[y]; print "" }'
}

# The link library beside the program is loaded for the click, and not before.
before_link_click() {
  assert_eq "$(loaded_from linkora.dll)" "" "where linkora.dll was loaded from before the click on the link"
}
link_clicked() {
  local start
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
}

# shellcheck source=SCRIPTDIR/shared/about-box.sh
source "$(dirname "$0")/shared/about-box.sh"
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

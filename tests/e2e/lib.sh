# Helpers of the end-to-end tests: the real quiletta.exe under Wine, driven as a person would. The
# helpers that serve any program on the X display are in tests/support/lib-x.sh, which this file
# sources.
#
# One session serves every scenario of a CTest run: an Xvfb of its own, openbox in it, and a
# throw-away Wine prefix with its server kept alive (session-start.sh and session-stop.sh, the
# CTest fixture). Its state lives in $QUILETTA_E2E_STATE; the PIDs recorded there are the only
# processes that the cleanup ends.
#
# A scenario is a short script:
#   source "$(dirname "$0")/lib.sh"
#   e2e_begin "$@"                       # the exe to test is the first argument
#   start_program "$E2E_EXE"
#   wait_window Quiletta                 # sets WIN
#   ...
#   close_program                        # as the window system asks, and waits for its end
#   assert_relay_lacks 'user32.ExitWindowsEx('
# Everything it makes (screenshots, relay logs) goes to $E2E_ART; on a failure the scenario saves
# a screenshot there and prints the tail of the relay trace.
#
# Environment (set by tests/e2e/CMakeLists.txt):
#   QUILETTA_E2E_STATE         the session's state directory
#   QUILETTA_E2E_PREFIX_CACHE  where a pristine prefix is kept between runs (empty: none)
#   QUILETTA_E2E_NAME          the scenario's name
#   QUILETTA_E2E_HELPERS       the directory holding winmsg.exe and hyperlink.exe of the
#                              scenario's architecture

# shellcheck source=SCRIPTDIR/../support/lib-x.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib-x.sh"

# The calls the relay trace shows: the program's requests that must never really happen here, and
# the ones whose order or arguments scenarios check. The relay trace covers Wine's own DLLs only:
# the calls into linkora.dll, a native one, show in the snoop trace instead (snoop_calls).
E2E_RELAY_INCLUDE='user32.ExitWindowsEx;shell32.Shell_NotifyIconA;advapi32.OpenProcessToken;advapi32.LookupPrivilegeValueA;advapi32.AdjustTokenPrivileges;advapi32.RegOpenKeyExA;advapi32.RegSetValueExA;advapi32.RegQueryValueExA;user32.MessageBoxW;shell32.ShellExecuteW;user32.LoadImageW'
# EWX_SHUTDOWN | EWX_FORCE | EWX_POWEROFF, as the relay trace prints it.
E2E_POWEROFF_CALL='user32.ExitWindowsEx(0000000d,00000000)'
E2E_REG_KEY='HKCU\Software\Quiletta'
# winemenubuilder would add menu entries and file associations to the user's desktop.
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'

# ---------------------------------------------------------------------------------------------
# Wine's loader

# The Wine loader for a PE file: wine64 for x86-64 images, wine for the others. (The plain wine
# loader also starts a 64-bit exe, but through start.exe, whose PID is then not the program's.)
_e2e_loader() {
  local exe=$1 pe machine
  pe=$(od -An -tu4 -j60 -N4 "$exe" | tr -d ' ')
  machine=$(od -An -tx2 -j$((pe + 4)) -N2 "$exe" | tr -d ' ')
  if [[ $machine == 8664 ]]; then
    command -v wine64 || echo /usr/lib/wine/wine64
  else
    command -v wine
  fi
}

# ---------------------------------------------------------------------------------------------
# The session (run by the CTest fixture)

# The PID of the prefix's wineserver: it works in a directory named after the prefix's device
# and inode (.../server-DEV-INODE, under a temporary directory whose name varies).
_e2e_wineserver_pid() {
  local dir pid
  dir=$(printf 'server-%x-%x' "$(stat -c %d "$1")" "$(stat -c %i "$1")")
  for pid in /proc/[0-9]*; do
    if [[ $(readlink "$pid/cwd" 2>/dev/null) == */"$dir" && $(cat "$pid/comm" 2>/dev/null) == wineserver* ]]; then
      echo "${pid#/proc/}"
      return 0
    fi
  done
  return 1
}

# Debian's Wine keeps the server's socket under a temporary directory (/tmp/wine-XXXXXX) whose
# name it writes to PREFIX/wineserver, and leaves server-DEV-INODE there after the server's end.
# Once the server of PREFIX has ended: removes both, and the name, so a copy of the prefix gets a
# directory of its own.
_e2e_forget_server_dir() {
  local prefix=$1 name dir
  [[ -f $prefix/wineserver ]] || return 0
  name=$(cat "$prefix/wineserver")
  dir=${TMPDIR:-/tmp}/$name
  if [[ $name == wine-* && -d $dir ]]; then
    rm -rf "${dir:?}/$(printf 'server-%x-%x' "$(stat -c %d "$prefix")" "$(stat -c %i "$prefix")")"
    rmdir "$dir" 2>/dev/null || true
  fi
  rm -f "$prefix/wineserver"
}

# Boots a new prefix at DIR and gives it Wine's fonts, but Tahoma (15-35 s); the status is
# wineboot's.
_e2e_boot_prefix() {
  local dir=$1 log=$2 rc=0
  WINEPREFIX=$dir WINEDEBUG=-all wineboot -i >>"$log" 2>&1 || rc=$?
  # Wine's own fonts, but for its stand-in Tahoma, whose bold at 16 pixels comes from thin
  # embedded bitmaps: without it the seconds take the program's substitute, as in a plain prefix.
  find /usr/share/wine/fonts -maxdepth 1 -type f ! -name 'tahoma*' -exec cp -t "$dir/drive_c/windows/Fonts/" {} +
  return "$rc"
}

# Makes a fresh prefix at DIR (_e2e_boot_prefix) whose server has ended, ready to be copied.
_e2e_make_prefix() {
  local dir=$1 log=$2
  _e2e_boot_prefix "$dir" "$log" || true # what it made is checked below
  # Let its server write the registry out and end, so the prefix can be copied.
  WINEPREFIX=$dir timeout 60 wineserver -w >>"$log" 2>&1 || WINEPREFIX=$dir wineserver -k >>"$log" 2>&1 || true
  _e2e_forget_server_dir "$dir"
  [[ -f $dir/system.reg && -f $dir/user.reg && -d $dir/drive_c/windows/system32 ]]
}

# Puts a prefix at DIR: a copy of the pristine one kept under $QUILETTA_E2E_PREFIX_CACHE for this
# Wine version (made on first use), or a fresh one when no cache is asked for.
_e2e_place_prefix() {
  local dir=$1 log=$2 cache=${QUILETTA_E2E_PREFIX_CACHE:-} key pristine old
  if [[ -z $cache ]]; then
    _e2e_make_prefix "$dir" "$log"
    return
  fi
  # The Wine version and the recipe of _e2e_make_prefix: change the number when the recipe does.
  key=$(wine --version 2>/dev/null | tr -c 'A-Za-z0-9.\n-' '_')-2
  [[ -n $key ]] || { echo "wine --version printed nothing" >&2; return 1; }
  pristine=$cache/$key
  mkdir -p "$cache"
  (
    flock 9
    if [[ ! -f $pristine/.e2e-pristine ]]; then
      echo "making a pristine Wine prefix for $key (once per Wine version)" >&2
      for old in "$cache"/*; do
        if [[ -d $old ]]; then rm -rf "$old"; fi
      done
      _e2e_make_prefix "$pristine.new" "$log" || exit 1
      touch "$pristine.new/.e2e-pristine"
      mv "$pristine.new" "$pristine"
    fi
  ) 9>"$cache/.lock" || return 1
  cp -a "$pristine" "$dir"
  rm -f "$dir/.e2e-pristine" "$dir/wineserver"
}

session_start() {
  set -euo pipefail
  session_stop # whatever a run that was cut short left behind
  mkdir -p "$E2E_STATE"
  : >"$E2E_SESSION_ENV"
  local log=$E2E_STATE/session.log began start pid
  : >"$log"
  trap '(($? == 0)) || { echo "session start failed; its log:" >&2; tail -n 30 "$E2E_STATE/session.log" >&2; session_stop; }' EXIT

  began=$(_e2e_now)
  _e2e_x_session_start

  export WINEPREFIX=$E2E_STATE/prefix
  _e2e_record WINEPREFIX "$WINEPREFIX"
  _e2e_place_prefix "$WINEPREFIX" "$log"

  # Keep the server alive between programs: a start then takes 0.1 s instead of 0.7 s.
  _e2e_spawn "$E2E_STATE/wineserver.pid" "$E2E_STATE/wineserver.log" wineserver -p >/dev/null
  start=$(_e2e_now)
  until pid=$(_e2e_wineserver_pid "$WINEPREFIX"); do
    _e2e_before "$start" 10 || { echo "the prefix's wineserver did not start" >&2; return 1; }
    sleep 0.05
  done
  _e2e_record E2E_WINESERVER_PID "$pid"

  # Captions drawn by Wine itself; focus that xdotool can give; the relay trace's filter.
  _e2e_wine_draws_captions
  _e2e_reg add 'HKCU\Software\Wine\X11 Driver' /v UseTakeFocus /t REG_SZ /d N /f
  _e2e_reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /d "$E2E_RELAY_INCLUDE" /f
  trap - EXIT
  echo "session up in $(awk -v s="$began" -v n="$(_e2e_now)" 'BEGIN { printf "%.1f", n - s }') s" \
    "on display $DISPLAY, prefix $WINEPREFIX"
}

session_stop() {
  [[ -f $E2E_SESSION_ENV ]] || return 0
  local E2E_XVFB_PID='' E2E_OPENBOX_PID='' E2E_WINESERVER_PID='' WINEPREFIX='' start
  # shellcheck disable=SC1090
  source "$E2E_SESSION_ENV"
  if [[ -n $WINEPREFIX && -d $WINEPREFIX ]]; then
    # Ends the server and with it every Wine process of the prefix.
    WINEPREFIX=$WINEPREFIX wineserver -k >/dev/null 2>&1 || true
    start=$(_e2e_now)
    while _e2e_is "$E2E_WINESERVER_PID" wineserver && _e2e_before "$start" 10; do sleep 0.05; done
    _e2e_end_pid "$E2E_WINESERVER_PID" wineserver
    _e2e_forget_server_dir "$WINEPREFIX"
  fi
  _e2e_x_session_stop
  [[ -n $WINEPREFIX && $WINEPREFIX == "$E2E_STATE"/* ]] && rm -rf "$WINEPREFIX"
  rm -f "$E2E_SESSION_ENV" "$E2E_STATE"/*.pid "$E2E_STATE/display"
}

# ---------------------------------------------------------------------------------------------
# A scenario's frame

# Runs `wine reg ARGS...` with its output in the scenario's (or the session's) Wine log.
_e2e_reg() {
  local log=${E2E_ART:-$E2E_STATE}/wine.log
  WINEDEBUG=-all timeout 30 wine reg "$@" </dev/null >>"$log" 2>&1
}

# No window-manager frame round the prefix's windows: Wine draws their captions itself.
_e2e_wine_draws_captions() {
  _e2e_reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f
}

e2e_begin() {
  E2E_HELPERS=${QUILETTA_E2E_HELPERS:-}
  E2E_RELAY=''
  _e2e_frame_begin "$@"
  export WINEPREFIX

  if [[ -n $E2E_EXE && ! -f $E2E_EXE ]]; then
    fail "$E2E_EXE is missing: build it first (cmake --preset win32 && cmake --build --preset win32; tools/test does)"
  fi
  reg_reset
  _e2e_frame_ready
}

# The screenshot, and the program's last calls in the relay trace.
_e2e_diagnose() {
  _e2e_failure_screenshot
  [[ -n $E2E_RELAY && -f $E2E_RELAY ]] || return 0
  local pid
  pid=$(_e2e_relay_pid "$E2E_RELAY" "$E2E_PROG_NAME") || return 0
  echo "relay trace: $E2E_RELAY; the program's last calls:" >&2
  relay_calls 2>/dev/null | tail -n 20 | sed 's/^/  /' >&2
  echo "its last lines:" >&2
  grep "^$pid:" "$E2E_RELAY" | tail -n 12 | cut -c1-200 | sed 's/^/  /' >&2
}

# ---------------------------------------------------------------------------------------------
# The program

# Starts EXE [ARGS...] under Wine with the relay trace on, and the snoop trace of the calls into
# native DLLs (32-bit programs only); sets E2E_PROG_PID and E2E_RELAY.
start_program() {
  local exe=$1 loader
  shift
  [[ -f $exe ]] || fail "$exe is missing"
  loader=$(_e2e_loader "$exe")
  E2E_RUNS=$((E2E_RUNS + 1))
  E2E_RELAY=$E2E_ART/relay-$E2E_RUNS.log
  E2E_PROG_NAME=$(basename "$exe")
  E2E_PROG_RC=''
  WINEDEBUG=+pid,+relay,+snoop,+loaddll "$loader" "$exe" "$@" </dev/null >"$E2E_ART/stdout-$E2E_RUNS.log" 2>"$E2E_RELAY" &
  E2E_PROG_PID=$!
  E2E_PIDS+=("$E2E_PROG_PID $E2E_PROG_NAME")
}

# Prints the PIDs of the Windows processes of the session's prefix (every one with its WINEPREFIX
# and a name ending in .exe: the program, the desktop process, the services; not the wineserver).
prefix_processes() {
  local dir pid comm
  for dir in /proc/[0-9]*; do
    pid=${dir#/proc/}
    comm=$(cat "$dir/comm" 2>/dev/null) || continue
    [[ $comm == *.exe ]] && _e2e_alive "$pid" || continue
    grep -qzxF "WINEPREFIX=$WINEPREFIX" "$dir/environ" 2>/dev/null && echo "$pid"
  done
  return 0
}

# Waits up to TIMEOUT seconds (10) until no Windows process of the prefix runs. After a power-off
# request Wine's wineboot ends them all, the program first and itself last; a wine command (reg,
# winmsg) started before it is done may be ended with them. The next command boots the prefix's
# services again.
wait_prefix_idle() {
  local timeout=${1:-10} start left
  start=$(_e2e_now)
  while left=$(prefix_processes) && [[ -n $left ]] && _e2e_before "$start" "$timeout"; do sleep 0.1; done
  [[ -z $left ]] || fail "Windows processes of the prefix still run $timeout s after the power-off: $(
    for pid in $left; do printf '%s(%s) ' "$(cat "/proc/$pid/comm" 2>/dev/null)" "$pid"; done)"
}

# Waits up to TIMEOUT seconds (10) until no Windows process of the prefix has TEXT in its command
# line (e.g. a process that another one started and left running).
wait_processes_gone() { # TEXT [TIMEOUT]
  local text=$1 timeout=${2:-10} start pid left
  start=$(_e2e_now)
  while :; do
    left=''
    for pid in $(prefix_processes); do
      if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qF -- "$text"; then left+="$pid "; fi
    done
    [[ -z $left ]] && return 0
    _e2e_before "$start" "$timeout" || break
    sleep 0.1
  done
  fail "Windows processes with '$text' in their command line still run after $timeout s: $(
    for pid in $left; do printf '%s(%s) ' "$(cat "/proc/$pid/comm" 2>/dev/null)" "$pid"; done)"
}

# Runs a Windows helper EXE [ARGS...] to its end under the session's prefix; returns its exit code.
run_windows() {
  local exe=$1 loader rc=0
  shift
  [[ -f $exe ]] || fail "$exe is missing"
  loader=$(_e2e_loader "$exe")
  WINEDEBUG=-all timeout 30 "$loader" "$exe" "$@" </dev/null >>"$E2E_ART/wine.log" 2>&1 || rc=$?
  ((rc != 124)) || fail "$(basename "$exe") $* did not end within 30 s"
  return "$rc"
}

# winmsg close|endsession|cancellogoff TITLE (see helpers/winmsg.c): status 0 when the window
# was found.
winmsg() {
  [[ -n $E2E_HELPERS ]] || fail "QUILETTA_E2E_HELPERS is not set"
  run_windows "$E2E_HELPERS/winmsg.exe" "$@"
}

# Prints the extended window style of the window titled TITLE, as 0x%08x.
window_exstyle() { # TITLE
  local out=$E2E_ART/exstyle.txt
  [[ -n $E2E_HELPERS ]] || fail "QUILETTA_E2E_HELPERS is not set"
  WINEDEBUG=-all timeout 30 "$(_e2e_loader "$E2E_HELPERS/winmsg.exe")" "$E2E_HELPERS/winmsg.exe" \
    exstyle "$1" </dev/null >"$out" 2>>"$E2E_ART/wine.log" || fail "winmsg found no window titled '$1'"
  tr -d '\r' <"$out"
}

# Asks the program to close, as the window system does, and waits up to 10 s for its end.
close_program() {
  winmsg close Quiletta || fail "winmsg found no window titled Quiletta"
  wait_program_exit 10
}

# The program, whose countdown of 00:01:00 began at STARTED (_e2e_now), ends 61 s later by its
# power-off request: 60 ticks down to 00:00:00 and one more, and a little more for the end of the
# processes. Under Wine the request ends every process of the prefix, the program with exit code
# 0; waits for the others too.
expect_poweroff_at_expiry() { # STARTED
  wait_program_exit 75
  assert_elapsed_between "$1" 60 65 "the program ended" "61 s"
  assert_eq "$E2E_PROG_RC" 0 "exit code after the power-off request"
  wait_prefix_idle
}

# ---------------------------------------------------------------------------------------------
# What the scenarios shared with the Linux program (tests/e2e/shared/) ask of a program's helpers;
# lib-linux.sh gives the same names

# Under Wine the leave of a window comes 65-500 ms late: how long to wait for the picture after it.
E2E_LEAVE_SETTLE=0.6
# Wine draws a dialog's frame itself, the ordinary dialog frame, inside the dialog's X window: its
# client area starts 3 pixels right of the outer corner and 22 below it, and the frame adds 6 x 25
# to its size.
E2E_DIALOG_CLIENT=(3 22) E2E_DIALOG_FRAME=(6 25)

# Sets WIN_X, WIN_Y, WIN_W and WIN_H to the outer rectangle of dialog ID: its X window, which holds
# the frame that Wine draws.
dialog_outer() { window_geometry "$1"; }

# Waits up to 3 s until the outer top-left corner of dialog ID is at X Y.
assert_dialog_at() { assert_window_at "$@"; } # ID X Y WHAT

# Starts the program under test [ARGS...].
start_quiletta() { start_program "$E2E_EXE" "$@"; }

# Clicks the close box of the caption that Wine draws on dialog ID.
close_by_frame() {
  window_geometry "$1"
  click_at "$1" $((WIN_W - 13)) 10
}

# Dialog ID, titled TITLE, of the main window OWNER has the ordinary dialog frame round its client
# area of W x H, not a tool window's: borders of 3 pixels and a caption of 19.
assert_dialog_frame() { # ID OWNER TITLE W H
  local exstyle
  assert_window_size "$1" $(($4 + E2E_DIALOG_FRAME[0])) $(($5 + E2E_DIALOG_FRAME[1]))
  exstyle=$(window_exstyle "$3")
  ((exstyle & 0x1)) || fail "the dialog's extended style $exstyle lacks WS_EX_DLGMODALFRAME"
  if ((exstyle & 0x80)); then fail "the dialog's extended style $exstyle has WS_EX_TOOLWINDOW"; fi
}

# Ends the program whose window is hidden, as the window system asks; waits for its end.
end_hidden_program() { close_program; }

assert_no_poweroff() { assert_relay_lacks 'user32.ExitWindowsEx('; }

# The program's stored value NAME is the dword or the string VALUE.
assert_stored() { # NAME dword|string VALUE
  case $2 in
  dword) assert_reg "$1" "REG_DWORD $(printf 0x%x $(($3 & 0xffffffff)))" ;;
  string) assert_reg "$1" "REG_SZ $3" ;;
  esac
}

# ---------------------------------------------------------------------------------------------
# Wine's tray: the window "Wine System Tray" at the top-left of the screen, which Wine's desktop
# process shows while it holds an icon. Its icons lie in a row, 16 x 16 each, the first one's
# top-left corner at (4, 24) of the tray window (its caption above them), each further one 20
# pixels to the right.

E2E_TRAY_TITLE='Wine System Tray'

# Waits up to TIMEOUT seconds (10) for the tray to show; sets TRAY.
wait_tray() {
  local WIN
  wait_window "$E2E_TRAY_TITLE" "${1:-10}"
  TRAY=$WIN
}

# Clicks BUTTON (1: left, 3: right) on icon INDEX (0, the first) of the tray.
tray_click() { # BUTTON [INDEX]
  wait_tray
  click_at "$TRAY" $((12 + 20 * ${2:-0})) 32 "$1"
}

# The picture of icon INDEX (0) of the tray, into OUT.
crop_tray_icon() { # OUT [INDEX]
  wait_tray
  crop_window_area "$TRAY" $((4 + 20 * ${2:-0})) 24 16 16 "$1"
}

# Waits up to 3 s until tray icon INDEX (0) shows the window's red button (running) or none
# (stopped: the application's icon has no red), keeping its picture as $E2E_ART/tray-NAME.png.
expect_tray_icon() { # running|stopped NAME [INDEX]
  local state=$1 picture=$E2E_ART/tray-$2.png index=${3:-0} start n
  start=$(_e2e_now)
  while :; do
    crop_tray_icon "$picture" "$index"
    # The red of the window's icon: 213,0,0 in formicon.ico.
    n=$(count_colour "$picture" 0 0 16 16 213,0,0 40)
    if [[ $state == running ]]; then ((n >= 3)) && return 0; else ((n == 0)) && return 0; fi
    _e2e_before "$start" 3 || fail "tray icon $index shows $n red pixels, the $state picture expected ($picture)"
    sleep 0.1
  done
}

# ---------------------------------------------------------------------------------------------
# The relay trace

# The Windows PID (as +pid prints it) of the process whose main module is NAME.
_e2e_relay_pid() { # LOG NAME
  local pid
  pid=$(grep -F 'trace:loaddll:' "$1" | grep -m 1 -iF "\\\\$2\" at " | cut -d: -f1) || true
  [[ -n $pid ]] && echo "$pid"
}

# Prints the calls that the program's own process made, in order, as the relay trace shows them
# without thread and return address: `user32.ExitWindowsEx(0000000d,00000000)`. The trace file also
# holds the lines of every Wine process that the program started (the desktop, services); they
# are left out.
relay_calls() {
  local log=${1:-$E2E_RELAY} name=${2:-${E2E_PROG_NAME:-}} pid
  [[ -f $log ]] || fail "no relay trace $log"
  grep -q 'trace:relay:load_list L"RelayInclude"' "$log" ||
    fail "$log has no relay trace: is RelayInclude set in the prefix?"
  pid=$(_e2e_relay_pid "$log" "$name") || fail "$log does not show $name being loaded"
  sed -n "s/^$pid:[0-9a-f]*:Call \([A-Za-z0-9_]*\.[A-Za-z0-9_@]*(.*\) ret=[0-9a-f]*\$/\1/p" "$log"
}

assert_relay_lacks() { # TEXT — no call of the program contains TEXT
  local found
  found=$(relay_calls | grep -F -- "$1" | head -n 1) || true
  [[ -z $found ]] || fail "the relay trace has the call '$found' ($E2E_RELAY)"
}

# Prints the Windows path that the trace shows FILE (a DLL or a program, by its name) loaded from;
# nothing when it was not loaded.
loaded_from() { # FILE [LOG]
  sed -n "s/^[0-9a-f]*:[0-9a-f]*:trace:loaddll:build_module Loaded L\"\\(.*\\\\\\\\$1\\)\" at .*/\\1/p" "${2:-$E2E_RELAY}" |
    head -n 1 | sed 's/\\\\/\\/g'
}

# Prints the Windows path of a Unix path (Z:\... for the files of the build).
windows_path() { # PATH
  WINEDEBUG=-all timeout 30 winepath -w "$1" </dev/null >"$E2E_ART/windows-path.txt" 2>>"$E2E_ART/wine.log"
  tr -d '\r\n' <"$E2E_ART/windows-path.txt"
}

# Prints how many calls of the program contain TEXT.
relay_count() { # TEXT
  relay_calls | grep -cF -- "$1" || true
}

# Calls containing TEXT..., each one after the call found for the text before it (other calls
# may lie between them).
assert_relay_sequence() { # TEXT...
  local calls line=0 found text
  calls=$(relay_calls)
  for text in "$@"; do
    found=$(tail -n +"$((line + 1))" <<<"$calls" | grep -nF -m 1 -- "$text" | cut -d: -f1) || true
    [[ -n $found ]] || fail "the relay trace has no call containing '$text' after line $line of its calls ($E2E_RELAY)"
    line=$((line + found))
  done
}

# Every call containing TEXT comes after the first call containing FIRST, and at least one does.
assert_relay_all_after() { # FIRST TEXT
  local calls first before
  calls=$(relay_calls)
  first=$(grep -nF -m 1 -- "$1" <<<"$calls" | cut -d: -f1) || true
  [[ -n $first ]] || fail "the relay trace has no call containing '$1' ($E2E_RELAY)"
  before=$(head -n "$first" <<<"$calls" | grep -cF -- "$2") || true
  ((before == 0)) || fail "the relay trace has $before calls containing '$2' before '$1' ($E2E_RELAY)"
  tail -n +"$((first + 1))" <<<"$calls" | grep -qF -- "$2" ||
    fail "the relay trace has no call containing '$2' after '$1' ($E2E_RELAY)"
}

# Prints the calls that the program's process made into native DLLs (linkora.dll), in the order of
# their return, as Wine's snoop trace shows them then, with the arguments that the callee took
# off the stack: `linkora.HyperLink(00d44250 L"quiletta.example.org")`. Wine snoops on 32-bit
# programs only; the relay trace never shows these calls.
snoop_calls() {
  local log=${1:-$E2E_RELAY} name=${2:-${E2E_PROG_NAME:-}} pid
  [[ -f $log ]] || fail "no trace $log"
  pid=$(_e2e_relay_pid "$log" "$name") || fail "$log does not show $name being loaded"
  sed -n "s/^$pid:[0-9a-f]*:RET  \([A-Za-z0-9_]*\.[A-Za-z0-9_@]*(.*)\) retval=[0-9a-f]* ret=[0-9a-f]*\$/\1/p" "$log"
}

# ---------------------------------------------------------------------------------------------
# The program's settings under HKCU\Software\Quiletta

# Prints "TYPE DATA" of value NAME of KEY (the program's); status 1 when there is no such value.
reg_read() { # NAME [KEY]
  local out=$E2E_ART/reg-query.txt line
  if ! WINEDEBUG=-all timeout 30 wine reg query "${2:-$E2E_REG_KEY}" /v "$1" </dev/null >"$out" 2>>"$E2E_ART/wine.log"; then
    return 1
  fi
  while IFS= read -r line; do
    line=${line%$'\r'}
    if [[ $line =~ ^[[:space:]]+(.+)[[:space:]]+(REG_[A-Z_]+)[[:space:]]*(.*)$ && ${BASH_REMATCH[1]%"${BASH_REMATCH[1]##*[![:space:]]}"} == "$1" ]]; then
      echo "${BASH_REMATCH[2]} ${BASH_REMATCH[3]}"
      return 0
    fi
  done <"$out"
  return 1
}

reg_write() { # NAME TYPE DATA, e.g. Left REG_DWORD 300
  _e2e_reg add "$E2E_REG_KEY" /v "$1" /t "$2" /d "$3" /f || fail "could not write $E2E_REG_KEY\\$1"
}

# Removes the whole key, values and all, so that each scenario starts with the program's
# defaults; e2e_begin does it. With no key the program reads nothing and writes nothing.
reg_reset() {
  _e2e_reg delete "$E2E_REG_KEY" /f || true
  if reg_key_exists; then fail "could not remove $E2E_REG_KEY"; fi
}

# Makes the key, with no values (keeps the values of a key that exists).
reg_create_key() {
  _e2e_reg add "$E2E_REG_KEY" /f || fail "could not make $E2E_REG_KEY"
}

# Writes the values the program reads at its start, in its own types: Left and Top (REG_DWORD),
# Time (REG_SZ "HH:MM") and ClosePromt (REG_DWORD, 1 unless told).
settings_write() { # LEFT TOP TIME [CLOSEPROMT]
  reg_write Left REG_DWORD "$1"
  reg_write Top REG_DWORD "$2"
  reg_write Time REG_SZ "$3"
  reg_write ClosePromt REG_DWORD "${4:-1}"
}

# Status 0 when KEY (the program's) exists; its values in $E2E_ART/reg-key.txt. (Into a file, not
# a pipe: the first wine command after a power-off boots the prefix's services, which keep its
# output open.)
reg_key_exists() { # [KEY]
  WINEDEBUG=-all timeout 30 wine reg query "${1:-$E2E_REG_KEY}" </dev/null >"$E2E_ART/reg-key.txt" 2>>"$E2E_ART/wine.log"
}

assert_reg_key_absent() { # [KEY]
  local key=${1:-$E2E_REG_KEY}
  if reg_key_exists "$key"; then fail "$key exists: $(tr -d '\r' <"$E2E_ART/reg-key.txt" | tr -s '\n' ' ')"; fi
}

assert_reg() { # NAME "TYPE DATA" [KEY], e.g. Left "REG_DWORD 0x12c"
  local key=${3:-$E2E_REG_KEY} got
  got=$(reg_read "$1" "$key") || fail "$key\\$1 does not exist"
  assert_eq "$got" "$2" "$key\\$1"
}

# Hides window ID (the main window) by its button as a person does, once the button has lit up
# under the pointer: the program has taken the pointer's arrival by then. On a machine under
# load, a click straight after a move from the tray now and then left the window shown.
hide_by_its_button() { # ID
  local inside=$E2E_ART/inside.png
  move_to "$1" 230 42
  inside_mask "$inside"
  crop_rect "$inside" 222 37 16 11 "$E2E_ART/hide-mask.png"
  strip_image "$E2E_ARTWORK/closehide.bmp" 2 17 16 11 "$E2E_ART/hide-lit.png"
  assert_window_area "$1" 222 37 "$E2E_ART/hide-lit.png" "$E2E_ART/hide-mask.png" 5
  xdotool click 1
  wait_window_gone Quiletta 5
}

# Helpers of the end-to-end tests of the native Linux program, build/linux/quiletta, driven as a
# person would. The helpers that serve any program on the X display are in tests/support/lib-x.sh,
# which this file sources; this one adds what the Linux program needs besides: its private D-Bus
# daemons with the stand-in logind and tray watcher, its environment, its settings file and its
# stand-in link opener.
#
# One session serves every scenario of a CTest run (session-start.sh and session-stop.sh, the
# CTest fixture): an Xvfb of its own, openbox in it, and two private dbus-daemons on sockets in
# the session's state directory, one standing for the session bus and one for the system bus.
# The program is started only while both bus variables name those two daemons, so nothing it does
# reaches the machine's own buses or its logind. Each scenario gets a configuration folder of its
# own (so its settings file starts absent) and an `xdg-open` first on PATH that writes down what it
# was given.
#
# A scenario is a short script:
#   source "$(dirname "$0")/lib-linux.sh"
#   e2e_begin "$@"                       # the program to test is the first argument
#   start_program
#   wait_window Quiletta                 # sets WIN
#   ...
#   close_program                        # as the window manager asks, and waits for its end
#   assert_setting Time '"00:01"'
# Everything it makes (screenshots, logs) goes to $E2E_ART; on a failure the scenario saves a
# screenshot there and prints the program's last output.
#
# Environment (set by tests/e2e-linux/CMakeLists.txt):
#   QUILETTA_E2E_STATE         the session's state directory
#   QUILETTA_E2E_NAME          the scenario's name

# shellcheck source=SCRIPTDIR/../support/lib-x.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib-x.sh"

E2E_SETTINGS_KEY='HKEY_CURRENT_USER\Software\Quiletta'
# The margins that openbox keeps clear round the screen: the work area is the rest.
E2E_MARGIN_TOP=40 E2E_MARGIN_LEFT=30 E2E_MARGIN_BOTTOM=20 E2E_MARGIN_RIGHT=10

# ---------------------------------------------------------------------------------------------
# The session (run by the CTest fixture)

# Starts a private dbus-daemon named NAME (session or system) on the socket NAME-bus in the
# session's state, with a configuration of our own: anyone of this user may own any name and send
# anything, and no service directory is named, so nothing is ever activated. Records its PID as
# E2E_<NAME>_BUS_PID and its address as E2E_<NAME>_BUS.
_e2e_start_bus() { # NAME
  local name=$1 upper config address pid
  upper=${name^^}
  config=$E2E_STATE/$name-bus.conf
  rm -f "$E2E_STATE/$name-bus" "$E2E_STATE/$name-bus.address" "$E2E_STATE/$name-bus.pid"
  cat >"$config" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>$name</type>
  <listen>unix:path=$E2E_STATE/$name-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
  # --fork: the daemon leaves this test's process group and holds no pipe of CTest's open.
  dbus-daemon --config-file="$config" --fork --print-address=4 --print-pid=5 \
    4>"$E2E_STATE/$name-bus.address" 5>"$E2E_STATE/$name-bus.pid" \
    </dev/null >>"$E2E_STATE/$name-bus.log" 2>&1 ||
    { echo "the $name bus's dbus-daemon did not start (log: $E2E_STATE/$name-bus.log)" >&2; return 1; }
  address=$(head -n 1 "$E2E_STATE/$name-bus.address")
  pid=$(tr -dc 0-9 <"$E2E_STATE/$name-bus.pid")
  [[ -n $address && -n $pid ]] || { echo "the $name bus's dbus-daemon printed no address or PID" >&2; return 1; }
  _e2e_record "E2E_${upper}_BUS_PID" "$pid"
  _e2e_record "E2E_${upper}_BUS" "$address"
}

session_start() {
  set -euo pipefail
  mkdir -p "$E2E_STATE"
  # A session left behind by a run that was stopped is ended first.
  if [[ -f $E2E_SESSION_ENV ]]; then session_stop; fi
  rm -rf "$E2E_STATE/artifacts"
  : >"$E2E_SESSION_ENV"
  # Margins round the screen that windows keep clear of, so that the work area differs from the
  # screen at each edge.
  sed -e "s|<top>0</top>|<top>$E2E_MARGIN_TOP</top>|" -e "s|<left>0</left>|<left>$E2E_MARGIN_LEFT</left>|" \
    -e "s|<bottom>0</bottom>|<bottom>$E2E_MARGIN_BOTTOM</bottom>|" -e "s|<right>0</right>|<right>$E2E_MARGIN_RIGHT</right>|" \
    /etc/xdg/openbox/rc.xml >"$E2E_STATE/openbox-rc.xml"
  _e2e_x_session_start --config-file "$E2E_STATE/openbox-rc.xml"
  _e2e_wm_settle
  _e2e_start_bus session
  _e2e_start_bus system
  # The fonts' cache, kept for the whole session so that each start of the program is quick.
  mkdir -p "$E2E_STATE/cache"
  echo "session on $DISPLAY"
}

session_stop() {
  # shellcheck disable=SC1090
  [[ -f $E2E_SESSION_ENV ]] && source "$E2E_SESSION_ENV"
  _e2e_end_pid "${E2E_SYSTEM_BUS_PID:-}" dbus-daemon
  _e2e_end_pid "${E2E_SESSION_BUS_PID:-}" dbus-daemon
  _e2e_x_session_stop
  rm -f "$E2E_SESSION_ENV" "$E2E_STATE"/*.pid "$E2E_STATE/display" "$E2E_STATE"/*-bus "$E2E_STATE"/*-bus.address "$E2E_STATE"/*-bus.conf
}

# ---------------------------------------------------------------------------------------------
# A scenario's frame

e2e_begin() { # EXE
  _e2e_frame_begin "$@"
  [[ -n $E2E_EXE ]] || fail "no program given"
  [[ -x $E2E_EXE ]] || fail "$E2E_EXE is missing: build it first (cmake --preset linux && cmake --build --preset linux -j6)"

  # The scenario's own home, configuration and run-time folders; the fonts' cache is the session's.
  export HOME=$E2E_ART/home XDG_CONFIG_HOME=$E2E_ART/config XDG_RUNTIME_DIR=$E2E_ART/runtime
  export XDG_CACHE_HOME=$E2E_STATE/cache
  mkdir -p "$HOME" "$XDG_CONFIG_HOME"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  unset WAYLAND_DISPLAY DBUS_STARTER_ADDRESS DBUS_STARTER_BUS_TYPE
  export DBUS_SESSION_BUS_ADDRESS=$E2E_SESSION_BUS DBUS_SYSTEM_BUS_ADDRESS=$E2E_SYSTEM_BUS
  E2E_SETTINGS=$XDG_CONFIG_HOME/quiletta/settings.reg

  # The stand-in for the desktop's opener: one line of its arguments for each call.
  E2E_BIN=$E2E_ART/bin E2E_OPENED=$E2E_ART/xdg-open.txt
  mkdir -p "$E2E_BIN"
  printf '#!/bin/sh\necho "$*" >>"%s"\n' "$E2E_OPENED" >"$E2E_BIN/xdg-open"
  chmod +x "$E2E_BIN/xdg-open"
  _e2e_frame_ready
}

# The screenshot, and the end of what the program printed.
_e2e_diagnose() {
  local log
  _e2e_failure_screenshot
  for log in "$E2E_ART"/stderr-*.log; do
    [[ -s $log ]] || continue
    echo "$log, its last lines:" >&2
    tail -n 12 "$log" | sed 's/^/  /' >&2
  done
}

# ---------------------------------------------------------------------------------------------
# The buses

# Fails unless both bus variables name the session's own daemons and both run: the address of a
# socket in the session's state directory, as each daemon printed it.
_e2e_check_buses() {
  local name variable address expected pid
  for name in SESSION SYSTEM; do
    variable=DBUS_${name}_BUS_ADDRESS
    address=${!variable:-}
    expected=E2E_${name}_BUS
    expected=${!expected:-}
    pid=E2E_${name}_BUS_PID
    pid=${!pid:-}
    [[ -n $address ]] || fail "$variable is unset: refusing to start the program"
    [[ -n $expected && $address == "$expected" && $address == "unix:path=$E2E_STATE/"* ]] ||
      fail "$variable is '$address', not the session's own bus: refusing to start the program"
    _e2e_is "$pid" dbus-daemon || fail "the session's ${name,,} bus (PID $pid) is gone: refusing to start the program"
  done
}

# Calls METHOD [SIGNATURE ARGS...] of the bus daemon at ADDRESS itself; prints its reply, or
# busctl's error when the call fails.
bus_call() { # ADDRESS METHOD [SIGNATURE ARGS...]
  local address=$1
  shift
  busctl --address="$address" call org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus "$@" 2>&1
}

# Whether NAME has an owner on the bus at ADDRESS: 0 yes, 1 no, 2 when the bus could not be
# asked (busctl's error in E2E_BUS_ERROR). The bus daemon answers this itself; `busctl status`
# also reads the owner's credentials, cgroup included, and fails where there is no cgroup file
# system (a container, a chroot) although the name is there.
bus_has_name() { # ADDRESS NAME
  local reply
  if ! reply=$(bus_call "$1" NameHasOwner s "$2"); then
    E2E_BUS_ERROR=$reply
    return 2
  fi
  [[ $reply == "b true" ]] && return 0
  [[ $reply == "b false" ]] && return 1
  E2E_BUS_ERROR="NameHasOwner answered '$reply'"
  return 2
}

# Waits up to SECONDS until NAME has an owner on the bus at ADDRESS, failing at once when PID
# (which WHAT names) ends, and at the end of the wait with what went wrong: the bus could not be
# asked, or the name never appeared.
wait_name_on() { # ADDRESS NAME WHAT PID SECONDS
  local start state
  start=$(_e2e_now)
  while :; do
    state=0
    bus_has_name "$1" "$2" || state=$?
    ((state == 0)) && return 0
    _e2e_alive "$4" || fail "$3 ended before the name $2 appeared on the bus"
    if ! _e2e_before "$start" "$5"; then
      ((state == 2)) && fail "could not ask the bus whether $2 has an owner: $E2E_BUS_ERROR"
      fail "$3 runs, but the name $2 did not appear on the bus within $5 s"
    fi
    sleep 0.1
  done
}

# Fails when NAME already has an owner on the session bus (or the bus cannot be asked): WHAT
# says what that would spoil.
assert_no_bus_name() { # NAME WHAT
  local state=0
  bus_has_name "$DBUS_SESSION_BUS_ADDRESS" "$1" || state=$?
  ((state == 1)) && return 0
  ((state == 2)) && fail "could not ask the session bus whether $1 has an owner: $E2E_BUS_ERROR"
  fail "$1 is on the session bus $2"
}

# Starts python3-dbusmock on the session's BUS (system or session) with TEMPLATE, logging every
# call to LOG ("TIME Method ARGS" lines) and its own output beside it (logind.log:
# logind-mock.log), and waits up to 10 s until it owns NAME there; WHAT names it in a failure. Sets
# E2E_MOCK_PID; the mock is ended at the scenario's end.
_e2e_start_dbusmock() { # BUS TEMPLATE LOG NAME WHAT
  local variable=DBUS_${1^^}_BUS_ADDRESS output=${3%.log}-mock.log
  _e2e_check_buses
  /usr/bin/python3 -m dbusmock "--$1" --template "$2" --logfile "$3" </dev/null >"$output" 2>&1 &
  E2E_MOCK_PID=$!
  E2E_PIDS+=("$E2E_MOCK_PID python3")
  wait_name_on "${!variable}" "$4" "$5 ($output)" "$E2E_MOCK_PID" 10
}

# Starts python3-dbusmock's logind on the session's system bus, with the PowerOffWithFlags method
# that its template lacks, logging every call to $E2E_ART/logind.log ("TIME Method ARGS" lines).
start_logind_mock() {
  E2E_LOGIND_LOG=$E2E_ART/logind.log
  _e2e_start_dbusmock system logind "$E2E_LOGIND_LOG" org.freedesktop.login1 "the logind mock"
  busctl --address="$DBUS_SYSTEM_BUS_ADDRESS" call org.freedesktop.login1 /org/freedesktop/login1 \
    org.freedesktop.DBus.Mock AddMethod sssss org.freedesktop.login1.Manager PowerOffWithFlags t '' '' >/dev/null ||
    fail "could not add PowerOffWithFlags to the logind mock"
}

# Starts a stand-in tray watcher on the session bus: python3-dbusmock owning
# org.kde.StatusNotifierWatcher, whose RegisterStatusNotifierItem logs its argument to
# $E2E_ART/watcher.log ("TIME RegisterStatusNotifierItem "NAME"" lines). The method is there
# before the name is taken, so that a program already running, which registers as soon as the
# watcher appears, finds it. Sets E2E_WATCHER_PID, for a scenario that ends the watcher itself.
start_tray_watcher() {
  E2E_WATCHER_LOG=$E2E_ART/watcher.log
  _e2e_start_dbusmock session "$E2E_SOURCE_DIR/tests/support/watcher_template.py" \
    "$E2E_WATCHER_LOG" org.kde.StatusNotifierWatcher "the tray watcher"
  E2E_WATCHER_PID=$E2E_MOCK_PID
}

# Waits up to 5 s until the program's tray item has registered with the stand-in watcher; sets
# E2E_ITEM to the item's bus name.
wait_tray_item() {
  local start
  start=$(_e2e_now)
  until E2E_ITEM=$(busctl --address="$DBUS_SESSION_BUS_ADDRESS" list --no-legend 2>/dev/null |
    awk -v pid="$E2E_PROG_PID" 'index($1, "org.kde.StatusNotifierItem-" pid "-") == 1 { print $1; exit }') &&
    [[ -n $E2E_ITEM ]] && grep -q RegisterStatusNotifierItem "$E2E_WATCHER_LOG" 2>/dev/null; do
    _e2e_before "$start" 5 || fail "no tray item of the program registered within 5 s (watcher log: $E2E_WATCHER_LOG)"
    sleep 0.1
  done
}

# Calls METHOD [SIGNATURE ARGS...] of the program's tray item.
tray_item_call() { # METHOD [SIGNATURE ARGS...]
  busctl --address="$DBUS_SESSION_BUS_ADDRESS" call "$E2E_ITEM" /StatusNotifierItem org.kde.StatusNotifierItem "$@" >/dev/null ||
    fail "the tray item's $1 failed"
}

# Prints property NAME of the program's tray item as busctl prints it.
tray_item_property() { # NAME
  busctl --address="$DBUS_SESSION_BUS_ADDRESS" get-property "$E2E_ITEM" /StatusNotifierItem org.kde.StatusNotifierItem "$1"
}

# ---------------------------------------------------------------------------------------------
# The XEmbed tray icon, in a real tray that the scenario starts

# Starts tint2 with a panel of its tray alone, at the top left in openbox's top margin, in the
# colour E2E_TRAY_COLOUR, its icons SIZE pixels; sets TRAY_PID. At 32 pixels, the size of the
# program's icon, what the tray shows is the icon's own pixels.
start_tint2() { # SIZE
  cat >"$E2E_ART/tint2rc" <<CONF
rounded = 0
border_width = 0
background_color = $E2E_TRAY_COLOUR 100
border_color = #000000 0

panel_items = S
panel_size = 120 $(($1 + 16))
panel_margin = 0 0
panel_padding = 4 4 4
panel_background_id = 1
panel_position = top left horizontal
panel_layer = top
panel_dock = 0
wm_menu = 0
strut_policy = none
autohide = 0
disable_transparency = 1
systray_padding = 4 4 4
systray_background_id = 0
systray_sort = left2right
systray_icon_size = $1
systray_icon_asb = 100 0 0
systray_monitor = 1
CONF
  tint2 -c "$E2E_ART/tint2rc" </dev/null >>"$E2E_ART/tint2.log" 2>&1 &
  TRAY_PID=$!
  E2E_PIDS+=("$TRAY_PID tint2")
}

# Waits up to 10 s for the icon's window to be viewable in a tray; sets ICON and ICON_X ICON_Y
# ICON_W ICON_H.
wait_icon() {
  local start id info
  start=$(_e2e_now)
  while :; do
    for id in $(xdotool search --classname '^quiletta-tray$' 2>/dev/null || true); do
      info=$(xwininfo -id "$id" 2>/dev/null) || continue
      [[ $info == *'Map State: IsViewable'* ]] || continue
      ICON=$id
      ICON_X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
      ICON_Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
      ICON_W=$(sed -n 's/^ *Width: *//p' <<<"$info")
      ICON_H=$(sed -n 's/^ *Height: *//p' <<<"$info")
      return 0
    done
    assert_program_running
    _e2e_before "$start" 10 || fail "no icon of the program in the tray within 10 s"
    sleep 0.1
  done
}

# Prints FILE[N], the picture of SIZE pixels in the image file FILE (an ICO file holds one for each
# size): the last one of that size, which in the program's icons is the 32-bit one after the old
# one of 16 colours. FILE alone when it has none of that size.
icon_picture() { # FILE SIZE
  local index
  index=$(identify -format '%p %w\n' "$1" | awk -v size="$2" '$2 == size { last = $1 } END { print last }')
  if [[ -n $index ]]; then echo "$1[$index]"; else echo "$1"; fi
}

# Writes to OUT the picture of icon file ICO that a tray shows at SIZE pixels over its colour
# E2E_TRAY_COLOUR: the file's own picture of that size; where the scenario says that the tray
# shrinks a larger one itself (E2E_TRAY_SHRINKS=64: xfce4-panel takes the largest an item
# offers), that one averaged down; where the tray has no alpha (E2E_TRAY_HALF_ALPHA=1: an XEmbed
# tray that offers no alpha visual), each pixel drawn whole when at least half opaque, as the
# program draws it there.
icon_over_tray() { # ICO SIZE OUT
  # shellcheck disable=SC2086 # the threshold's words, or none
  convert "$(icon_picture "$1" "${E2E_TRAY_SHRINKS:-$2}")" -scale "$2x$2" \
    ${E2E_TRAY_HALF_ALPHA:+-channel A -threshold 50% +channel} \
    -background "$E2E_TRAY_COLOUR" -flatten "$3"
}

# Waits up to 5 s until the tray shows the icon ICO over the tray's colour E2E_TRAY_COLOUR (which
# the scenario sets) as icon_over_tray makes it, pixel for pixel: within E2E_TRAY_FUZZ where the
# scenario gives one, for a host that blends the half-transparent pixels itself, rounding them
# its own way.
assert_icon_shows() { # ICO WHAT
  local start want=$E2E_ART/icon-want.png got=$E2E_ART/icon-got.png shot=$E2E_ART/screen.png n
  icon_over_tray "$1" "$ICON_W" "$want"
  start=$(_e2e_now)
  while :; do
    screenshot "$shot"
    crop_rect "$shot" "$ICON_X" "$ICON_Y" "$ICON_W" "$ICON_H" "$got"
    n=$(image_diff "$got" "$want" "${E2E_TRAY_FUZZ:-}")
    ((n == 0)) && return 0
    _e2e_before "$start" 5 || break
    sleep 0.2
  done
  fail "the tray's icon differs from $(basename "$1") in $n pixels $2 ($got, $want)"
}

# Waits up to 15 s until NAME has an owner on the session bus, failing at once when PID (which
# WHAT names) ends; prints the owner's PID, as the bus knows it. For a real tray host that the
# scenario starts.
wait_bus_name() { # NAME WHAT PID
  local reply
  wait_name_on "$DBUS_SESSION_BUS_ADDRESS" "$1" "$2" "$3" 15
  reply=$(bus_call "$DBUS_SESSION_BUS_ADDRESS" GetConnectionUnixProcessID s "$1") ||
    fail "could not ask the session bus for the PID of $1's owner: $reply"
  echo "${reply#u }"
}

# Prints the names of the methods that the program called on the logind mock, one a line.
logind_calls() {
  [[ -f ${E2E_LOGIND_LOG:-} ]] || return 0
  awk '{ print $2 }' "$E2E_LOGIND_LOG"
}

# ---------------------------------------------------------------------------------------------
# The program

# Starts the program [ARGS...] in the scenario's environment, with the pointer out of the way of
# its window; sets E2E_PROG_PID.
# shellcheck disable=SC2120 # its arguments are optional
start_program() {
  _e2e_check_buses
  park_pointer
  E2E_RUNS=$((E2E_RUNS + 1))
  E2E_PROG_NAME=$(basename "$E2E_EXE")
  # shellcheck disable=SC2034 # wait_program_exit in lib-x.sh sets it, the scenarios read it
  E2E_PROG_RC=''
  PATH=$E2E_BIN:$PATH "$E2E_EXE" "$@" </dev/null >"$E2E_ART/stdout-$E2E_RUNS.log" 2>"$E2E_ART/stderr-$E2E_RUNS.log" &
  E2E_PROG_PID=$!
  E2E_PIDS+=("$E2E_PROG_PID $E2E_PROG_NAME")
}

# Sends the program SIGNAL (TERM, KILL, ...) and waits up to 10 s for its end.
signal_program() { # SIGNAL
  assert_program_running
  kill -s "$1" "$E2E_PROG_PID"
  wait_program_exit 10
}

# Asks the program to close through the window manager, as its title bar's close would
# (WM_DELETE_WINDOW), and waits up to 10 s for its end.
close_program() {
  local id
  id=$(visible_windows Quiletta | head -n 1)
  [[ -n $id ]] || fail "no visible window titled Quiletta to close"
  wmctrl -ic "$id"
  wait_program_exit 10
}

# ---------------------------------------------------------------------------------------------
# What the scenarios shared with the Windows program (tests/e2e/shared/) ask of a program's
# helpers; tests/e2e/lib.sh gives the same names

# A late drawing after a window's leave would show within 0.3 s.
E2E_LEAVE_SETTLE=0.3
# openbox frames a dialog in a window of its own: the dialog's X window is its client area.
E2E_DIALOG_CLIENT=(0 0) E2E_DIALOG_FRAME=(0 0)

# Sets WIN_X, WIN_Y, WIN_W and WIN_H to the outer rectangle of dialog ID, the window manager's
# frame included.
dialog_outer() { window_geometry "$(top_level_of "$1")"; }

# Waits up to 3 s until the outer top-left corner of dialog ID, its frame's, is at X Y.
assert_dialog_at() { assert_window_at "$(top_level_of "$1")" "${@:2}"; } # ID X Y WHAT

# Starts the program under test [ARGS...].
start_quiletta() { start_program "$@"; }

# Closes dialog ID as its frame's close box does (WM_DELETE_WINDOW).
close_by_frame() { wmctrl -ic "$1"; }

# Dialog ID, titled TITLE, is a dialog of the main window OWNER, its client area W x H, with the
# window manager's frame round it.
assert_dialog_frame() { # ID OWNER TITLE W H
  assert_window_size "$1" "$4" "$5"
  assert_eq "$(window_property "$1" _NET_WM_WINDOW_TYPE)" _NET_WM_WINDOW_TYPE_DIALOG "the dialog's window type"
  assert_eq "$(window_property "$1" WM_TRANSIENT_FOR)" "window id # $(printf 0x%x "$2")" "the dialog's owner"
  [[ $(window_property "$1" _NET_FRAME_EXTENTS) != '0, 0, 0, 0' ]] || fail "the dialog has no frame"
  # Moved and closed only: Motif functions move and close, decorations border, title and menu.
  assert_eq "$(window_property "$1" _MOTIF_WM_HINTS)" '0x3, 0x24, 0x1a, 0x0, 0x0' "the dialog's Motif hints"
  local actions
  actions=$(window_property "$1" _NET_WM_ALLOWED_ACTIONS)
  [[ $actions != *_NET_WM_ACTION_MAXIMIZE* && $actions != *_NET_WM_ACTION_RESIZE* ]] ||
    fail "the window manager lets the dialog be resized or maximised: $actions"
}

# Ends the program whose window is hidden: with no window to close, the end of the session ends
# it. Waits for its end.
end_hidden_program() { signal_program TERM; }

assert_no_poweroff() { assert_eq "$(logind_calls | grep -c PowerOff || true)" 0 "power-off requests"; }

# The settings file's value NAME is the dword or the string VALUE.
assert_stored() { # NAME dword|string VALUE
  case $2 in
  dword) assert_setting "$1" "$(dword "$3")" ;;
  string) assert_setting "$1" "\"$3\"" ;;
  esac
}

# ---------------------------------------------------------------------------------------------
# Window properties

# Prints the value of property NAME of window ID (root: the root window) as xprop prints it
# after "NAME(TYPE) = " or, for a window, after "NAME(TYPE): ".
window_property() { # ID NAME
  if [[ $1 == root ]]; then xprop -root "$2"; else xprop -id "$1" "$2"; fi |
    sed -n 's/^[A-Za-z0-9_]*([A-Za-z0-9_]*)\(:\| =\) //p'
}

# ---------------------------------------------------------------------------------------------
# The settings file: $XDG_CONFIG_HOME/quiletta/settings.reg, the registry export text

# Writes the settings the program reads at its start: Left and Top (dwords, negative ones as
# their 32 bits), Time ("HH:MM") and ClosePromt (1 unless told).
settings_write() { # LEFT TOP TIME [CLOSEPROMT]
  mkdir -p "$(dirname "$E2E_SETTINGS")"
  {
    printf 'Windows Registry Editor Version 5.00\n\n[%s]\n' "$E2E_SETTINGS_KEY"
    printf '"Left"=dword:%08x\n' $(($1 & 0xffffffff))
    printf '"Top"=dword:%08x\n' $(($2 & 0xffffffff))
    printf '"Time"="%s"\n' "$3"
    printf '"ClosePromt"=dword:%08x\n' "${4:-1}"
  } >"$E2E_SETTINGS"
}

# Prints the text after "NAME"= in the settings file: dword:0000012c, "00:10"; status 1 when the
# file holds no such value.
setting() { # NAME
  [[ -f $E2E_SETTINGS ]] || return 1
  awk -v name="\"$1\"=" 'index($0, name) == 1 { print substr($0, length(name) + 1); found = 1; exit }
    END { exit !found }' "$E2E_SETTINGS"
}

assert_setting() { # NAME VALUE, e.g. Time '"00:10"' or Left dword:0000012c
  local got
  got=$(setting "$1") || fail "the settings file has no value $1 (${E2E_SETTINGS})"
  assert_eq "$got" "$2" "$1 in the settings file"
}

# A dword's text in the settings file for N (negative ones as their 32 bits).
dword() { printf 'dword:%08x' $(($1 & 0xffffffff)); }

assert_settings_absent() {
  [[ ! -e $E2E_SETTINGS ]] || fail "the settings file exists: $(tr '\n' ' ' <"$E2E_SETTINGS")"
}

# Starts an Xvfb of the scenario's own, as NAME in its artifacts, and makes it the DISPLAY from now
# on; sets E2E_OWN_XVFB_PID, for a scenario that ends it itself.
start_own_xvfb() { # NAME
  local start
  exec 3>"$E2E_ART/$1-display"
  E2E_OWN_XVFB_PID=$(_e2e_spawn "$E2E_ART/$1-xvfb.pid" "$E2E_ART/$1-xvfb.log" \
    Xvfb -displayfd 3 -screen 0 "$E2E_SCREEN" -nolisten tcp)
  exec 3>&-
  E2E_PIDS+=("$E2E_OWN_XVFB_PID Xvfb")
  start=$(_e2e_now)
  while [[ ! -s $E2E_ART/$1-display ]]; do
    if ! _e2e_alive "$E2E_OWN_XVFB_PID" || ! _e2e_before "$start" 10; then fail "the Xvfb $1 gave no display"; fi
    sleep 0.05
  done
  DISPLAY=:$(tr -dc 0-9 <"$E2E_ART/$1-display")
  export DISPLAY
}

# Helpers of the end-to-end tests that serve any program on the session's X display, driven as a
# person would: the session's Xvfb and openbox, a scenario's frame, windows, the pointer and keys,
# screenshots and pixel comparisons. Each program's helpers source it and add their part:
# tests/e2e/lib.sh Wine's for quiletta.exe (the prefix and its server, the relay trace, the
# registry and the Windows helpers), tests/e2e-linux/lib-linux.sh the Linux program's (its private
# buses and stand-ins, its settings file); tools/run, tools/screenshot and tools/bench use its
# display and window helpers too.
#
# Environment (set by the suites' CMakeLists.txt):
#   QUILETTA_E2E_STATE         the session's state directory
#   QUILETTA_E2E_NAME          the scenario's name

E2E_SCREEN=1024x768x24
E2E_DESKTOP_COLOUR='#3a6ea5' # RGB 58,110,165
# The main window's digits, X Y W H in it: hours, minutes, seconds; and ImageMagick's draw
# arguments that fill the three (in the fill colour set before them).
E2E_HOURS_BOX=(29 57 41 37) E2E_MINUTES_BOX=(78 57 41 37) E2E_SECONDS_BOX=(122 70 21 19)
E2E_DIGIT_BOXES_DRAW=(-draw 'rectangle 29,57 69,93' -draw 'rectangle 78,57 118,93' -draw 'rectangle 122,70 142,88')

E2E_STATE=${QUILETTA_E2E_STATE:?QUILETTA_E2E_STATE must name the session directory}
E2E_SESSION_ENV=$E2E_STATE/session.env
# The top of the source tree, and the main window's artwork in it.
E2E_SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
E2E_ARTWORK=$E2E_SOURCE_DIR/src/mainwindow/art

# ---------------------------------------------------------------------------------------------
# Small tools

_e2e_now() { date +%s.%N; }

# True while the seconds since START are fewer than LIMIT.
_e2e_before() { awk -v s="$1" -v l="$2" -v n="$(_e2e_now)" 'BEGIN { exit !(n - s < l) }'; }

# True while PID runs. A zombie counts as ended: the init process of some containers reaps the
# orphans it inherits only after a second or two.
_e2e_alive() {
  local stat
  [[ -n ${1:-} ]] && stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [[ ${stat:0:1} != Z ]]
}

# True when PID is alive and runs the program NAME (guards against a recycled PID).
_e2e_is() {
  local pid=$1 name=$2 comm
  _e2e_alive "$pid" || return 1
  comm=$(cat "/proc/$pid/comm" 2>/dev/null) || return 1
  [[ $comm == "$name"* ]]
}

# Ends PID, which runs NAME: SIGTERM, then SIGKILL after 5 s.
_e2e_end_pid() {
  local pid=$1 name=$2 start
  _e2e_is "$pid" "$name" || return 0
  kill "$pid" 2>/dev/null || true
  start=$(_e2e_now)
  while _e2e_alive "$pid" && _e2e_before "$start" 5; do sleep 0.05; done
  _e2e_alive "$pid" && kill -9 "$pid" 2>/dev/null || true
  while _e2e_alive "$pid" && _e2e_before "$start" 10; do sleep 0.05; done
}

# Starts CMD... in a session of its own with no tie to the caller's pipes, so it outlives a CTest
# test and keeps no output pipe of CTest open. Prints its PID, taken by the process itself so it
# is exact even when setsid has to fork.
_e2e_spawn() {
  local pidfile=$1 log=$2 start
  shift 2
  rm -f "$pidfile"
  setsid sh -c 'echo $$ >"$0.new" && mv "$0.new" "$0" && exec "$@"' "$pidfile" "$@" </dev/null >"$log" 2>&1 &
  start=$(_e2e_now)
  while [[ ! -s $pidfile ]] && _e2e_before "$start" 10; do sleep 0.02; done
  [[ -s $pidfile ]] || { echo "could not start $1 (log: $log)" >&2; return 1; }
  cat "$pidfile"
}

_e2e_record() { echo "$1=$(printf %q "$2")" >>"$E2E_SESSION_ENV"; }

# ---------------------------------------------------------------------------------------------
# The session's display

# Starts the session's Xvfb, and openbox [OPENBOX_ARGS...] in it, on a desktop of one known
# colour; records both and the display in the session's state, and exports DISPLAY.
_e2e_x_session_start() { # [OPENBOX_ARGS...]
  local start display pid xvfb
  start=$(_e2e_now)
  exec 3>"$E2E_STATE/display"
  pid=$(_e2e_spawn "$E2E_STATE/xvfb.pid" "$E2E_STATE/xvfb.log" \
    Xvfb -displayfd 3 -screen 0 "$E2E_SCREEN" -nolisten tcp)
  exec 3>&-
  _e2e_record E2E_XVFB_PID "$pid"
  xvfb=$pid
  while [[ ! -s $E2E_STATE/display ]] && _e2e_alive "$pid" && _e2e_before "$start" 15; do sleep 0.05; done
  display=:$(tr -dc 0-9 <"$E2E_STATE/display")
  [[ $display != : ]] || { echo "Xvfb gave no display (log: $E2E_STATE/xvfb.log)" >&2; return 1; }
  _e2e_record DISPLAY "$display"
  export DISPLAY=$display

  # A real window manager: without one Wine waits 2 s on every hide and destroy.
  pid=$(_e2e_spawn "$E2E_STATE/openbox.pid" "$E2E_STATE/openbox.log" openbox "$@")
  _e2e_record E2E_OPENBOX_PID "$pid"
  while ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && _e2e_before "$start" 15; do
    sleep 0.05
  done
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "openbox did not start" >&2; return 1; }
  # An Xvfb that named a display whose socket another server holds ends at once: the display
  # is not ours, and nothing may be run on it.
  _e2e_alive "$xvfb" || { echo "Xvfb ended at its start (log: $E2E_STATE/xvfb.log)" >&2; return 1; }
  # A desktop of one known colour, so that what shows through the window's cut corners is seen.
  xsetroot -solid "$E2E_DESKTOP_COLOUR"
}

# Waits until the window manager on $DISPLAY manages windows: openbox names itself on the root
# before it handles events, and a window mapped in that gap can stay unmapped. A throw-away window
# is mapped and waited for until it has its frame, with a harmless root property set meanwhile
# so that openbox has events to wake up for; then it goes.
_e2e_wm_settle() {
  local probe start id
  xev -name quiletta-wm-probe >/dev/null 2>&1 &
  probe=$!
  start=$(_e2e_now)
  while _e2e_before "$start" 15; do
    xprop -root -f QUILETTA_WM_PROBE 32c -set QUILETTA_WM_PROBE 1
    id=$(xdotool search --name '^quiletta-wm-probe$' 2>/dev/null | head -1) || true
    [[ -n $id ]] && xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && break
    sleep 0.1
  done
  kill "$probe" 2>/dev/null || true
  wait "$probe" 2>/dev/null || true
  xprop -root -remove QUILETTA_WM_PROBE
}

# Ends the openbox and the Xvfb whose PIDs the session recorded (E2E_OPENBOX_PID, E2E_XVFB_PID).
_e2e_x_session_stop() {
  _e2e_end_pid "$E2E_OPENBOX_PID" openbox
  _e2e_end_pid "$E2E_XVFB_PID" Xvfb
}

# ---------------------------------------------------------------------------------------------
# A scenario's frame

# The first half of a scenario's begin: strict mode, the scenario's name, its artifacts directory,
# the traps that diagnose a failure and end what it started, and the session's display. EXE (the
# program to test) becomes E2E_EXE.
_e2e_frame_begin() { # [EXE]
  set -Eeuo pipefail
  E2E_NAME=${QUILETTA_E2E_NAME:-$(basename "$0" .sh)}
  E2E_EXE=${1:-}
  E2E_MAIN=$BASHPID
  E2E_PIDS=() # every process to end at the exit, as "PID NAME"
  E2E_RUNS=0
  E2E_PROG_PID=''
  E2E_PROG_RC=''
  E2E_ART=$E2E_STATE/artifacts/$E2E_NAME
  rm -rf "$E2E_ART"
  mkdir -p "$E2E_ART"
  trap '_e2e_on_err $? $LINENO "$BASH_COMMAND"' ERR
  trap _e2e_on_exit EXIT
  trap 'exit 143' TERM # a timeout: fail, and end the program

  [[ -f $E2E_SESSION_ENV ]] || fail "no session: the fixture test e2e.session.start did not run or failed"
  # shellcheck disable=SC1090
  source "$E2E_SESSION_ENV"
  _e2e_is "$E2E_XVFB_PID" Xvfb || fail "the session's Xvfb (PID $E2E_XVFB_PID) is gone"
  export DISPLAY
}

# The second half: no window of the program is left from before, and the pointer is out of the
# way.
_e2e_frame_ready() {
  local left
  left=$(xdotool search --onlyvisible --name '^Quiletta$' 2>/dev/null || true)
  [[ -z $left ]] || fail "a window titled Quiletta is still open from before this scenario"
  park_pointer
}

fail() {
  echo "FAIL: ${E2E_NAME:-e2e}: $*" >&2
  exit 1
}

_e2e_on_err() {
  [[ $BASHPID == "${E2E_MAIN:-}" ]] || return 0
  echo "FAIL: ${E2E_NAME:-e2e}: line $2: \`$3\` ended with status $1" >&2
}

_e2e_on_exit() {
  local rc=$? entry
  [[ $BASHPID == "${E2E_MAIN:-}" ]] || return 0
  trap - ERR
  set +e
  ((rc == 0)) || _e2e_diagnose
  for entry in "${E2E_PIDS[@]}"; do
    _e2e_end_pid "${entry%% *}" "${entry#* }"
  done
  ((rc == 0)) && echo "PASS: $E2E_NAME"
  exit "$rc"
}

# What a failed scenario leaves for a person to look at: a screenshot. A program's own
# helpers (tests/e2e/lib.sh, tests/e2e-linux/lib-linux.sh) redefine it to add its traces.
_e2e_diagnose() {
  _e2e_failure_screenshot
}

_e2e_failure_screenshot() {
  local shot=$E2E_ART/failure.png
  if import -display "$DISPLAY" -window root "$shot" 2>/dev/null; then
    echo "screenshot: $shot" >&2
  fi
}

# ---------------------------------------------------------------------------------------------
# Assertions

assert_eq() { # ACTUAL EXPECTED WHAT
  [[ $1 == "$2" ]] || fail "$3: expected '$2', got '$1'"
}

assert_ge() { # ACTUAL MINIMUM WHAT
  (($1 >= $2)) || fail "$3: expected at least $2, got $1"
}

# Fails unless the seconds since START (_e2e_now), to a tenth, are at least MIN and fewer than MAX;
# prints them first. "WHAT N s after the start" says what happened then, EXPECTED what was due.
assert_elapsed_between() { # START MIN MAX WHAT EXPECTED
  local elapsed
  elapsed=$(awk -v s="$1" -v n="$(_e2e_now)" 'BEGIN { printf "%.1f", n - s }')
  echo "$4 $elapsed s after the start"
  awk -v e="$elapsed" -v min="$2" -v max="$3" 'BEGIN { exit !(e >= min && e < max) }' ||
    fail "$4 $elapsed s after the start, $5 expected"
}

# ---------------------------------------------------------------------------------------------
# The program, started by the program's own helpers (E2E_PROG_PID, E2E_PROG_NAME)

assert_program_running() {
  _e2e_alive "$E2E_PROG_PID" || fail "$E2E_PROG_NAME is not running"
}

# Waits up to TIMEOUT seconds (10) for the program to end; sets E2E_PROG_RC to its exit code.
wait_program_exit() {
  local timeout=${1:-10} start
  start=$(_e2e_now)
  while _e2e_alive "$E2E_PROG_PID" && _e2e_before "$start" "$timeout"; do sleep 0.05; done
  _e2e_alive "$E2E_PROG_PID" && fail "$E2E_PROG_NAME did not end within $timeout s"
  E2E_PROG_RC=0
  wait "$E2E_PROG_PID" || E2E_PROG_RC=$?
}

# ---------------------------------------------------------------------------------------------
# Windows on the screen

_e2e_title_regex() { printf '^%s$' "$(printf '%s' "$1" | sed 's/[][\.*^$+?(){}|/]/\\&/g')"; }

# Waits up to TIMEOUT seconds (20) for a visible window titled exactly TITLE; sets WIN. Fails at
# once when the program ends first.
wait_window() {
  local title=$1 timeout=${2:-20} regex start found rc=0
  regex=$(_e2e_title_regex "$title")
  start=$(_e2e_now)
  while :; do
    found=$(xdotool search --onlyvisible --name "$regex" 2>/dev/null | head -n 1) || true
    [[ -z $found ]] || break
    if [[ -n $E2E_PROG_PID ]] && ! _e2e_alive "$E2E_PROG_PID"; then
      wait "$E2E_PROG_PID" || rc=$?
      fail "$E2E_PROG_NAME ended (exit code $rc) before a window titled '$title' showed"
    fi
    _e2e_before "$start" "$timeout" ||
      fail "no visible window titled '$title' within $timeout s; visible windows: $(visible_window_titles)"
    sleep 0.1
  done
  WIN=$found
}

# Prints the IDs of the visible windows titled exactly TITLE, one a line.
visible_windows() { xdotool search --onlyvisible --name "$(_e2e_title_regex "$1")" 2>/dev/null || true; }

# Waits up to TIMEOUT seconds (10) until no visible window is titled TITLE.
wait_window_gone() {
  local title=$1 timeout=${2:-10} start
  start=$(_e2e_now)
  while xdotool search --onlyvisible --name "$(_e2e_title_regex "$title")" >/dev/null 2>&1; do
    _e2e_before "$start" "$timeout" || fail "the window titled '$title' is still shown after $timeout s"
    sleep 0.05
  done
}

visible_window_titles() {
  local id
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    printf "'%s' " "$(xdotool getwindowname "$id" 2>/dev/null)"
  done
}

# Sets WIN_X, WIN_Y (on the screen), WIN_W and WIN_H of window ID.
window_geometry() {
  local info
  info=$(xwininfo -id "$1") || fail "no window $1"
  WIN_X=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
  WIN_Y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
  WIN_W=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
  WIN_H=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
}

# Prints the window that holds window ID on the screen: the child of the root it lies in (a window
# manager's frame round it, or the window itself).
top_level_of() { # ID
  local id=$1 parent root
  root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
  while parent=$(xwininfo -children -id "$id" | awk '/Parent window id:/ { print $4 }') &&
    [[ -n $parent && $parent != "$root" ]]; do
    id=$parent
  done
  printf '%s\n' "$id"
}

assert_window_size() { # ID WIDTH HEIGHT
  window_geometry "$1"
  assert_eq "${WIN_W}x$WIN_H" "${2}x$3" "size of window $1"
}

# Waits up to TIMEOUT seconds (3) until window ID's top-left corner is at X Y on the screen.
assert_window_at() { # ID X Y WHAT [TIMEOUT]
  local start
  start=$(_e2e_now)
  while window_geometry "$1" && [[ "$WIN_X,$WIN_Y" != "$2,$3" ]] && _e2e_before "$start" "${5:-3}"; do
    sleep 0.05
  done
  assert_eq "$WIN_X,$WIN_Y" "$2,$3" "$4"
}

assert_window_unmapped() { # ID WHAT
  xwininfo -id "$1" | grep -q 'Map State: IsUnMapped' || fail "window $1 is still mapped $2"
}

# Makes window ID the one on top at X Y (from its top-left corner), with the pointer there: a
# window that maps where another already is can come up beneath it (a window manager keeps a
# window that took no focus below the focused one) or rise above it only later, once its
# keep-on-top state arrives; so it is raised, then waited for up to 5 s. The pointer's window is
# the top-level one under it: the window manager's frame where there is one.
raise_at() { # ID X Y
  local start under top
  xdotool windowraise "$1"
  move_to "$1" "$2" "$3"
  top=$(printf '%d' "$(top_level_of "$1")")
  start=$(_e2e_now)
  while under=$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p') && [[ $under != "$top" ]]; do
    _e2e_before "$start" 5 || fail "window $1 is not on top at ($2,$3) after 5 s: window $under is"
    sleep 0.05
  done
}

# Drags window ID by its bare skin by DX DY in four steps, each one followed before the next.
drag_by() { # ID DX DY
  local id=$1 dx=$2 dy=$3 x0 y0 step
  window_geometry "$id"
  x0=$WIN_X y0=$WIN_Y
  press_at "$id" 100 22
  for step in 1 2 3 4; do
    xdotool mousemove $((x0 + 100 + dx * step / 4)) $((y0 + 22 + dy * step / 4))
    assert_window_at "$id" $((x0 + dx * step / 4)) $((y0 + dy * step / 4)) "window $id at step $step of the drag"
  done
  xdotool mouseup 1
}

# ---------------------------------------------------------------------------------------------
# Pointer and keys, at points relative to a window's top-left corner

# ID X Y. The move waits until the pointer has moved: from where it already is, it never does
# and xdotool gives up only after 15 s, so then there is nothing to do.
move_to() {
  local at left top
  at=$(xdotool getmouselocation | sed -n 's/^x:\([0-9-]*\) y:\([0-9-]*\) .*/\1,\2/p')
  read -r left top < <(xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } END { print x, y }')
  [[ $at != "$((left + $2)),$((top + $3))" ]] || return 0
  xdotool mousemove --window "$1" --sync "$2" "$3"
}
click_at() { move_to "$1" "$2" "$3" && xdotool click "${4:-1}"; }     # ID X Y [BUTTON]
press_at() { move_to "$1" "$2" "$3" && xdotool mousedown "${4:-1}"; } # ID X Y [BUTTON]
# The bottom-right corner of the screen, where no window of the program is.
park_pointer() { xdotool mousemove 1020 764; }

# Gives window ID the real input focus, then types KEYS... (xdotool key names, e.g. Return).
send_keys() {
  local id=$1
  shift
  timeout 10 xdotool windowfocus --sync "$id" || fail "window $id did not take the focus"
  xdotool key "$@"
}

# ---------------------------------------------------------------------------------------------
# Screenshots and pixels

screenshot() { import -display "$DISPLAY" -window root "$1"; } # FILE

crop_rect() { convert "$1" -crop "${4}x${5}+${2}+${3}" +repage "$6"; } # IMAGE X Y W H OUT

# Screenshot of window ID alone into OUT.
crop_window() {
  local id=$1 out=$2 shot=$E2E_ART/screen.png
  window_geometry "$id"
  screenshot "$shot"
  crop_rect "$shot" "$WIN_X" "$WIN_Y" "$WIN_W" "$WIN_H" "$out"
}

# What window ID shows in its rectangle X Y W H, into OUT.
crop_window_area() { # ID X Y W H OUT
  window_geometry "$1"
  import -display "$DISPLAY" -window root -crop "${4}x$5+$((WIN_X + $2))+$((WIN_Y + $3))" +repage "$6"
}

# Prints how many pixels of window ID's rectangle X Y W H changed over SECONDS; keeps both crops
# as $E2E_ART/change-{before,after}.png.
area_change() { # ID X Y W H SECONDS
  crop_window_area "$1" "$2" "$3" "$4" "$5" "$E2E_ART/change-before.png"
  sleep "$6"
  crop_window_area "$1" "$2" "$3" "$4" "$5" "$E2E_ART/change-after.png"
  image_diff "$E2E_ART/change-before.png" "$E2E_ART/change-after.png"
}

# Prints "R,G,B" of the pixel at X Y of IMAGE.
pixel_colour() {
  convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- |
    sed -n 's/^0,0: *( *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)[,)].*/\1,\2,\3/p'
}

# Prints how many pixels of IMAGE in the rectangle X Y W H are within TOLERANCE of R,G,B in each
# channel.
count_colour() {
  local image=$1 x=$2 y=$3 w=$4 h=$5 tolerance=${7:-0} r g b
  IFS=, read -r r g b <<<"$6"
  convert "$image" -crop "${w}x${h}+${x}+${y}" +repage -depth 8 txt:- |
    awk -v r="$r" -v g="$g" -v b="$b" -v t="$tolerance" '
      function d(a, c) { return a > c ? a - c : c - a }
      /^[0-9]+,[0-9]+: *\(/ {
        match($0, /\([^)]*\)/)
        s = substr($0, RSTART + 1, RLENGTH - 2)
        gsub(/ /, "", s)
        split(s, c, ",")
        if (d(c[1], r) <= t && d(c[2], g) <= t && d(c[3], b) <= t) n++
      }
      END { print n + 0 }'
}

# Prints the height of the rows of IMAGE's rectangle X Y W H that hold a pixel within TOLERANCE
# of R,G,B in each channel (with "unlike": a pixel further from it in some channel), from the
# first such row to the last (0: none): how tall a text is, by its colour or by all that is not
# its background.
colour_height() { # IMAGE X Y W H R,G,B TOLERANCE [unlike]
  local r g b
  IFS=, read -r r g b <<<"$6"
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 txt:- |
    awk -F'[,:() ]+' -v r="$r" -v g="$g" -v b="$b" -v t="$7" -v unlike="${8:+1}" '
      function d(a, c) { return a > c ? a - c : c - a }
      /^[0-9]+,[0-9]+: *\(/ && (d($3, r) <= t && d($4, g) <= t && d($5, b) <= t) != unlike + 0 {
        if (!seen || $2 < lo) lo = $2; if ($2 > hi) hi = $2; seen = 1 }
      END { print seen ? hi - lo + 1 : 0 }'
}

# Waits up to TIMEOUT seconds (5) until window ID shows at least MIN pixels within TOLERANCE of
# R,G,B in its rectangle X Y W H; leaves the last crop of the window in $E2E_ART/window.png.
assert_window_shows() { # ID X Y W H R,G,B MIN [TOLERANCE] [TIMEOUT]
  local id=$1 x=$2 y=$3 w=$4 h=$5 colour=$6 min=$7 tolerance=${8:-0} timeout=${9:-5} start n
  start=$(_e2e_now)
  while :; do
    crop_window "$id" "$E2E_ART/window.png"
    n=$(count_colour "$E2E_ART/window.png" "$x" "$y" "$w" "$h" "$colour" "$tolerance")
    ((n >= min)) && return 0
    _e2e_before "$start" "$timeout" || break
    sleep 0.2
  done
  fail "window $id shows $n pixels near ($colour) in ${w}x$h+$x+$y, at least $min expected ($E2E_ART/window.png)"
}

# Prints how many pixels differ between two images of one size (FUZZ, e.g. 2%, forgives small
# differences of colour).
image_diff() {
  local out rc=0
  out=$(compare -metric AE ${3:+-fuzz "$3"} "$1" "$2" null: 2>&1) || rc=$?
  ((rc <= 1)) || fail "compare $1 $2: $out"
  echo "${out%% *}"
}

assert_images_alike() { # A B [MAX_DIFFERENT_PIXELS] [FUZZ]
  local n
  n=$(image_diff "$1" "$2" "${4:-}")
  ((n <= ${3:-0})) || fail "$1 and $2 differ in $n pixels (at most ${3:-0} allowed)"
}

# The main window's rounded shape, less 2 pixels along its edges, white on black, into OUT: the
# zones that reach past its arcs show the desktop there instead of their pictures.
inside_mask() { # OUT
  convert -size 268x161 xc:black +antialias -fill white -draw 'roundrectangle 2,2 264,157 42,42' "$1"
}

# The seconds of window ID change over SECONDS (2), or stand still; WHAT ends the message.
assert_seconds_run() { # ID WHAT [SECONDS]
  local changed
  changed=$(area_change "$1" "${E2E_SECONDS_BOX[@]}" "${3:-2}")
  ((changed > 0)) || fail "the seconds of window $1 stood still for ${3:-2} s $2"
}
assert_seconds_still() { # ID WHAT [SECONDS]
  assert_eq "$(area_change "$1" "${E2E_SECONDS_BOX[@]}" "${3:-2}")" 0 \
    "pixels of the seconds of window $1 that changed in ${3:-2} s $2"
}

# Like image_diff, counting only the pixels where MASK (an image of the same size) is white.
image_diff_masked() { # A B MASK
  local a=$E2E_ART/masked-a.png b=$E2E_ART/masked-b.png
  convert "$1" -alpha off "$3" -alpha off -compose Multiply -composite "$a"
  convert "$2" -alpha off "$3" -alpha off -compose Multiply -composite "$b"
  image_diff "$a" "$b"
}

# Image INDEX (0 first) of a strip whose images, each IMAGE_W pixels wide, lie side by side in
# BMP: its top-left W x H pixels, into OUT.
strip_image() { # BMP INDEX IMAGE_W W H OUT
  convert "$1" -crop "${4}x${5}+$(($2 * $3))+0" +repage "$6"
}

# Waits up to TIMEOUT seconds (3) until window ID shows the picture EXPECTED with its top-left
# corner at X Y, pixel for pixel where MASK (an image of EXPECTED's size; none: everywhere) is
# white. On a failure keeps what it saw as EXPECTED's name with -seen.png.
assert_window_area() { # ID X Y EXPECTED [MASK] [TIMEOUT]
  local id=$1 x=$2 y=$3 expected=$4 mask=${5:-} timeout=${6:-3} w h start n
  local seen=$E2E_ART/area.png
  read -r w h < <(identify -format '%w %h\n' "$expected")
  start=$(_e2e_now)
  while :; do
    window_geometry "$id"
    import -display "$DISPLAY" -window root -crop "${w}x$h+$((WIN_X + x))+$((WIN_Y + y))" +repage "$seen"
    if [[ -n $mask ]]; then
      n=$(image_diff_masked "$seen" "$expected" "$mask")
    else
      n=$(image_diff "$seen" "$expected")
    fi
    ((n == 0)) && return 0
    _e2e_before "$start" "$timeout" || break
    sleep 0.1
  done
  cp "$seen" "${expected%.*}-seen.png"
  fail "window $id shows ${w}x$h+$x+$y unlike $expected in $n pixels (seen: ${expected%.*}-seen.png)"
}

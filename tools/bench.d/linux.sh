#!/usr/bin/env bash
# tools/bench --linux: measures the native X11 program build/linux/quiletta side by side with two
# programs of ours: a minimal Xlib window (tools/bench.d/minimal-x11.c) and the like-for-like
# floor, which also registers a tray item before it shows, shapes its window and draws the three
# numbers through Xft in the program's fonts (tools/bench.d/floor-x11.c). It prints, for each
# figure, the programs' medians with their interquartile ranges, and the median of the pairs'
# ratios with a bootstrap 95 % interval (resampling the pairs), next to the figure's target,
# against each:
#
#   - the program's size;
#   - the time from the start of the process to its window's first drawing on the screen (seen
#     through XDamage by tools/bench.d/firstdamage), and to its mapped window: PAIRS rounds of
#     starts in the order A-B-C-C-B-A, after one start of each that is not counted;
#   - the peak resident memory (VmHWM) of each of those starts, one second after its launch;
#   - over SECONDS while the program counts (started by a click on its round button) beside the
#     minimal program and the floor each running a 1 s timer, and over SECONDS while it is
#     stopped beside the two idling, all at the same time in blocks of 2 s (the pairs): the
#     voluntary context switches and the CPU time, untraced, then over another SECONDS the
#     wake-ups (returns from poll and the other waits, traced with strace);
#   - the wake-ups over SECONDS more, counting, with the pointer resting on the program's plain
#     skin, then with it resting on the floor's window at the same place;
#   - the shared libraries each has loaded: their number and the size of their files.
#
#   tools/bench --linux [--peers] [--pairs N] [--seconds N] [--no-build]
#
#   --peers      also measure kshutdown, when it is installed (it is never installed here), as a
#                third program, and print the program's figures against it
#   --pairs N    rounds of measured starts (30)
#   --seconds N  length of each interval, at least 4 (60); with the defaults a run takes about
#                7 minutes, with --pairs 5 --seconds 10 about a minute and a half
#   --no-build   measure build/linux/quiletta as it is
#
# It asserts nothing: the figures are for reading. It exits 0 unless something could not be run
# at all. It runs the programs in a session of its own: an Xvfb, openbox, private session and
# system D-Bus daemons (their addresses checked as ours before any program starts) with a
# stand-in tray watcher and logind on them, so that the program registers its tray item and
# takes its sleep lock as on a desktop, and a settings folder of its own; it always stops it,
# and every program it started, at the end.
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$PWD

peers=0
pairs=30
seconds=60
build=1
block=2 # seconds: the pairs of the intervals
usage() { sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0"; }
while (($#)); do
  case $1 in
  --peers) peers=1; shift ;;
  --pairs) pairs=${2:-}; shift 2 || true ;;
  --pairs=*) pairs=${1#*=}; shift ;;
  --seconds) seconds=${2:-}; shift 2 || true ;;
  --seconds=*) seconds=${1#*=}; shift ;;
  --no-build) build=0; shift ;;
  -h | --help) usage; exit 0 ;;
  *) echo "tools/bench --linux: unknown argument '$1'" >&2; usage >&2; exit 2 ;;
  esac
done
[[ $pairs =~ ^[1-9][0-9]*$ ]] || { echo "tools/bench --linux: --pairs wants a whole number above 0" >&2; exit 2; }
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds < 2 * block)); then
  echo "tools/bench --linux: --seconds wants a whole number of at least $((2 * block))" >&2
  exit 2
fi

say() { echo "bench: $*" >&2; }
python=/usr/bin/python3
helpers=$top/tools/bench.d
bench_start=$EPOCHREALTIME

tools/setup

tmp=$(mktemp -d)
data=$tmp/data
mkdir -p "$data"
notes=()

# ---------------------------------------------------------------------------------------------
# What is measured

program=$top/build/linux/quiletta
if ((build)); then
  say "building the linux preset"
  if ! { [[ -f build/linux/CMakeCache.txt ]] || cmake --preset linux; } >"$tmp/build.log" 2>&1 ||
    ! cmake --build --preset linux -j6 >>"$tmp/build.log" 2>&1; then
    tail -n 20 "$tmp/build.log" >&2
    [[ -x $program ]] || { rm -rf "$tmp"; echo "tools/bench --linux: the linux build failed and there is no build/linux/quiletta to measure" >&2; exit 1; }
    notes+=("the linux build failed; measured the build/linux/quiletta already there, of $(date -r "$program" '+%F %T')")
  fi
fi
[[ -x $program ]] || { rm -rf "$tmp"; echo "tools/bench --linux: $program is missing" >&2; exit 1; }

minimal=$tmp/minimal-x11 floor=$tmp/floor-x11
# shellcheck disable=SC2046 # pkg-config's flags, one a word
if ! cc -O2 -s -o "$minimal" "$helpers/minimal-x11.c" -lX11 2>"$tmp/cc.log" ||
  ! cc -O2 -s -o "$floor" "$helpers/floor-x11.c" $(pkg-config --cflags --libs x11 xext xft libsystemd) 2>>"$tmp/cc.log" ||
  ! cc -O2 -o "$tmp/firstdamage" "$helpers/firstdamage.c" -lX11 -lXdamage 2>>"$tmp/cc.log"; then
  cat "$tmp/cc.log" >&2
  rm -rf "$tmp"
  echo "tools/bench --linux: could not build the helpers in tools/bench.d" >&2
  exit 1
fi

peer='' peer_exe=''
if ((peers)); then
  if peer_exe=$(command -v kshutdown); then
    peer=kshutdown
  else
    notes+=("kshutdown is not installed: the peer rows are skipped")
  fi
fi

{
  echo "quiletta $(stat -c %s "$program")"
  echo "minimal $(stat -c %s "$minimal")"
  echo "floor $(stat -c %s "$floor")"
  [[ -z $peer ]] || echo "peer $(stat -c %s "$peer_exe")"
  python3 "$helpers/artwork.py" "$top/src/mainwindow/art"
} >"$data/sizes.tsv"

# ---------------------------------------------------------------------------------------------
# The session: private buses first, so that nothing started afterwards can find the machine's

# shellcheck source=SCRIPTDIR/../../tests/dbus/lib-private-bus.sh
source "$top/tests/dbus/lib-private-bus.sh"
private_bus_begin
started=() # every program started here, as "PID NAME"
session_up=0
finish() {
  local rc=$? entry
  set +eu
  for entry in "${started[@]}"; do
    _e2e_end_pid "${entry%% *}" "${entry#* }"
  done
  ((session_up)) && _e2e_x_session_stop
  _private_bus_end
  rm -rf "$tmp"
  exit "$rc"
}
trap finish EXIT
trap 'exit 130' INT TERM
private_bus_start session
private_bus_start system
private_bus_check session
private_bus_check system

# Starts python3-dbusmock on the private BUS with TEMPLATE, logging its calls to LOG, and waits up
# to 10 s until it owns NAME there.
start_mock() { # BUS TEMPLATE LOG NAME
  local variable=DBUS_${1^^}_BUS_ADDRESS tries
  private_bus_check "$1"
  /usr/bin/python3 -m dbusmock "--$1" --template "$2" --logfile "$3" </dev/null >"$3.out" 2>&1 &
  private_bus_track $!
  for ((tries = 0; tries < 100; ++tries)); do
    busctl --address="${!variable}" call org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus NameHasOwner s "$4" 2>/dev/null | grep -q true && return 0
    sleep 0.1
  done
  echo "tools/bench --linux: no $4 on the private $1 bus within 10 s: $(cat "$3.out")" >&2
  exit 1
}
# A stand-in tray watcher (the tests' own), whose registration only logs the item's name, and
# logind, with the PowerOffWithFlags that dbusmock's template lacks (no interval reaches the
# countdown's end).
start_mock session "$top/tests/support/watcher_template.py" "$tmp/watcher.log" \
  org.kde.StatusNotifierWatcher
start_mock system logind "$tmp/logind.log" org.freedesktop.login1
busctl --address="$DBUS_SYSTEM_BUS_ADDRESS" call org.freedesktop.login1 /org/freedesktop/login1 \
  org.freedesktop.DBus.Mock AddMethod sssss org.freedesktop.login1.Manager PowerOffWithFlags t '' '' >/dev/null ||
  { echo "tools/bench --linux: could not add PowerOffWithFlags to the stand-in logind" >&2; exit 1; }

export QUILETTA_E2E_STATE=$tmp/session
mkdir -p "$QUILETTA_E2E_STATE"
# shellcheck source=SCRIPTDIR/../../tests/support/lib-x.sh
source "$top/tests/support/lib-x.sh"
fail() { echo "tools/bench --linux: $*" >&2; exit 1; }
say "starting a session (Xvfb, openbox, private buses)"
session_up=1
_e2e_x_session_start >&2
# shellcheck disable=SC1090 # the session's PIDs, for its stop
source "$E2E_SESSION_ENV"
_e2e_wm_settle
export XDG_CONFIG_HOME=$tmp/config HOME=$tmp/home
mkdir -p "$XDG_CONFIG_HOME/quiletta" "$HOME"
private_bus_check session
private_bus_check system

quiletta_title=Quiletta
minimal_title='Quiletta bench minimal'
floor_title='Quiletta bench floor'
# For the starts the program's window stands at the centre of the 1024 x 768 screen, as the
# others do; for the intervals it moves up and the floor down, so that the three lie apart, all
# in full view.
left=378 top_=303 interval_top=60

# The countdown gets 99 hours, so no interval ever reaches its end; closing does not ask.
settings() { # TOP
  printf '%s\n\n%s\n"Left"=dword:%08x\n"Top"=dword:%08x\n"Time"="99:00"\n"ClosePromt"=dword:00000000\n' \
    'Windows Registry Editor Version 5.00' '[HKEY_CURRENT_USER\Software\Quiletta]' \
    "$left" "$1" >"$XDG_CONFIG_HOME/quiletta/settings.reg"
}

now_us() { echo "${EPOCHREALTIME/./}"; }

# Starts CMD [ARGS...]; sets RUN_PID and records it for the cleanup.
launch() { # CMD [ARGS...]
  "$@" </dev/null >>"$tmp/programs.log" 2>&1 &
  RUN_PID=$!
  started+=("$RUN_PID $(basename "$1")")
}

# Ends RUN_PID, which runs CMD.
end_run() { _e2e_end_pid "$RUN_PID" "$(basename "$1")"; } # CMD

# What firstdamage looks for in each program's window, and how each is started.
programs=(quiletta minimal floor)
match_of() { # NAME
  case $1 in
  quiletta) echo "title $quiletta_title" ;;
  minimal) echo "title $minimal_title" ;;
  floor) echo "title $floor_title" ;;
  peer) echo "class $peer" ;;
  esac
}
command_of() { # NAME
  case $1 in
  quiletta) echo "$program" ;;
  minimal) echo "$minimal" ;;
  floor) echo "$floor" ;;
  peer) echo "$peer_exe" ;;
  esac
}
[[ -z $peer ]] || programs+=(peer)

# Starts program NAME and times its window: MAPPED_MS and PAINT_MS since LAUNCH_US, the moment
# just before the start. Status 1, with the reason in RUN_ERROR, when no drawing comes in 30 s.
start_measured() { # NAME
  local cmd how name helper rc=0 mapped painted window
  cmd=$(command_of "$1")
  read -r how name < <(match_of "$1")
  RUN_ERROR=''
  rm -f "$tmp/firstdamage.ready"
  "$tmp/firstdamage" "$tmp/firstdamage.ready" "$how" "$name" 30000 >"$tmp/firstdamage.out" 2>"$tmp/firstdamage.log" &
  helper=$!
  started+=("$helper firstdamage")
  while [[ ! -e $tmp/firstdamage.ready ]] && _e2e_alive "$helper"; do sleep 0.005; done
  [[ -e $tmp/firstdamage.ready ]] || { RUN_ERROR="firstdamage did not start: $(cat "$tmp/firstdamage.log")"; return 1; }
  LAUNCH_US=$(now_us)
  launch "$cmd"
  while _e2e_alive "$helper"; do
    if ! _e2e_alive "$RUN_PID"; then
      _e2e_end_pid "$helper" firstdamage
      RUN_ERROR="$(basename "$cmd") ended before its window showed"
      return 1
    fi
    sleep 0.01
  done
  wait "$helper" || rc=$?
  ((rc == 0)) || { RUN_ERROR=$(cat "$tmp/firstdamage.log"); return 1; }
  read -r mapped painted window <"$tmp/firstdamage.out"
  RUN_WIN=$window PAINTED_US=$painted
  MAPPED_MS=$(awk -v a="$mapped" -v b="$LAUNCH_US" 'BEGIN { printf "%.2f", (a - b) / 1000 }')
  PAINT_MS=$(awk -v a="$painted" -v b="$LAUNCH_US" 'BEGIN { printf "%.2f", (a - b) / 1000 }')
}

vm() { awk -v k="$2:" '$1 == k { print $2 }' "/proc/$1/status"; } # PID FIELD: in kB

machine_state() {
  local io
  io=$(awk '$1 == "some" { sub("avg10=", "", $2); print $2 "%" }' /proc/pressure/io 2>/dev/null) || true
  echo "load $(cut -d' ' -f1-3 /proc/loadavg), waiting for I/O ${io:-(unknown)}"
}

# Starts program NAME, measured, and ends it again; for a counted start (PAIR given) records its
# times and its peak memory one second after its launch.
measured_run() { # NAME [PAIR]
  local name=$1 pair=${2:-} wait_s
  settings "$top_"
  park_pointer
  if ! start_measured "$name"; then
    [[ -n $pair ]] || fail "$name: $RUN_ERROR"
    notes+=("start pair $pair: $name failed: $RUN_ERROR")
    say "start pair $pair: $name failed: $RUN_ERROR"
    end_run "$(command_of "$name")"
    return 0
  fi
  wait_s=$(awk -v l="$LAUNCH_US" -v p="$PAINTED_US" -v n="$(now_us)" \
    'BEGIN { t = l + 1e6; if (p + 3e5 > t) t = p + 3e5; printf "%.3f", (t > n ? (t - n) / 1e6 : 0) }')
  sleep "$wait_s"
  if [[ -n $pair ]]; then
    echo "$pair $name $MAPPED_MS $PAINT_MS $(vm "$RUN_PID" VmHWM)" >>"$data/starts.tsv"
    say "start pair $pair: $name drew after $PAINT_MS ms"
  fi
  end_run "$(command_of "$name")"
}

# ---------------------------------------------------------------------------------------------
# Start-up times and memory

machine_before=$(machine_state)
say "one start of each that is not counted"
for name in "${programs[@]}"; do measured_run "$name"; done
# A-B-C-C-B-A: the order turns round from one round to the next; a peer runs at the end of the
# one order and the start of the other.
for pair in $(seq "$pairs"); do
  if ((pair % 2)); then order=("${programs[@]}"); else order=(); for name in "${programs[@]}"; do order=("$name" "${order[@]}"); done; fi
  for name in "${order[@]}"; do measured_run "$name" "$pair"; done
done
machine_after=$(machine_state)

# ---------------------------------------------------------------------------------------------
# The intervals: the programs side by side

# Starts program NAME [ARGS...] and waits up to 30 s for its window; sets RUN_PID and RUN_WIN.
start_shown() { # NAME [ARGS...]
  local name=$1 how match start
  shift
  read -r how match < <(match_of "$name")
  launch "$(command_of "$name")" "$@"
  start=$(_e2e_now)
  until RUN_WIN=$(xdotool search --onlyvisible "--$([[ $how == title ]] && echo name || echo class)" "$(_e2e_title_regex "$match")" 2>/dev/null | head -n 1) && [[ -n $RUN_WIN ]]; do
    _e2e_alive "$RUN_PID" || fail "$name ended before its window showed"
    _e2e_before "$start" 30 || fail "no window of $name within 30 s"
    sleep 0.1
  done
}

# Each program's context switches and CPU time per block, untraced.
measure_untraced() { # STATE
  local cpu
  say "context switches and CPU time over $seconds s, $1"
  "$python" "$helpers/cpu.py" "$seconds" "$block" "${pids[@]}" >"$data/cpu-$1.tsv" &
  cpu=$!
  "$python" "$helpers/cpu.py" --switches "$seconds" "$block" "${pids[@]}" >"$data/switches-$1.tsv" ||
    fail "the context switches of the interval '$1' could not be read"
  wait "$cpu" || fail "the CPU times of the interval '$1' could not be read"
}

# Each program's wake-ups per block, traced.
waits=poll,ppoll,select,pselect6,epoll_wait,epoll_pwait,epoll_pwait2,restart_syscall
measure_wakeups() { # STATE
  local pid tracers=() t0 index=0
  say "wake-ups over $seconds s, $1"
  for pid in "${pids[@]}"; do
    strace -f -ttt -T -e trace="$waits" -p "$pid" -o "$tmp/trace-$1.$pid" 2>"$tmp/trace-$1.$pid.log" &
    tracers+=($!)
    started+=("$! strace")
  done
  sleep 1 # strace has attached to every thread
  t0=$EPOCHREALTIME
  sleep "$seconds"
  kill -INT "${tracers[@]}"
  for pid in "${tracers[@]}"; do wait "$pid" || true; done
  for pid in "${pids[@]}"; do
    "$python" "$helpers/wakeups.py" "$t0" "$seconds" "$block" "$tmp/trace-$1.$pid" >"$tmp/wake.$pid"
    if ((index == 0)); then
      mv "$tmp/wake.$pid" "$tmp/wake"
    else
      paste -d' ' "$tmp/wake" <(cut -d' ' -f2 "$tmp/wake.$pid") >"$tmp/wake.both"
      mv "$tmp/wake.both" "$tmp/wake"
    fi
    index=$((index + 1))
  done
  mv "$tmp/wake" "$data/wake-$1.tsv"
}

# The digits of the program's window, into OUT.
digits() { crop_window_area "$qwin" 29 57 115 38 "$1"; } # OUT

interval() { # STATE
  local shot index
  park_pointer
  sleep 1.5
  shot=$tmp/digits-$1
  digits "$shot-0.png"
  measure_untraced "$1"
  digits "$shot-1.png"
  echo "digits_changed_$1 $(image_diff "$shot-0.png" "$shot-1.png")" >>"$data/settings"
  measure_wakeups "$1"
  for index in "${!pids[@]}"; do
    echo "$1 ${programs[$index]} $("$python" "$helpers/libraries.py" "${pids[$index]}" | cut -d' ' -f2-) $(vm "${pids[$index]}" VmHWM)"
  done >>"$data/libraries.tsv"
}

{
  echo "block $block"
  echo "seconds $seconds"
  echo "peer ${peer:--}"
  # kshutdown's timer would switch the machine off in the end: it runs idle beside the others.
  echo "peer_counting 0"
} >"$data/settings"

settings "$interval_top"
start_shown quiletta
qpid=$RUN_PID qwin=$RUN_WIN
start_shown minimal --counting
mpid=$RUN_PID timer_entry=${started[-1]}
start_shown floor --counting --low
fpid=$RUN_PID fwin=$RUN_WIN floor_entry=${started[-1]}
pids=("$qpid" "$mpid" "$fpid")
if [[ -n $peer ]]; then
  start_shown peer
  pids+=("$RUN_PID")
fi
click_at "$qwin" 222 116 # the round button: starts
interval counting
# The pointer resting on the program's plain skin, then on the floor's window at the same place.
move_to "$qwin" 20 150
sleep 1
measure_wakeups resting
move_to "$fwin" 20 150
sleep 1
measure_wakeups resting-floor

click_at "$qwin" 222 116 # stops
_e2e_end_pid "${timer_entry%% *}" "${timer_entry#* }"
_e2e_end_pid "${floor_entry%% *}" "${floor_entry#* }"
start_shown minimal
pids[1]=$RUN_PID
start_shown floor --low
pids[2]=$RUN_PID
interval stopped
registrations=$(grep -c RegisterStatusNotifierItem "$tmp/watcher.log" || true)
inhibits=$(grep -c Inhibit "$tmp/logind.log" || true)

# The packages each needs installed: the closure of the packages of the libraries it loads (what
# a .deb of it depends on, as dpkg-shlibdeps finds them), and of kshutdown's own package.
closure() { # PACKAGE...
  apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
    --no-breaks --no-replaces --no-enhances "$@" 2>/dev/null | grep -v '^ ' | sed 's/:.*//' | sort -u | wc -l
}
library_packages() { # PROGRAM
  ldd "$1" | awk '$2 == "=>" && $3 ~ /^\// { print $3 } $1 ~ /^\// { print $1 }' |
    xargs -r realpath | xargs -r dpkg -S 2>/dev/null | sed 's/:.*//;s/,.*//' | sort -u
}
mapfile -t quiletta_packages < <(library_packages "$program")
echo "quiletta $(closure "${quiletta_packages[@]}") ${#quiletta_packages[@]}" >"$data/packages.tsv"
if [[ -n $peer ]]; then
  peer_package=$(dpkg -S "$(realpath "$peer_exe")" 2>/dev/null | sed 's/:.*//') || true
  [[ -z $peer_package ]] || echo "peer $(closure "$peer_package") 1" >>"$data/packages.tsv"
fi

# ---------------------------------------------------------------------------------------------
# The tables

elapsed=$(awk -v a="$bench_start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f", b - a }')
echo
echo "Quiletta on Linux: build/linux/quiletta of $(date -r "$program" '+%F %T'), $(nproc) CPUs, $(uname -r), Xvfb $(dpkg-query -W -f='${Version}' xvfb 2>/dev/null)"
echo "  minimal: tools/bench.d/minimal-x11.c, cc -O2 -s, one Xlib window filled once"
echo "  floor: tools/bench.d/floor-x11.c, cc -O2 -s: a tray item, XShape, three numbers through Xft"
[[ -z $peer ]] || echo "  peer: $peer_exe, idle in the intervals (its timer would end in a power-off)"
echo "  starts: $pairs rounds, A-B-C-C-B-A, after one start of each not counted; the first drawing seen"
echo "    through XDamage by tools/bench.d/firstdamage; the peak memory one second after the launch"
echo "  intervals: $seconds s counting (the program after a click on its round button, the minimal"
echo "    one and the floor with --counting) and $seconds s stopped (a second click; the others idle),"
echo "    side by side, in blocks of $block s (the pairs); switches and CPU untraced, then wake-ups over another"
echo "    $seconds s in each state under strace (poll, select, epoll_wait, their kinds and"
echo "    restart_syscall); a wake-up: a return from a wait for input or a deadline (not Xlib's"
echo "    waits for room to write)"
echo "  switches: voluntary context switches (/proc/PID/task/*/status)"
echo "  pointer resting: wake-ups over $seconds s counting with the pointer at (20,150) on the program,"
echo "    then $seconds s with it there on the floor"
echo "  session: Xvfb and openbox of its own, private session and system buses with a stand-in tray"
echo "    watcher ($registrations items registered, the program's and the floor's) and logind ($inhibits sleep locks)"
echo "  machine before the starts: $machine_before; after: $machine_after"
echo
"$python" "$helpers/linux_report.py" "$data"
echo
for note in "${notes[@]}"; do
  echo "Note: $note"
done
echo "The run took $elapsed s."

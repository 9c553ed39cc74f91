# shellcheck shell=bash
# Private D-Bus daemons for tests, so that nothing a test starts can reach the machine's own
# system or session bus. Source it, then:
#   private_bus_begin                # a temporary directory; everything started is ended on exit
#   private_bus_start session        # or system: a daemon of our own, its address exported
#   private_bus_check session        # refuses (exits) unless the address is our own socket
#   private_bus_track PID            # a process of the test's, ended on exit
# tests/dbus/with-session-bus.sh runs a command with a private session bus only;
# with-logind-mock.sh adds a private system bus with a stand-in logind.
#
# Sets: PRIVATE_BUS_DIR (exported as QUILETTA_PRIVATE_BUS_DIR, for the test programs' own check)
# and DBUS_SESSION_BUS_ADDRESS / DBUS_SYSTEM_BUS_ADDRESS.

_private_bus_pids=()

_private_bus_end() {
  local pid
  for pid in "${_private_bus_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${_private_bus_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  [[ -n ${PRIVATE_BUS_DIR:-} ]] && rm -rf "$PRIVATE_BUS_DIR"
}

private_bus_begin() {
  PRIVATE_BUS_DIR=$(mktemp -d "${TMPDIR:-/tmp}/quiletta-bus.XXXXXX")
  export QUILETTA_PRIVATE_BUS_DIR=$PRIVATE_BUS_DIR
  # Until a private bus replaces them, no address may lead to the machine's buses.
  unset DBUS_SESSION_BUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS DBUS_STARTER_ADDRESS DBUS_STARTER_BUS_TYPE
  trap _private_bus_end EXIT
  trap 'exit 130' INT TERM
}

private_bus_track() {
  _private_bus_pids+=("$1")
}

# The variable that holds the address of a bus of the kind (session or system).
_private_bus_variable() {
  case $1 in
  session) echo DBUS_SESSION_BUS_ADDRESS ;;
  system) echo DBUS_SYSTEM_BUS_ADDRESS ;;
  *)
    echo "lib-private-bus: no bus kind '$1'" >&2
    exit 2
    ;;
  esac
}

private_bus_start() {
  local kind=$1 variable socket config address
  variable=$(_private_bus_variable "$kind")
  socket=$PRIVATE_BUS_DIR/$kind.socket
  config=$PRIVATE_BUS_DIR/$kind.conf
  # Anyone on the bus may own any name and call anything: the test is the only user. No service
  # directory, so the daemon activates nothing.
  cat >"$config" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>$kind</type>
  <listen>unix:path=$socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
CONF
  dbus-daemon --config-file="$config" --nofork --nosyslog --print-address=3 \
    3>"$PRIVATE_BUS_DIR/$kind.address" 2>"$PRIVATE_BUS_DIR/$kind.err" &
  private_bus_track $!
  local tries
  for ((tries = 0; tries < 100; ++tries)); do
    [[ -s $PRIVATE_BUS_DIR/$kind.address && -S $socket ]] && break
    sleep 0.05
  done
  address=$(head -n1 "$PRIVATE_BUS_DIR/$kind.address")
  if [[ -z $address ]]; then
    echo "lib-private-bus: the private $kind bus did not start:" >&2
    cat "$PRIVATE_BUS_DIR/$kind.err" >&2
    exit 1
  fi
  export "$variable=$address"
  private_bus_check "$kind"
}

private_bus_check() {
  local variable address
  variable=$(_private_bus_variable "$1")
  address=${!variable:-}
  if [[ -z ${PRIVATE_BUS_DIR:-} || $address != "unix:path=$PRIVATE_BUS_DIR/$1.socket"* ]]; then
    echo "lib-private-bus: refusing to go on: $variable is '${address}', not a private bus" \
      "in ${PRIVATE_BUS_DIR:-(none)}" >&2
    exit 1
  fi
}

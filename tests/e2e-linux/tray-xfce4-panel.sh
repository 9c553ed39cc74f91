#!/usr/bin/env bash
# The tray item in xfce4-panel, with its status tray alone, whose plugin brings its own
# StatusNotifierWatcher: the steps of tray-host-steps.sh. What the panel sends: Activate for a
# left click (two for a double-click), SecondaryActivate for the middle one; a right click opens
# the item's menu, which sends EventGroup for a click on its entry, and a second right click
# closes it again.
# The panel and its xfconfd run on the session's display and private session bus, with a
# configuration of the scenario's own; it skips itself (77) where xfce4-panel is not installed.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

XFCONFD=$(compgen -G "/usr/lib/*/xfce4/xfconf/xfconfd" | head -n 1 || true)
if ! command -v xfce4-panel >/dev/null || [[ ! -x $XFCONFD ]]; then
  echo "SKIP: needs xfce4-panel and xfconf"
  exit 77
fi
assert_no_bus_name org.kde.StatusNotifierWatcher "before the panel"

# A panel 40 pixels high at the top left of the screen, in a colour of its own, holding the
# status tray alone with its icons at 32 pixels. Of the pictures the item offers the panel takes
# the largest, 64 pixels, and shrinks it to 32 itself, blending with a rounding of its own. The
# system's defaults stay out of it (XDG_CONFIG_DIRS), so no first start's question comes up.
E2E_TRAY_COLOUR='#20409F' TRAY_AREA=(0 0 120 40) E2E_TRAY_FUZZ=2% E2E_TRAY_SHRINKS=64
channel=$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml
mkdir -p "$channel" "$E2E_ART/no-config-dirs"
cat >"$channel/xfce4-panel.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="length" type="uint" value="20"/>
      <property name="size" type="uint" value="40"/>
      <property name="background-style" type="uint" value="1"/>
      <property name="background-rgba" type="array">
        <value type="double" value="0.125"/>
        <value type="double" value="0.25"/>
        <value type="double" value="0.625"/>
        <value type="double" value="1"/>
      </property>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray">
      <property name="icon-size" type="int" value="32"/>
      <property name="square-icons" type="bool" value="false"/>
    </property>
  </property>
</channel>
XML
# GTK's side services (accessibility, settings, virtual files) stay off: nothing on the private
# bus would answer them.
export XDG_CONFIG_DIRS=$E2E_ART/no-config-dirs NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory GIO_USE_VFS=local
unset SESSION_MANAGER

_e2e_check_buses
log=$E2E_ART/xfce4-panel.log
"$XFCONFD" </dev/null >>"$log" 2>&1 &
xfconfd=$!
E2E_PIDS+=("$xfconfd xfconfd")
wait_bus_name org.xfce.Xfconf "xfconfd ($log)" "$xfconfd" >/dev/null
xfce4-panel --sm-client-disable </dev/null >>"$log" 2>&1 &
panel=$!
E2E_PIDS+=("$panel xfce4-panel")
# The status tray runs in a process of its own, which holds the watcher.
tray=$(wait_bus_name org.kde.StatusNotifierWatcher "xfce4-panel ($log)" "$panel")
E2E_PIDS+=("$tray $(cat "/proc/$tray/comm")")

# shellcheck source=SCRIPTDIR/tray-host-steps.sh
source "$(dirname "$0")/tray-host-steps.sh"

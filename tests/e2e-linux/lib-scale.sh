# shellcheck shell=bash
# The Linux side of the scale scenarios (tests/e2e/shared/scale.sh): the dots per inch come from
# Xft.dpi in the screen's resources, as a desktop's settings leave it there by xrdb -merge. Every
# scenario of the session shares those resources: they are put back as they were at the end,
# whatever happens. Sourced after e2e_begin.

resources_before=$E2E_ART/resources-before.txt
xrdb -query >"$resources_before"
restore_resources() {
  if [[ -s $resources_before ]]; then
    xrdb -nocpp -load "$resources_before"
  else
    xprop -root -remove RESOURCE_MANAGER
  fi
}
# Before the frame's own end, which keeps the scenario's exit code.
end_scenario() {
  local rc=$?
  trap - ERR
  set +e
  restore_resources
  (exit "$rc")
  _e2e_on_exit
}
trap end_scenario EXIT

forget_settings() { rm -f "$E2E_SETTINGS"; }
use_dpi() { xrdb -nocpp -merge <<<"Xft.dpi: $1"; } # DPI

# openbox frames a dialog: its X window is the client area.
dialog_client() { # TITLE
  window_geometry "$(visible_windows "$1" | head -n 1)"
  # shellcheck disable=SC2034 # the shared scenario reads them
  CLIENT_X=$WIN_X CLIENT_Y=$WIN_Y CLIENT_W=$WIN_W CLIENT_H=$WIN_H
}

#!/usr/bin/env bash
# The tray icon's right button while the close question is open: the steps are shared with the
# other program's scenario; here the icon is the tray item of a stand-in watcher, whose right
# click is the item's context-menu request, and its picture is the item's IconPixmap.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

start_logind_mock
start_tray_watcher
declare -A tray_picture=()
tray_toggle() {
  [[ -n ${E2E_ITEM:-} ]] || wait_tray_item
  tray_item_call ContextMenu ii 0 0
}
tray_shows() { # running|stopped NAME
  local now state
  [[ -n ${E2E_ITEM:-} ]] || wait_tray_item
  now=$(tray_item_property IconPixmap)
  if [[ -z ${tray_picture[$1]:-} ]]; then
    for state in "${!tray_picture[@]}"; do
      [[ ${tray_picture[$state]} != "$now" ]] || fail "the tray icon shows the $state picture as $2"
    done
    tray_picture[$1]=$now
  else
    [[ ${tray_picture[$1]} == "$now" ]] || fail "the tray icon does not show the $1 picture as $2"
  fi
}
# shellcheck source=SCRIPTDIR/../e2e/shared/toggle-while-asked.sh
source "$(dirname "$0")/../e2e/shared/toggle-while-asked.sh"

# shellcheck shell=bash
# The Wine side of the scale scenarios (tests/e2e/shared/scale.sh). Wine 8 takes the dots per
# inch from HKCU\Control Panel\Desktop LogPixels when its server starts, for every program of the
# prefix, whatever awareness it declares: so the scenario runs in a prefix of its own, never the
# session's, whose server it restarts after each change. Sourced after e2e_begin.

E2E_SCALE_PREFIX=$E2E_ART/prefix
_e2e_place_prefix "$E2E_SCALE_PREFIX" "$E2E_ART/prefix.log" || fail "could not make the scenario's prefix (log: $E2E_ART/prefix.log)"
export WINEPREFIX=$E2E_SCALE_PREFIX

# Ends the prefix's server and with it every Wine process of the prefix, and waits for its end.
_scale_server_stop() {
  local pid start
  pid=$(_e2e_wineserver_pid "$E2E_SCALE_PREFIX") || return 0
  WINEPREFIX=$E2E_SCALE_PREFIX wineserver -k >/dev/null 2>&1 || true
  start=$(_e2e_now)
  while _e2e_is "$pid" wineserver && _e2e_before "$start" 10; do sleep 0.05; done
  _e2e_end_pid "$pid" wineserver
}
# Before the frame's own end, which keeps the exit code: a failure is looked at first, then the
# prefix's server ends every Wine process of it, the program too, and the prefix goes.
end_scenario() {
  local rc=$?
  trap - ERR
  set +e
  [[ $BASHPID == "${E2E_MAIN:-}" ]] || return 0
  ((rc == 0)) || _e2e_diagnose
  # shellcheck disable=SC2317 # _e2e_on_exit calls it
  _e2e_diagnose() { :; } # done above, while the program still ran
  _scale_server_stop
  _e2e_forget_server_dir "$E2E_SCALE_PREFIX"
  rm -rf "$E2E_SCALE_PREFIX"
  (exit "$rc")
  _e2e_on_exit
}
trap end_scenario EXIT

# As the session sets its own prefix: captions drawn by Wine, focus that xdotool can give, the
# relay trace's filter.
_e2e_wine_draws_captions
_e2e_reg add 'HKCU\Software\Wine\X11 Driver' /v UseTakeFocus /t REG_SZ /d N /f
_e2e_reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /d "$E2E_RELAY_INCLUDE" /f

use_dpi() { # DPI
  _e2e_reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f ||
    fail "could not set LogPixels to $1"
  _scale_server_stop
}
forget_settings() { reg_reset; }

# Prints what `winmsg COMMAND TITLE` printed; status 1 when it found no such window.
winmsg_print() { # COMMAND TITLE
  local out=$E2E_ART/winmsg.txt
  WINEDEBUG=-all timeout 30 "$(_e2e_loader "$E2E_HELPERS/winmsg.exe")" "$E2E_HELPERS/winmsg.exe" \
    "$@" </dev/null >"$out" 2>>"$E2E_ART/wine.log" || return 1
  tr -d '\r' <"$out"
}

# The program's window sees DPI: Wine took LogPixels.
started() { # DPI
  local dpi
  dpi=$(winmsg_print dpi Quiletta) || fail "winmsg found no window titled Quiletta"
  assert_eq "$dpi" "$1" "the dots per inch of the program's window"
}

dialog_client() { # TITLE
  local client
  client=$(winmsg_print client "$1") || fail "winmsg found no window titled '$1'"
  # shellcheck disable=SC2034 # the shared scenario reads them
  read -r CLIENT_X CLIENT_Y CLIENT_W CLIENT_H <<<"$client"
}

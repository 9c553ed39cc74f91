#!/usr/bin/env bash
# The settings under HKCU\Software\Quiletta: with the key there, they are written at the close and
# read at the next start (the steps are shared with the other program's scenario). Without the key
# nothing is read or written, and the key is never made. A stored place beyond what a window can
# hold is saved as the nearest one.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

# HKEY_CURRENT_USER, the path without its leading backslash (the trace doubles the one it holds),
# KEY_ALL_ACCESS: at the start and at the close.
after_first_close() {
  local opened='advapi32\.RegOpenKeyExA\(80000001,[0-9a-f]+ "Software\\\\Quiletta",00000000,000f003f,'
  assert_eq "$(relay_calls | grep -cE "$opened")" 2 "calls opening the key"
}

reg_create_key
# shellcheck source=SCRIPTDIR/shared/settings.sh
source "$(dirname "$0")/shared/settings.sh"

# A stored place beyond what a window can hold: it goes as far as it can, and that is saved.
# The window is off the screen, where it counts as not visible: it is closed as soon as it exists.
settings_write 100000 0xfffe7960 00:10 1 # Top -100000
start_program "$E2E_EXE"
start=$(_e2e_now)
until winmsg close Quiletta; do
  _e2e_before "$start" 20 || fail "no window titled Quiletta within 20 s"
  sleep 0.1
done
wait_program_exit 10
assert_reg Left "REG_DWORD 0x7fff"
assert_reg Top "REG_DWORD 0xffff8000"

reg_reset
start_program "$E2E_EXE"
wait_window Quiletta
click_at "$WIN" 158 122
close_program
assert_reg_key_absent

#!/usr/bin/env bash
# The installer, silent, into the session's prefix: the program and its link library in
# %LOCALAPPDATA%\Programs\Quiletta with an uninstaller, a Start-menu shortcut, a listing among
# the user's programs and the empty settings key. Then the installed program all the way: started
# from its folder as its shortcut would, with its settings stored; a countdown hidden in the tray
# whose last minute brings the window back and whose end saves the settings and asks for the
# power-off; the next start with the last time set, stopped, where the window was; a second copy
# beside the first, each with its own window, tray icon and countdown. Last the silent uninstall,
# which closes a running copy and leaves nothing behind.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

setup=${QUILETTA_E2E_INSTALLER:-$E2E_SOURCE_DIR/build/installer/quiletta-setup.exe}
[[ -f $setup ]] || fail "$setup is missing: build it with tools/package (tools/test does)"
listing='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quiletta'
digits=(29 57 117 37)

# Prints what the Windows variable NAME holds (e.g. LOCALAPPDATA), and the Unix path of a Windows
# path.
windows_var() { # NAME
  WINEDEBUG=-all timeout 30 wine cmd /c echo "%$1%" </dev/null >"$E2E_ART/var.txt" 2>>"$E2E_ART/wine.log"
  tr -d '\r\n' <"$E2E_ART/var.txt"
}
unix_path() { # PATH
  WINEDEBUG=-all timeout 30 winepath -u "$1" </dev/null >"$E2E_ART/path.txt" 2>>"$E2E_ART/wine.log"
  cat "$E2E_ART/path.txt"
}
win_dir=$(windows_var LOCALAPPDATA)\\Programs\\Quiletta
dir=$(unix_path "$win_dir")
shortcut=$(unix_path "$(windows_var APPDATA)")/Microsoft/Windows/Start\ Menu/Programs/Quiletta.lnk
[[ $win_dir == [A-Z]:\\* && -d ${dir%/Programs/Quiletta} ]] || fail "no folder for the programs of the user: $win_dir ($dir)"
[[ ! -e $dir && ! -e $shortcut ]] || fail "Quiletta is installed already in the session's prefix"
assert_reg_key_absent "$listing"

# Starts the installed program from its folder, as the shortcut does.
start_installed() {
  pushd "$dir" >/dev/null || fail "no folder $dir"
  start_program "$dir/quiletta.exe"
  popd >/dev/null || fail "no folder to go back to"
}

# Closes the program of window WIN with its close button and Sí in the dialog.
close_by_button() {
  local main=$WIN
  click_at "$main" 230 28
  wait_window 'Cerrar Quiletta' 5
  send_keys "$WIN" Return
  wait_program_exit 10
  assert_eq "$E2E_PROG_RC" 0 "exit code after the close button and Sí"
  assert_relay_lacks 'user32.ExitWindowsEx('
}

# ---------------------------------------------------------------------------------------------
# The install
run_windows "$setup" /S || fail "the installer ended with exit code $?"
for file in quiletta.exe linkora.dll; do
  cmp -s "$dir/$file" "$(dirname "$E2E_EXE")/$file" ||
    fail "$dir/$file is not $(dirname "$E2E_EXE")/$file: is $setup older than the build? (tools/package)"
done
[[ -f $dir/uninstall.exe ]] || fail "no uninstaller in $dir"
assert_eq "$(find "$dir" -mindepth 1 -printf '%f ' | tr ' ' '\n' | sort | tr '\n' ' ')" \
  'linkora.dll quiletta.exe uninstall.exe ' "the files installed"
[[ -f $shortcut ]] || fail "no shortcut $shortcut"
strings -a "$shortcut" | grep -qxF "$win_dir\\quiletta.exe" || fail "$shortcut does not lead to $win_dir\\quiletta.exe"
strings -a -el "$shortcut" | grep -qF "$win_dir" || fail "$shortcut does not start in $win_dir"
assert_reg DisplayName "REG_SZ Quiletta" "$listing"
assert_reg InstallLocation "REG_SZ $win_dir" "$listing"
assert_reg UninstallString "REG_SZ \"$win_dir\\uninstall.exe\"" "$listing"
assert_reg QuietUninstallString "REG_SZ \"$win_dir\\uninstall.exe\" /S" "$listing"
reg_key_exists || fail "the installer made no $E2E_REG_KEY"
grep -q REG_ "$E2E_ART/reg-key.txt" && fail "$E2E_REG_KEY holds values after the install: $(tr -d '\r' <"$E2E_ART/reg-key.txt")"

# ---------------------------------------------------------------------------------------------
# A countdown to its end, hidden in the tray
settings_write 560 420 00:01 1
start_installed
wait_window Quiletta
shown=$WIN
assert_eq "$(loaded_from quiletta.exe)" "$win_dir\\quiletta.exe" "the folder that quiletta.exe was loaded from"
# The link library waits for the about box's link (about-box.sh).
assert_eq "$(loaded_from linkora.dll)" "" "the folder that linkora.dll was loaded from at the start"
assert_window_at "$WIN" 560 420 "the window at its stored place"
# The reference digits, once painted: cream digits on the black display.
assert_window_shows "$WIN" "${digits[@]}" 255,251,240 40 8
assert_window_shows "$WIN" "${digits[@]}" 0,0,0 2000
crop_window_area "$WIN" "${digits[@]}" "$E2E_ART/digits-00-01.png"
drag_by "$WIN" -200 -150
click_at "$WIN" 222 116 # the round button: starts
started=$(_e2e_now)
click_at "$WIN" 230 42 # the hide button
wait_window_gone Quiletta 5
expect_tray_icon running hidden
wait_window Quiletta 3
assert_eq "$WIN" "$shown" "the window shown again in the last minute"
assert_window_at "$WIN" 360 270 "the window shown again in the last minute"
expect_poweroff_at_expiry "$started"
assert_relay_sequence 'shell32.Shell_NotifyIconA(00000002,' 'advapi32.RegSetValueExA(' "$E2E_POWEROFF_CALL"
assert_reg Left "REG_DWORD 0x168"
assert_reg Top "REG_DWORD 0x10e"
assert_reg Time "REG_SZ 00:01"

# The next start: the last time set, stopped, where the window was.
start_installed
wait_window Quiletta
first=$WIN first_pid=$E2E_PROG_PID first_relay=$E2E_RELAY
assert_window_at "$WIN" 360 270 "the window at the next start"
assert_window_area "$WIN" "${digits[@]:0:2}" "$E2E_ART/digits-00-01.png"
assert_seconds_still "$WIN" "after the next start"

# ---------------------------------------------------------------------------------------------
# A second copy beside it
start_installed
start=$(_e2e_now)
while (($(visible_windows Quiletta | wc -l) < 2)); do
  _e2e_before "$start" 10 || fail "no second window titled Quiletta; visible windows: $(visible_window_titles)"
  sleep 0.1
done
assert_eq "$(visible_windows Quiletta | wc -l)" 2 "windows titled Quiletta"
second=$(visible_windows Quiletta | grep -vx "$first")
WIN=$second
assert_window_at "$WIN" 360 270 "the second copy's window"
raise_at "$WIN" 100 22
drag_by "$WIN" 300 200
assert_window_at "$first" 360 270 "the first window after the second one's drag"

screenshot "$E2E_ART/two-copies.png"
# Two icons in the tray, alike, where a third place shows nothing.
expect_tray_icon stopped first 0
expect_tray_icon stopped second 1
crop_tray_icon "$E2E_ART/tray-none.png" 2
assert_images_alike "$E2E_ART/tray-first.png" "$E2E_ART/tray-second.png"
assert_ge "$(image_diff "$E2E_ART/tray-second.png" "$E2E_ART/tray-none.png")" 50 "pixels of the second tray icon"

# Each countdown on its own: the window, its seconds, its tray icon; the other one stays.
copies=(
  "first  $first  0 $second 1"
  "second $second 1 $first  0"
)
for row in "${copies[@]}"; do
  read -r name win icon other other_icon <<<"$row"
  click_at "$win" 222 116
  expect_tray_icon running "$name-running" "$icon"
  expect_tray_icon stopped "$name-running-other" "$other_icon"
  assert_seconds_run "$win" "after its start"
  assert_seconds_still "$other" "while the other copy counts down"
  click_at "$win" 222 116
  expect_tray_icon stopped "$name-stopped" "$icon"
  assert_seconds_still "$win" "after its stop"
done

WIN=$second
close_by_button
E2E_PROG_PID=$first_pid E2E_RELAY=$first_relay WIN=$first
assert_program_running
close_by_button

# ---------------------------------------------------------------------------------------------
# The uninstall, with a copy running: it is closed first, as by its close box
start_installed
wait_window Quiletta
run_windows "$dir/uninstall.exe" /S || fail "the uninstaller ended with exit code $?"
wait_program_exit 15
assert_eq "$E2E_PROG_RC" 0 "exit code of the copy that the uninstaller closed"
assert_relay_lacks 'user32.ExitWindowsEx('
# The uninstaller goes on from a copy of itself, given the folder with _?=.
wait_processes_gone '_?=' 15
[[ ! -e $dir ]] || fail "$dir is left: $(find "$dir" -printf '%P ')"
[[ ! -e $shortcut ]] || fail "$shortcut is left"
assert_reg_key_absent "$listing"
assert_reg_key_absent

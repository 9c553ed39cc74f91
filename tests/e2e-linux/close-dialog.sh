#!/usr/bin/env bash
# The close dialog: its look, its answers and the stored ClosePromt; the steps are shared with the
# other program's scenario. The stand-in logind sees no power-off. The window manager's close of
# the main window, which a dialog that is open disables, does nothing.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

start_logind_mock
# shellcheck source=SCRIPTDIR/../e2e/shared/close-dialog.sh
source "$(dirname "$0")/../e2e/shared/close-dialog.sh"

# The window manager's close of the main window while the dialog is open (WM_DELETE_WINDOW, as a
# pager's or a taskbar's Close sends it): the main window is disabled under the dialog, so nothing
# closes; the dialog's own answer still decides.
settings_write 40 40 00:05 1
start_quiletta
wait_window Quiletta
main=$WIN
open_dialog
wmctrl -ic "$main"
sleep 0.5
assert_program_running
assert_eq "$(visible_windows "$title")" "$DLG" "the close dialog after the main window's close"
send_keys "$DLG" Escape
wait_window_gone "$title" 5
sleep 0.5
assert_program_running
open_dialog
wmctrl -ic "$main"
sleep 0.5
send_keys "$DLG" Return
wait_program_exit 10
assert_eq "$E2E_PROG_RC" 0 "exit code after Sí, the main window's close ignored before"
assert_no_poweroff

#!/usr/bin/env bash
# The close dialog: its look, its answers and the stored ClosePromt; the steps are shared with the
# other program's scenario. The close by Sí removes the tray icon before it saves the settings.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

after_yes() { assert_relay_all_after 'shell32.Shell_NotifyIconA(00000002,' 'advapi32.RegSetValueExA('; }
# shellcheck source=SCRIPTDIR/shared/close-dialog.sh
source "$(dirname "$0")/shared/close-dialog.sh"

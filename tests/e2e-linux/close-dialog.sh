#!/usr/bin/env bash
# The close dialog: its look, its answers and the stored ClosePromt; the steps are shared with the
# other program's scenario. The stand-in logind sees no power-off.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

start_logind_mock
# shellcheck source=SCRIPTDIR/../e2e/shared/close-dialog.sh
source "$(dirname "$0")/../e2e/shared/close-dialog.sh"

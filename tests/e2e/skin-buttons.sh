#!/usr/bin/env bash
# The skin's buttons' pictures on entry, press, release and leave, and the hide button; the steps
# are shared with the other program's scenario.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
# shellcheck source=SCRIPTDIR/shared/skin-buttons.sh
source "$(dirname "$0")/shared/skin-buttons.sh"

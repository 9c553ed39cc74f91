#!/usr/bin/env bash
# At 200 % (LogPixels 192): the window 536 x 322 pixels, sharp, its zones and texts at their
# doubled places and heights; the steps are shared with the other program's scenario.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
source "$(dirname "$0")/lib-scale.sh"
E2E_DPI=192
# shellcheck source=SCRIPTDIR/shared/scale.sh
source "$(dirname "$0")/shared/scale.sh"

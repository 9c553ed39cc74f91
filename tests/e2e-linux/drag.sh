#!/usr/bin/env bash
# Dragging the window by its bare skin with any button, and presses that move nothing; the steps
# are shared with the other program's scenario.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"
# shellcheck source=SCRIPTDIR/../e2e/shared/drag.sh
source "$(dirname "$0")/../e2e/shared/drag.sh"

#!/usr/bin/env bash
# The arrows' steps, pictures and pause of the countdown; the steps are shared with the other
# program's scenario.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"
# shellcheck source=SCRIPTDIR/../e2e/shared/arrows.sh
source "$(dirname "$0")/../e2e/shared/arrows.sh"

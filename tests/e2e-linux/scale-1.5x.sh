#!/usr/bin/env bash
# At 150 % (Xft.dpi 144): the window 402 x 242 pixels (each edge rounded, halves up: 161 units
# are 241.5 pixels, so 242), sharp, its pictures averaged down from the 2x artwork, its zones and
# texts at their scaled places and heights; the steps are shared with the other program's
# scenario.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"
source "$(dirname "$0")/lib-scale.sh"
E2E_DPI=144
# shellcheck source=SCRIPTDIR/../e2e/shared/scale.sh
source "$(dirname "$0")/../e2e/shared/scale.sh"

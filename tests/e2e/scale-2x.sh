#!/usr/bin/env bash
# At 200 % (LogPixels 192): the window 536 x 322 pixels, sharp, its zones and texts at their
# doubled places and heights; the steps are shared with the other program's scenario.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
source "$(dirname "$0")/lib-scale.sh"
E2E_DPI=192
# The window's icon at 200 % is the 64-pixel image, which the exe's copy of the icon holds as PNG:
# Windows (here Wine) hands it to the window manager with the committed image's pixels.
while_scaled() {
  assert_eq "$("$E2E_SOURCE_DIR/tests/support/window-icon.py" "$WIN" "$E2E_ARTWORK/mainicon.ico" 64)" 0 \
    "pixels of the window's 64-pixel icon unlike mainicon.ico's"
}
# shellcheck source=SCRIPTDIR/shared/scale.sh
source "$(dirname "$0")/shared/scale.sh"

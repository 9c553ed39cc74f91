#!/usr/bin/env bash
# The about box: its place, its link's look and its closes; the steps are shared with the other
# program's scenario. The click on the link hands its address to xdg-open, once.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

# Xft smooths the text's edges, so a pixel counts as the link's when its red stands 60 above its
# green and blue: the link's maroon and its smoothed edges, but not the grey of the box nor the
# black of the other text.
maroon_rows() { # IMAGE
  convert "$1" -depth 8 txt:- | awk -F'[,:() ]+' -v rows="$(identify -format %h "$1")" '
    /^[0-9]+,[0-9]+:/ && $3 - ($4 > $5 ? $4 : $5) >= 60 {
      n[$2]++; all++; if (!seen || $1 < lo) lo = $1; if ($1 > hi) hi = $1; seen = 1 }
    END { printf "%d %d", all, seen ? hi - lo + 1 : 0; for (y = 0; y < rows; y++) printf " %d", n[y]; print "" }'
}

link_clicked() {
  local start
  start=$(_e2e_now)
  until [[ -s $E2E_OPENED ]]; do
    _e2e_before "$start" 5 || fail "the page was not handed to xdg-open within 5 s"
    sleep 0.1
  done
  assert_eq "$(cat "$E2E_OPENED")" https://quiletta.example.org "what xdg-open got"
}

# shellcheck source=SCRIPTDIR/../e2e/shared/about-box.sh
source "$(dirname "$0")/../e2e/shared/about-box.sh"
assert_eq "$(wc -l <"$E2E_OPENED")" 1 "calls of xdg-open"

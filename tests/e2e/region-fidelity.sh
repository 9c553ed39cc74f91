#!/usr/bin/env bash
# The simulated machine's regions cover the same pixels as Windows' own: the region calls of
# region-cases.txt, made by regionmask.exe under Wine and by the simulation's rasteriser
# (regionmask-sim), give the same masks, pixel for pixel.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

cases=$(dirname "$0")/region-cases.txt
sim=${QUILETTA_REGIONMASK_SIM:?QUILETTA_REGIONMASK_SIM must name the regionmask-sim program}
exe=$E2E_HELPERS/regionmask.exe
[[ -f $exe ]] || fail "$exe is missing: build the win32 preset first"

WINEDEBUG=-all timeout 30 "$(_e2e_loader "$exe")" "$exe" <"$cases" 2>>"$E2E_ART/wine.log" | tr -d '\r' >"$E2E_ART/windows.txt"
"$sim" <"$cases" >"$E2E_ART/sim.txt"
assert_ge "$(grep -c '^case ' "$E2E_ART/windows.txt")" "$(grep -c '^case ' "$cases")" "cases Windows answered"

# Each differing pixel as "case x,y: windows sim".
differences=$(paste "$E2E_ART/windows.txt" "$E2E_ART/sim.txt" | awk -F'\t' '
  /^case / { split($1, c, " "); name = c[2]; left = c[3]; y = c[4]; next }
  {
    for (i = 1; i <= length($1); ++i)
      if (substr($1, i, 1) != substr($2, i, 1))
        printf "%s %d,%d: %s %s\n", name, left + i - 1, y, substr($1, i, 1), substr($2, i, 1)
    ++y
  }')
if [[ -n $differences ]]; then
  echo "$differences" >"$E2E_ART/differences.txt"
  echo "$differences" | awk '{ print $1 }' | sort | uniq -c | sed 's/^/  /' >&2
  echo "$differences" | head -n 20 | sed 's/^/  /' >&2
  fail "$(echo "$differences" | wc -l) pixels differ (all in $E2E_ART/differences.txt)"
fi
cmp -s "$E2E_ART/windows.txt" "$E2E_ART/sim.txt" || fail "the masks' headers or sizes differ"

#!/usr/bin/env bash
# Whether a Windows program or library asks Windows for the address-space protections: its
# DllCharacteristics hold each FLAG given (e.g. DYNAMIC_BASE NX_COMPAT HIGH_ENTROPY_VA).
#   pe-flags.sh OBJDUMP FILE FLAG...
set -euo pipefail

objdump=$1 file=$2
shift 2
[[ -f $file ]] || {
  echo "FAIL: $file is missing: build it first" >&2
  exit 1
}
# objdump -p names the set flags one a line after the DllCharacteristics value.
flags=$("$objdump" -p "$file" | awk '/^DllCharacteristics/ { on = 1; next } on && /^\t/ { print $1; next } { on = 0 }')
missing=0
for flag in "$@"; do
  grep -qx "$flag" <<<"$flags" || {
    echo "FAIL: $file lacks $flag (its DllCharacteristics: ${flags//$'\n'/ })" >&2
    missing=1
  }
done
((missing == 0)) && echo "$file: $*"
exit "$missing"

#!/usr/bin/env bash
# Whether an ELF program carries what Debian's hardening flags give it, as its headers and the
# symbols it imports show: a position-independent executable, its relocations read-only after the
# start (RELRO) and all bound then (BIND_NOW), the stack protector's check and FORTIFY's checked
# functions. Prints one line for each that is missing and ends with 1 then.
#   hardening.sh PROGRAM
set -euo pipefail

program=$1
missing=0
lacks() {
  echo "$program: $*" >&2
  missing=1
}

readelf -hW "$program" | grep -Eq '^ *Type: +DYN' || lacks "not position-independent"
readelf -lW "$program" | grep -q GNU_RELRO || lacks "no GNU_RELRO program header (-z relro)"
readelf -dW "$program" | grep -Eq '\(FLAGS\) +BIND_NOW|\(FLAGS_1\) +Flags:.* NOW' ||
  lacks "not bound at the start (-z now)"
imported=$(readelf --dyn-syms -W "$program" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }')
grep -qx __stack_chk_fail <<<"$imported" || lacks "no __stack_chk_fail imported (-fstack-protector-strong)"
grep -Eqx '__[a-z0-9_]+_chk' <<<"$imported" || lacks "no checked function imported (-D_FORTIFY_SOURCE)"
exit "$missing"

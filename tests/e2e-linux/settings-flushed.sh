#!/usr/bin/env bash
# The close's save flushes the new settings file to the disk before it renames it over the old
# one, so that a crash just after the rename finds the new file whole and not empty. Seen through
# strace, whose -y names the file behind each descriptor.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

command -v strace >/dev/null || fail "no strace (tools/setup installs it)"
trace=$E2E_ART/close.strace
program=$E2E_EXE
E2E_EXE=$(command -v strace)
start_program -f -y -o "$trace" -e trace=fsync,fdatasync,rename,renameat,renameat2 "$program"
E2E_EXE=$program
wait_window Quiletta 20
close_program
assert_eq "$E2E_PROG_RC" 0 "exit code after the close"
assert_setting Time '""'

# The rename onto the settings file, and the temporary file it renamed.
rename=$(grep -nF "\"$E2E_SETTINGS\"" "$trace" | grep -E '^[0-9]+:[0-9]+ +rename(at2?)?\(' | tail -n 1 || true)
[[ -n $rename ]] || fail "no rename onto $E2E_SETTINGS in the trace ($trace)"
temporary=$(grep -oE "\"$E2E_SETTINGS\\.[A-Za-z0-9]{6}\"" <<<"$rename" | head -n 1 | tr -d '"' || true)
[[ -n $temporary ]] || fail "the rename onto the settings file is from no temporary file: $rename"
flushed=$(grep -nE '^[0-9]+ +f(data)?sync\(' "$trace" | grep -F "<$temporary>" | head -n 1 || true)
[[ -n $flushed ]] || fail "$temporary was never flushed (fsync) before its rename"
((${flushed%%:*} < ${rename%%:*})) || fail "$temporary was flushed after its rename: $flushed / $rename"

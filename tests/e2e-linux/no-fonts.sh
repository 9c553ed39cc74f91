#!/usr/bin/env bash
# With fontconfig offering no font at all (a configuration that names no folder), the digits
# still show, in the X server's core font, and one line on the standard error says why.
source "$(dirname "$0")/lib-linux.sh"
e2e_begin "$@"

printf '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n<fontconfig/>\n' \
  >"$E2E_ART/fonts.conf"
FONTCONFIG_FILE=$E2E_ART/fonts.conf start_program
wait_window Quiletta
# "00 01 00" in cream on black, in the digits' area.
assert_window_shows "$WIN" 29 57 117 37 255,251,240 40 8
close_program
assert_eq "$E2E_PROG_RC" 0 "exit code after the close request"
assert_eq "$(grep -c "fontconfig has no font" "$E2E_ART/stderr-$E2E_RUNS.log" || true)" 1 \
  "lines about the missing fonts"

#!/usr/bin/python3
"""Part of tools/bench --linux: the shared libraries a process has loaded.

    libraries.py PID...

Prints for each PID, from /proc/PID/maps, one line:

    PID COUNT BYTES

the number of shared library files mapped (a file whose name has ".so" as a whole part:
libc.so.6, ld-linux-x86-64.so.2; not the program itself, fonts, caches or the locale archive)
and the sum of their sizes on the disk.
"""

import os
import re
import sys

LIBRARY = re.compile(r"\.so(\.|$)")


def library_paths(maps):
    """The library files named in the text of a maps file, each once, in order."""
    seen = []
    for line in maps.splitlines():
        fields = line.split(None, 5)
        if len(fields) < 6:
            continue
        path = fields[5].strip()
        if path.endswith(" (deleted)"):
            path = path[: -len(" (deleted)")]
        if path.startswith("/") and LIBRARY.search(os.path.basename(path)) and path not in seen:
            seen.append(path)
    return seen


def main(argv):
    if len(argv) < 2:
        sys.stderr.write("usage: libraries.py PID...\n")
        return 2
    for pid in argv[1:]:
        with open(f"/proc/{pid}/maps") as maps:
            paths = library_paths(maps.read())
        total = sum(os.stat(path).st_size for path in paths if os.path.exists(path))
        print(pid, len(paths), total)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Compares the SIZE x SIZE image of an X window's _NET_WM_ICON with the 32-bit image of that
size in an icon file, pixel for pixel (ARGB both), and prints how many pixels differ, or "none"
when either has no image of that size.

  window-icon.py WINDOW ICO SIZE

Only the standard library and xprop."""

import struct
import subprocess
import sys


def window_icons(window):
    """The window's icons by size: their ARGB values, row by row."""
    out = subprocess.run(["xprop", "-id", window, "-notype", "32c", "_NET_WM_ICON"],
                         capture_output=True, text=True, check=True).stdout
    if "=" not in out:
        return {}
    values = [int(v) for v in out.split("=", 1)[1].replace("\n", " ").split(",")]
    icons, at = {}, 0
    while at + 2 <= len(values):
        width, height = values[at], values[at + 1]
        icons[(width, height)] = values[at + 2:at + 2 + width * height]
        at += 2 + width * height
    return icons


def file_image(path, size):
    """The file's 32-bit image of SIZE pixels (bottom-up BGRA after its header), row by row."""
    data = open(path, "rb").read()
    for entry in range(struct.unpack_from("<HHH", data)[2]):
        width, _, _, _, _, bits, _, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * entry)
        if (width or 256) == size and bits == 32:
            pixels = offset + 40
            return [struct.unpack_from("<I", data, pixels + ((size - 1 - y) * size + x) * 4)[0]
                    for y in range(size) for x in range(size)]
    return None


def main(argv):
    window, path, size = argv[1], argv[2], int(argv[3])
    shown, wanted = window_icons(window).get((size, size)), file_image(path, size)
    if shown is None or wanted is None:
        print("none")
    else:
        print(sum(1 for a, b in zip(shown, wanted) if a != b))


if __name__ == "__main__":
    main(sys.argv)

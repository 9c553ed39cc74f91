#!/usr/bin/python3
"""Part of tools/bench: prints the bytes that the artwork takes in a program, as sizes.tsv rows.

    artwork.py ART_DIR [WINDOWS_ICON_DIR]

  art-1x BYTES     the skin and the strips at 100 %, deflated as the build embeds them
  art-2x BYTES     the same at 200 %
  icons BYTES      the two icons: as the Windows resources carry them (the copies in
                   WINDOWS_ICON_DIR) or, without it, deflated as the Linux program embeds them
"""

import glob
import os
import subprocess
import sys
import tempfile

DEFLATE = os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..", "cmake",
                       "Deflate.py")


def deflated(path):
    with tempfile.NamedTemporaryFile() as packed:
        subprocess.run([sys.executable, DEFLATE, path, packed.name], check=True,
                       stdout=subprocess.DEVNULL)
        return os.path.getsize(packed.name)


def main(argv):
    art = argv[1]
    pictures = sorted(glob.glob(os.path.join(art, "*.bmp")))
    double = [path for path in pictures if path.endswith("@2x.bmp")]
    single = [path for path in pictures if path not in double]
    icons = [os.path.join(art, name) for name in ("mainicon.ico", "formicon.ico")]
    print("art-1x", sum(deflated(path) for path in single))
    print("art-2x", sum(deflated(path) for path in double))
    if len(argv) > 2:
        print("icons", sum(os.path.getsize(os.path.join(argv[2], os.path.basename(path)))
                           for path in icons))
    else:
        print("icons", sum(deflated(path) for path in icons))


if __name__ == "__main__":
    main(sys.argv)

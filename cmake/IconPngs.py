"""Writes each picture of a Windows icon file as a PNG in an icon theme's layout,
OUTPUT/NxN/apps/NAME.png, and nothing else there. The PNGs carry no time, so the same icon always
gives the same files.

    python3 IconPngs.py input.ico NAME OUTPUT
"""
import os
import shutil
import sys

from PIL import Image


def main(icon_path, name, output):
    shutil.rmtree(output, ignore_errors=True)
    with Image.open(icon_path) as icon:
        for width, height in sorted(icon.ico.sizes()):
            folder = os.path.join(output, f"{width}x{height}", "apps")
            os.makedirs(folder)
            # RGBA: the icon's mask becomes the PNG's transparency.
            picture = icon.ico.getimage((width, height)).convert("RGBA")
            picture.save(os.path.join(folder, f"{name}.png"), optimize=True)


if __name__ == "__main__":
    main(*sys.argv[1:])

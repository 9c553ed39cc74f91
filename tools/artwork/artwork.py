"""Assembles the artwork files and checks the rules the main window relies on."""

import bitmaps
import pictures as P


class ArtworkError(Exception):
    pass


STRIPS = ["onoff", "arrows", "closehide", "about"]
ICONS = {
    "mainicon.ico": ("the application's icon, shown while the countdown is stopped; round button "
                     "dark blue", "mainicon"),
    "formicon.ico": ("the main window's icon, shown while the countdown runs; round button red",
                     "formicon"),
}

README = """\
# Artwork of the main window

Every file here except `Artwork.h` is written by `tools/artwork/make-artwork`; edit the drawing
code there, not these files.

| file | what it holds |
| --- | --- |
| `skin.bmp` | the window, 268 x 161, 24-bit; each button zone already shows its normal image |
| `onoff.bmp`, `onoff-mask.bmp` | on/off button, 4 images of 67 x 66: running, stopped, running and pointed at, stopped and pointed at |
| `arrows.bmp`, `arrows-mask.bmp` | arrow buttons, 6 images of 22 x 8: up, up pointed at, down, down pointed at, down pressed, up pressed |
| `closehide.bmp`, `closehide-mask.bmp` | 6 images of 17 x 12: hide, hide pressed, hide pointed at, close, close pressed, close pointed at |
| `about.bmp`, `about-mask.bmp` | the name, 2 images of 93 x 12: normal, pointed at |
{icon_rows}

Each icon holds first a 32 x 32 image of 16 colours with its AND mask, for systems that take
no more, then 32-bit images with alpha (and the mask) of
{icon_sizes} pixels, each drawn at its size from the same drawing (straight edges on whole
pixels, curves smoothed; below 32 pixels the display shows a lit line in place of the digits),
not scaled from another. All are plain bitmaps: PNG entries would need Windows Vista or later.

Strips lie side by side in one row. In a mask white marks a transparent pixel; the arrow, close/hide
and about images have one each, at the bottom left, which the window never shows.

    tools/artwork/make-artwork            # write them again
    tools/artwork/make-artwork --check    # compare only; exits 1 naming any file that differs
    tools/artwork/preview /tmp/art        # PNG previews, enlarged

The generator needs Debian's python3-cairo, python3-pil and fonts-dejavu-core, and runs under
/usr/bin/python3. Two runs give the same bytes. Before it writes or compares anything it checks
that the skin holds each zone's normal image pixel for pixel and fails if it does not.
"""


def build():
    """Every file of the art folder: an ordered mapping of file name to bytes."""
    skin, strips = P.draw_all()
    files = {"skin.bmp": bitmaps.encode_bmp24(skin)}
    for name in STRIPS:
        w, h, count = P.STRIP_SIZES[name]
        if len(strips[name]) != count:
            raise ArtworkError(f"{name}: {len(strips[name])} images, not {count}")
        files[f"{name}.bmp"] = bitmaps.encode_bmp24(bitmaps.side_by_side(strips[name]))
        files[f"{name}-mask.bmp"] = bitmaps.encode_mask_bmp(w * count, h, P.transparent_pixel(name))
    for file_name, (_, key) in ICONS.items():
        button = P.ICON_BUTTONS[key]
        files[file_name] = bitmaps.encode_ico(
            [bitmaps.icon_image16(*P.icon(button))] +
            [bitmaps.icon_image32(P.icon_rgba(button, size), size) for size in P.ICON_SIZES])
    icon_rows = "\n".join(f"| `{name}` | {what} |" for name, (what, _) in ICONS.items())
    icon_sizes = ", ".join(str(size) for size in P.ICON_SIZES[:-1]) + f" and {P.ICON_SIZES[-1]}"
    files["README.md"] = README.format(icon_rows=icon_rows, icon_sizes=icon_sizes).encode()
    verify(files)
    return files


def verify(files):
    """Reads the encoded files back and raises ArtworkError where they break a rule."""
    width, height, bits, _, skin = bitmaps.decode_bmp(files["skin.bmp"])
    if (width, height, bits) != (P.SKIN_W, P.SKIN_H, 24):
        raise ArtworkError(f"skin.bmp is {width} x {height} x {bits}")

    strips = {}
    for name in STRIPS:
        w, h, count = P.STRIP_SIZES[name]
        sw, sh, sbits, _, pixel = bitmaps.decode_bmp(files[f"{name}.bmp"])
        if (sw, sh, sbits) != (w * count, h, 24):
            raise ArtworkError(f"{name}.bmp is {sw} x {sh} x {sbits}")
        mw, mh, mbits, palette, mask = bitmaps.decode_bmp(files[f"{name}-mask.bmp"])
        if (mw, mh, mbits) != (w * count, h, 1) or palette != [(0, 0, 0), (255, 255, 255)]:
            raise ArtworkError(f"{name}-mask.bmp is not a {w * count} x {h} black/white mask")
        clear = sorted((x, y) for y in range(h) for x in range(w * count) if mask(x, y))
        wanted = [] if name == "onoff" else [(i * w, h - 1) for i in range(count)]
        if clear != wanted:
            raise ArtworkError(f"{name}-mask.bmp: transparent pixels {clear[:8]}, wanted {wanted}")
        strips[name] = (w, pixel)

    for zone, ((left, top, zw, zh), name, index) in P.ZONES.items():
        w, pixel = strips[name]
        h = P.STRIP_SIZES[name][1]
        shown = (w, h) if name == "onoff" else (w - 1, h - 1)
        if (zw, zh) != shown:
            raise ArtworkError(f"zone {zone} is {zw} x {zh}, but {name} shows {shown[0]} x {shown[1]}")
        wrong = [(left + x, top + y) for y in range(zh) for x in range(zw)
                 if skin(left + x, top + y) != pixel(index * w + x, y)]
        if wrong:
            x, y = wrong[0]
            raise ArtworkError(
                f"skin.bmp differs from {name}[{index}] in zone {zone} at {len(wrong)} pixels, "
                f"the first at {x},{y}: skin {skin(x, y)}, image {pixel(index * w + x - left, y - top)}")

    for x0, y0, x1, y1 in P.DIGIT_BOXES:
        lit = [(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1) if skin(x, y) != (0, 0, 0)]
        if lit:
            raise ArtworkError(f"the digits' box {x0},{y0}-{x1},{y1} is not black at {lit[0]}")

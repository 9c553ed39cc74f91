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
| `skin@2x.bmp` | the window at 200 %, 536 x 322 |
| `onoff@2x.bmp`, `onoff-mask@2x.bmp` | the on/off images at 200 %, 134 x 132 each |
| `arrows@2x.bmp`, `arrows-mask@2x.bmp` | the arrow images at 200 %, 44 x 16 each |
| `closehide@2x.bmp`, `closehide-mask@2x.bmp` | the close/hide images at 200 %, 34 x 24 each |
| `about@2x.bmp`, `about-mask@2x.bmp` | the name at 200 %, 186 x 24 each |
{icon_rows}

Each icon holds first a 32 x 32 image of 16 colours with its AND mask, for systems that take
no more, then 32-bit images with alpha (and the mask) of
{icon_sizes} pixels, each drawn at its size from the same drawing (straight edges on whole
pixels, curves smoothed; below 32 pixels the display shows a lit line in place of the digits),
not scaled from another. All are plain bitmaps here; the Windows program carries copies whose images
of 40 pixels and more are PNG (made at build time by `cmake/IconPng.py`), which Windows Vista and
later read.

Strips lie side by side in one row. In a mask white marks a transparent pixel; the arrow, close/hide
and about images have one each, at the bottom left, which the window never shows (2 x 2 pixels
at 200 %). The `@2x` files are the same drawing made at twice the size, not an enlarged picture:
each pixel at 100 % covers the 2 x 2 pixels at twice its place there, so zones, masks and the
window's rounded rim fall on the same places.

    tools/artwork/make-artwork            # write them again
    tools/artwork/make-artwork --check    # compare only; exits 1 naming any file that differs
    tools/artwork/preview /tmp/art        # PNG previews, enlarged

The generator needs Debian's python3-cairo, python3-pil and fonts-dejavu-core, and runs under
/usr/bin/python3. Two runs give the same bytes. Before it writes or compares anything it checks
that the skin holds each zone's normal image pixel for pixel and fails if it does not.
"""


SCALES = {1: "", 2: "@2x"}  # scale: what its file names end in


def build():
    """Every file of the art folder: an ordered mapping of file name to bytes."""
    files = {}
    for scale, suffix in SCALES.items():
        files.update(build_scale(scale, suffix))
    for file_name, (_, key) in ICONS.items():
        button = P.ICON_BUTTONS[key]
        files[file_name] = bitmaps.encode_ico(
            [bitmaps.icon_image16(*P.icon(button))] +
            [bitmaps.icon_image32(P.icon_rgba(button, size), size) for size in P.ICON_SIZES])
    icon_rows = "\n".join(f"| `{name}` | {what} |" for name, (what, _) in ICONS.items())
    icon_sizes = ", ".join(str(size) for size in P.ICON_SIZES[:-1]) + f" and {P.ICON_SIZES[-1]}"
    files["README.md"] = README.format(icon_rows=icon_rows, icon_sizes=icon_sizes).encode()
    return files


def build_scale(scale, suffix):
    """The skin and the strips drawn at a scale, checked: file name to bytes."""
    skin, strips = P.draw_all(scale)
    files = {f"skin{suffix}.bmp": bitmaps.encode_bmp24(skin)}
    for name in STRIPS:
        w, h, count = P.STRIP_SIZES[name]
        if len(strips[name]) != count:
            raise ArtworkError(f"{name}: {len(strips[name])} images, not {count}")
        files[f"{name}{suffix}.bmp"] = bitmaps.encode_bmp24(bitmaps.side_by_side(strips[name]))
        files[f"{name}-mask{suffix}.bmp"] = bitmaps.encode_mask_bmp(
            w * count * scale, h * scale, P.transparent_pixel(name, scale))
    verify(files, scale, suffix)
    return files


def verify(files, scale, suffix):
    """Reads the encoded files of a scale back and raises ArtworkError where they break a rule.

    Sizes, places and the transparent pixels are those at 1x times the scale.
    """
    k = scale
    skin_name = f"skin{suffix}.bmp"
    width, height, bits, _, skin = bitmaps.decode_bmp(files[skin_name])
    if (width, height, bits) != (P.SKIN_W * k, P.SKIN_H * k, 24):
        raise ArtworkError(f"{skin_name} is {width} x {height} x {bits}")

    strips = {}
    for name in STRIPS:
        w, h, count = P.STRIP_SIZES[name]
        sw, sh, sbits, _, pixel = bitmaps.decode_bmp(files[f"{name}{suffix}.bmp"])
        if (sw, sh, sbits) != (w * count * k, h * k, 24):
            raise ArtworkError(f"{name}{suffix}.bmp is {sw} x {sh} x {sbits}")
        mask_name = f"{name}-mask{suffix}.bmp"
        mw, mh, mbits, palette, mask = bitmaps.decode_bmp(files[mask_name])
        if (mw, mh, mbits) != (w * count * k, h * k, 1) or palette != [(0, 0, 0), (255, 255, 255)]:
            raise ArtworkError(f"{mask_name} is not a {w * count * k} x {h * k} black/white mask")
        clear = sorted((x, y) for y in range(h * k) for x in range(w * count * k) if mask(x, y))
        wanted = [] if name == "onoff" else sorted(
            (i * w * k + dx, (h - 1) * k + dy) for i in range(count) for dx in range(k) for dy in range(k))
        if clear != wanted:
            raise ArtworkError(f"{mask_name}: transparent pixels {clear[:8]}, wanted {wanted[:8]}")
        strips[name] = (w * k, pixel)

    for zone, ((left, top, zw, zh), name, index) in P.ZONES.items():
        w, pixel = strips[name]
        h = P.STRIP_SIZES[name][1]
        shown = (w // k, h) if name == "onoff" else (w // k - 1, h - 1)
        if (zw, zh) != shown:
            raise ArtworkError(f"zone {zone} is {zw} x {zh}, but {name} shows {shown[0]} x {shown[1]}")
        left, top, zw, zh = left * k, top * k, zw * k, zh * k
        wrong = [(left + x, top + y) for y in range(zh) for x in range(zw)
                 if skin(left + x, top + y) != pixel(index * w + x, y)]
        if wrong:
            x, y = wrong[0]
            raise ArtworkError(
                f"{skin_name} differs from {name}[{index}] in zone {zone} at {len(wrong)} pixels, "
                f"the first at {x},{y}: skin {skin(x, y)}, image {pixel(index * w + x - left, y - top)}")

    for x0, y0, x1, y1 in P.DIGIT_BOXES:
        lit = [(x, y) for y in range(y0 * k, (y1 + 1) * k) for x in range(x0 * k, (x1 + 1) * k)
               if skin(x, y) != (0, 0, 0)]
        if lit:
            raise ArtworkError(f"the digits' box {x0},{y0}-{x1},{y1} is not black at {lit[0]}")

#!/usr/bin/env python3
"""What the main window must show at a scale, made from the committed artwork alone, for the
end-to-end tests: the pictures drawn from the 1x copy at 96 dots per inch, from the @2x copy at
192, and otherwise averaged once from the @2x copy into each picture's own scaled rectangle, with
the integer rounding of the emulated surface (DpiScale.h) and of its picture scaler
(PictureScaler.cpp), bit for bit.

  scaled-artwork.py window DPI OUT MASK
      OUT: the window as it starts (the skin, the stopped round button's image over its zone),
      ToDevice(268) x ToDevice(161) pixels. MASK, of the same size: white where the screen must
      equal OUT, black on the digits' boxes, outside the rounded shape and in a band of 2 device
      pixels along its arcs, where the outline's rasterising decides.
  scaled-artwork.py zone STRIP INDEX X Y W H DPI OUT
      OUT: image INDEX of STRIP (onoff, arrows, closehide, about) as the zone X Y W H (units)
      shows it at DPI, the zone's device pixels.

Only the standard library: the BMP files are read and the PNG files written here."""

import math
import struct
import sys
import zlib
from pathlib import Path

ART = Path(__file__).resolve().parent.parent.parent / "src" / "mainwindow" / "art"
UNIT_DPI = 96
# The strips: each image's size in units and the colour its transparent pixels take (the round
# button's list has a white background; the others keep what the new bitmap held, black).
STRIPS = {
    "onoff": (67, 66, (255, 255, 255)),
    "arrows": (22, 8, (0, 0, 0)),
    "closehide": (17, 12, (0, 0, 0)),
    "about": (93, 12, (0, 0, 0)),
}
WINDOW = (268, 161)
SKIN_SHOWN = (267, 160)  # the skin's control, one unit narrower and lower than its picture
ONOFF_AT = (189, 83)
CORNER = 44  # the radius of the rounded region's corners, in units
DIGIT_BOXES = [(29, 57, 41, 37), (78, 57, 41, 37), (122, 70, 21, 19)]


def to_device(units, dpi):
    """An edge in units at DPI: round(L x S), halves up (TDpiScale::ToDevice)."""
    return (2 * units * dpi + UNIT_DPI) // (2 * UNIT_DPI)


def read_bmp(name):
    """A 24-bit or 1-bit uncompressed BMP: (width, height, rows of (r, g, b))."""
    data = (ART / name).read_bytes()
    offset = struct.unpack_from("<I", data, 10)[0]
    header, width, raw_height, _, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
    assert data[:2] == b"BM" and compression == 0 and bits in (1, 24), name
    height = abs(raw_height)
    stride = (width * bits + 31) // 32 * 4
    palette = [tuple(data[14 + header + 4 * i + 2 - c] for c in range(3)) for i in range(2)]
    rows = []
    for y in range(height):
        at = offset + stride * (height - 1 - y if raw_height > 0 else y)
        if bits == 24:
            rows.append([(data[at + 3 * x + 2], data[at + 3 * x + 1], data[at + 3 * x]) for x in range(width)])
        else:
            rows.append([palette[data[at + x // 8] >> (7 - x % 8) & 1] for x in range(width)])
    return width, height, rows


def strip_image(strip, index, double):
    """Image INDEX of STRIP (its 1x or its 2x copy), its transparent pixels in the list's
    background (TImageList::GetBitmap)."""
    w, h, background = STRIPS[strip]
    if double:
        w, h = 2 * w, 2 * h
    suffix = "@2x" if double else ""
    _, _, images = read_bmp(f"{strip}{suffix}.bmp")
    _, _, mask = read_bmp(f"{strip}-mask{suffix}.bmp")
    return [[background if mask[y][index * w + x] == (255, 255, 255) else images[y][index * w + x]
             for x in range(w)] for y in range(h)]


def covers(source, target):
    """For each target pixel along one side: the first source pixel under it and how much of each
    source pixel it covers, in 1/target source pixels (Covers() in PictureScaler.cpp)."""
    result = []
    for x in range(target):
        low = x * source
        high = low + source
        first = low // target
        weights = []
        i = first
        while i * target < high:
            weights.append(min(high, (i + 1) * target) - max(low, i * target))
            i += 1
        result.append((first, weights))
    return result


def area_averaged(rows, width, height):
    """ROWS averaged down to WIDTH x HEIGHT: each channel's weighted sum over the whole source
    area, rounded once, halves up (AreaAveraged() in PictureScaler.cpp)."""
    source_h, source_w = len(rows), len(rows[0])
    columns = covers(source_w, width)
    total = source_w * source_h
    # Along each row first, kept as exact sums, so the one rounding at the end is the scaler's.
    across = [[[sum(wt * row[first + i][c] for i, wt in enumerate(weights)) for c in range(3)]
               for first, weights in columns] for row in rows]
    out = []
    for first, weights in covers(source_h, height):
        line = []
        for x in range(width):
            line.append(tuple((2 * sum(wt * across[first + i][x][c] for i, wt in enumerate(weights)) + total)
                              // (2 * total) for c in range(3)))
        out.append(line)
    return out


def picture_at(one, double, left, top, dpi):
    """The device rectangle of a picture whose 1x copy is ONE with its top-left corner at LEFT TOP
    (units), and its pixels there: (x, y, rows)."""
    w, h = len(one[0]), len(one)
    x0, y0 = to_device(left, dpi), to_device(top, dpi)
    dw, dh = to_device(left + w, dpi) - x0, to_device(top + h, dpi) - y0
    if (dw, dh) == (w, h):
        return x0, y0, one
    if (dw, dh) == (2 * w, 2 * h):
        return x0, y0, double
    return x0, y0, area_averaged(double, dw, dh)


def paste(canvas, x0, y0, rows, clip):
    """ROWS onto CANVAS at X0 Y0, inside the device rectangle CLIP (left, top, right, bottom)."""
    for y, row in enumerate(rows):
        if clip[1] <= y0 + y < clip[3]:
            for x, pixel in enumerate(row):
                if clip[0] <= x0 + x < clip[2]:
                    canvas[y0 + y][x0 + x] = pixel


def device_rect(x, y, w, h, dpi):
    return (to_device(x, dpi), to_device(y, dpi), to_device(x + w, dpi), to_device(y + h, dpi))


def write_png(path, rows):
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                           chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def window(dpi, out, mask_out):
    width, height = to_device(WINDOW[0], dpi), to_device(WINDOW[1], dpi)
    canvas = [[(0, 0, 0)] * width for _ in range(height)]
    _, _, skin = read_bmp("skin.bmp")
    _, _, skin2x = read_bmp("skin@2x.bmp")
    shown = device_rect(0, 0, *SKIN_SHOWN, dpi)
    x0, y0, rows = picture_at(skin, skin2x, 0, 0, dpi)
    paste(canvas, x0, y0, rows, shown)
    x0, y0, rows = picture_at(strip_image("onoff", 1, False), strip_image("onoff", 1, True), *ONOFF_AT, dpi)
    paste(canvas, x0, y0, rows, device_rect(*ONOFF_AT, 67, 67, dpi))
    write_png(out, canvas)

    # Inside the shape: the skin's rectangle, its corners cut by circles of the corner's radius,
    # less the band along the arcs; then not on the digits.
    right, bottom = shown[2], shown[3]
    radius = to_device(CORNER, dpi)
    white, black = (255, 255, 255), (0, 0, 0)
    mask = [[black] * width for _ in range(height)]
    for y in range(bottom):
        cy = min(max(y + 0.5, radius), bottom - radius)
        for x in range(right):
            cx = min(max(x + 0.5, radius), right - radius)
            if math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius - 2:
                mask[y][x] = white
    for box in DIGIT_BOXES:
        left, top, box_right, box_bottom = device_rect(*box, dpi)
        for y in range(top, box_bottom):
            mask[y][left:box_right] = [black] * (box_right - left)
    write_png(mask_out, mask)


def zone(strip, index, x, y, w, h, dpi, out):
    one, double = strip_image(strip, index, False), strip_image(strip, index, True)
    clip = device_rect(x, y, w, h, dpi)
    canvas = [[(0, 0, 0)] * (clip[2] - clip[0]) for _ in range(clip[3] - clip[1])]
    x0, y0, rows = picture_at(one, double, x, y, dpi)
    paste(canvas, x0 - clip[0], y0 - clip[1], rows, (0, 0, clip[2] - clip[0], clip[3] - clip[1]))
    write_png(out, canvas)


def main(args):
    if len(args) == 4 and args[0] == "window":
        window(int(args[1]), args[2], args[3])
    elif len(args) == 9 and args[0] == "zone" and args[1] in STRIPS:
        zone(args[1], *map(int, args[2:8]), args[8])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])

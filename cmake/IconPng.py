"""Copies an icon file, each 32-bit image of 40 pixels and more stored as PNG, the way Windows
Vista and later read them, and the smaller ones as they are, since a system needs no PNG decoder
to load those (the tray's and the caption's at 100 % are 16 and 32 pixels). The pixels are the
same; the file is smaller.

    python3 IconPng.py input.ico output.ico
"""
import struct
import sys
import zlib

SMALLEST_PNG = 40


def chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def filtered(row, above):
    """Each row with the filter whose bytes add up least (as signed values), the usual choice."""
    left = bytes(4) + row[:-4]
    upper_left = bytes(4) + above[:-4]
    candidates = [
        (0, row),
        (1, bytes((x - a) & 0xFF for x, a in zip(row, left))),
        (2, bytes((x - b) & 0xFF for x, b in zip(row, above))),
        (3, bytes((x - (a + b) // 2) & 0xFF for x, a, b in zip(row, left, above))),
        (4, bytes((x - paeth(a, b, c)) & 0xFF for x, a, b, c in zip(row, left, above, upper_left))),
    ]
    kind, data = min(candidates, key=lambda c: sum(v if v < 128 else 256 - v for v in c[1]))
    return bytes([kind]) + data


def png(image):
    """A 32-bit icon image (BITMAPINFOHEADER, bottom-up BGRA, then the AND mask) as PNG."""
    _, width, double_height, _, bits = struct.unpack_from("<IiiHH", image)
    height = double_height // 2
    stride = width * 4
    rows = []
    for y in range(height):
        start = 40 + (height - 1 - y) * stride
        bgra = image[start:start + stride]
        rows.append(bytes(v for x in range(0, stride, 4)
                          for v in (bgra[x + 2], bgra[x + 1], bgra[x], bgra[x + 3])))
    above = bytes(stride)
    raw = b""
    for row in rows:
        raw += filtered(row, above)
        above = row
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def convert(data):
    _, kind, count = struct.unpack_from("<HHH", data)
    entries = []
    for index in range(count):
        fields = list(struct.unpack_from("<BBBBHHII", data, 6 + 16 * index))
        size, offset = fields[6], fields[7]
        image = data[offset:offset + size]
        bits = struct.unpack_from("<H", image, 14)[0]
        if bits == 32 and (fields[0] or 256) >= SMALLEST_PNG:
            image = png(image)
        entries.append((fields, image))
    out = struct.pack("<HHH", 0, kind, count)
    offset = 6 + 16 * count
    for fields, image in entries:
        fields[6], fields[7] = len(image), offset
        out += struct.pack("<BBBBHHII", *fields)
        offset += len(image)
    return out + b"".join(image for _, image in entries)


with open(sys.argv[1], "rb") as source:
    converted = convert(source.read())
with open(sys.argv[2], "wb") as target:
    target.write(converted)

"""Pixel buffers and the Windows file formats the main window's artwork ships in.

Everything here is plain Python so the bytes written depend on nothing but the pixels:
no timestamps, no library defaults.
"""

import struct

PIXELS_PER_METRE = 2835  # 72 dpi, what Windows paint programs write


class Picture:
    """An opaque RGB picture, rows top to bottom."""

    def __init__(self, width, height, fill=(0, 0, 0)):
        self.width = width
        self.height = height
        self.data = bytearray(bytes(fill) * (width * height))

    def get(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def set(self, x, y, rgb):
        i = (y * self.width + x) * 3
        self.data[i:i + 3] = bytes(rgb)

    def crop(self, left, top, width, height):
        out = Picture(width, height)
        for y in range(height):
            src = ((top + y) * self.width + left) * 3
            out.data[y * width * 3:(y + 1) * width * 3] = self.data[src:src + width * 3]
        return out

    def paste(self, src, left, top, width=None, height=None):
        """Copies the top-left width x height pixels of src to (left, top)."""
        width = src.width if width is None else width
        height = src.height if height is None else height
        for y in range(height):
            dst = ((top + y) * self.width + left) * 3
            s = y * src.width * 3
            self.data[dst:dst + width * 3] = src.data[s:s + width * 3]

    def __eq__(self, other):
        return (self.width, self.height, self.data) == (other.width, other.height, other.data)


def side_by_side(pictures):
    """One row of equally sized pictures, left to right."""
    w, h = pictures[0].width, pictures[0].height
    strip = Picture(w * len(pictures), h)
    for i, p in enumerate(pictures):
        assert (p.width, p.height) == (w, h)
        strip.paste(p, i * w, 0)
    return strip


def _stride(width, bits):
    return (width * bits + 31) // 32 * 4


def _bmp(width, height, bits, palette, rows):
    """BITMAPFILEHEADER + BITMAPINFOHEADER (BI_RGB) + palette + bottom-up rows."""
    pixels = b"".join(reversed(rows))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels),
                       PIXELS_PER_METRE, PIXELS_PER_METRE, 0, 0)
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    offset = 14 + len(info) + len(pal)
    head = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return head + info + pal + pixels


def encode_bmp24(pic):
    stride = _stride(pic.width, 24)
    rows = []
    for y in range(pic.height):
        row = bytearray()
        for x in range(pic.width):
            r, g, b = pic.get(x, y)
            row += bytes((b, g, r))
        row += bytes(stride - len(row))
        rows.append(bytes(row))
    return _bmp(pic.width, pic.height, 24, [], rows)


def _pack_bits(bits, stride):
    row = bytearray(stride)
    for x, bit in enumerate(bits):
        if bit:
            row[x >> 3] |= 0x80 >> (x & 7)
    return bytes(row)


def encode_mask_bmp(width, height, transparent):
    """1-bit mask, palette black then white; bit 1 (white) marks a transparent pixel.

    transparent: a function (x, y) -> bool.
    """
    stride = _stride(width, 1)
    rows = [_pack_bits([transparent(x, y) for x in range(width)], stride)
            for y in range(height)]
    return _bmp(width, height, 1, [(0, 0, 0), (255, 255, 255)], rows)


def icon_image16(palette, indices, transparent, size=32):
    """An icon's image of size x size in 16 colours: header, palette, colour rows and AND mask.

    palette: 16 RGB triples; indices: size*size palette indices, rows top to bottom;
    transparent: size*size booleans for the AND mask (True lets the desktop show through).
    """
    assert len(palette) == 16 and len(indices) == len(transparent) == size * size
    xor_stride = _stride(size, 4)
    xor_rows = []
    for y in range(size):
        row = bytearray(xor_stride)
        for x in range(size):
            i = y * size + x
            index = 0 if transparent[i] else indices[i]  # black under the mask: XOR leaves the desktop alone
            row[x >> 1] |= index << (0 if x & 1 else 4)
        xor_rows.append(bytes(row))
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return _icon_image(size, 4, pal, xor_rows, transparent)


def icon_image32(rgba, size):
    """An icon's image of size x size in 32 bits: BGRA rows with straight (not premultiplied)
    alpha, and the AND mask that systems without alpha take, set where a pixel is less than half
    opaque."""
    assert len(rgba) == size * size
    rows = [b"".join(struct.pack("<BBBB", b, g, r, a) for r, g, b, a in rgba[y * size:(y + 1) * size])
            for y in range(size)]
    return _icon_image(size, 32, b"", rows, [a < 128 for *_, a in rgba])


def _icon_image(size, bits, palette, colour_rows, transparent):
    and_stride = _stride(size, 1)
    and_rows = [_pack_bits(transparent[y * size:(y + 1) * size], and_stride) for y in range(size)]
    xor = b"".join(reversed(colour_rows))
    mask = b"".join(reversed(and_rows))
    # The height counts the colour rows and the mask's.
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return size, bits, info + palette + xor + mask


def encode_ico(images):
    """A .ico file of the given images, (size, bits, bytes) each, in their order."""
    icondir = struct.pack("<HHH", 0, 1, len(images))
    entries, at = [], 6 + 16 * len(images)
    for size, bits, image in images:
        colours = 1 << bits if bits < 8 else 0
        entries.append(struct.pack("<BBBBHHII", size, size, colours, 0, 1, bits, len(image), at))
        at += len(image)
    return icondir + b"".join(entries) + b"".join(image for *_, image in images)


def decode_bmp(data):
    """Reads back what the encoders above write: (width, height, bits, palette, pixel(x, y)).

    pixel(x, y) gives an RGB triple for 24-bit files and the palette index for 1-bit ones.
    """
    magic, size, _, _, offset = struct.unpack_from("<2sIHHI", data, 0)
    hsize, width, height, planes, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
    if magic != b"BM" or size != len(data) or hsize != 40 or planes != 1 or compression != 0:
        raise ValueError("not a plain BI_RGB bitmap")
    if height <= 0:
        raise ValueError("not a bottom-up bitmap")
    colours = (offset - 54) // 4
    palette = [struct.unpack_from("<BBB", data, 54 + 4 * i)[::-1] for i in range(colours)]
    stride = _stride(width, bits)

    def row_at(y):
        return offset + (height - 1 - y) * stride

    if bits == 24:
        def pixel(x, y):
            i = row_at(y) + 3 * x
            return (data[i + 2], data[i + 1], data[i])
    elif bits == 1:
        def pixel(x, y):
            return (data[row_at(y) + (x >> 3)] >> (7 - (x & 7))) & 1
    else:
        raise ValueError(f"{bits} bits per pixel")
    return width, height, bits, palette, pixel

"""Compresses a file into raw deflate data (no zlib or gzip wrapper), as tightly as zlib can, and
prints the stride it took: 0, or for a Windows BMP image whose rows compress better so, the
length of a row, each byte from there on being stored as its difference from the byte one row
before it.

    python3 Deflate.py input output
"""
import struct
import sys
import zlib


def deflate(data):
    packer = zlib.compressobj(9, zlib.DEFLATED, -15, 9)
    return packer.compress(data) + packer.flush()


def row_length(data):
    if len(data) < 30 or data[:2] != b"BM":
        return 0
    width, = struct.unpack_from("<i", data, 18)
    bits, = struct.unpack_from("<H", data, 28)
    return (abs(width) * bits + 31) // 32 * 4


def differences(data, stride):
    return data[:stride] + bytes((data[i] - data[i - stride]) & 0xFF for i in range(stride, len(data)))


with open(sys.argv[1], "rb") as source:
    data = source.read()
best = (deflate(data), 0)
stride = row_length(data)
if 0 < stride < len(data):
    best = min(best, (deflate(differences(data, stride)), stride), key=lambda packed: len(packed[0]))
with open(sys.argv[2], "wb") as target:
    target.write(best[0])
print(best[1])

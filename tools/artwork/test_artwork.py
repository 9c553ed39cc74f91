#!/usr/bin/python3
"""Tests of the artwork generator and of the artwork committed in src/mainwindow/art/.

    /usr/bin/python3 -B -m unittest discover -s tools/artwork

The committed files are read with PIL and struct, not with the generator's own reader, and
the zones below are written out again here rather than taken from the generator.
"""

import io
import itertools
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.realpath(__file__))
sys.path.insert(0, HERE)

from PIL import Image, ImageChops, ImageStat  # noqa: E402

import artwork  # noqa: E402
import bitmaps  # noqa: E402

TOOL = os.path.join(HERE, "make-artwork")
ART = os.path.normpath(os.path.join(HERE, "..", "..", "src", "mainwindow", "art"))

# name: (image width, height, count, transparent bottom-left pixel in each image)
STRIPS = {
    "onoff": (67, 66, 4, False),
    "arrows": (22, 8, 6, True),
    "closehide": (17, 12, 6, True),
    "about": (93, 12, 2, True),
}
# zone: (left, top, width, height, strip, normal image)
ZONES = {
    "about": (53, 7, 92, 11, "about", 0),
    "close": (222, 23, 16, 11, "closehide", 3),
    "hide": (222, 37, 16, 11, "closehide", 0),
    "minutes up": (148, 119, 21, 7, "arrows", 0),
    "minutes down": (148, 128, 21, 7, "arrows", 2),
    "hours up": (70, 119, 21, 7, "arrows", 0),
    "hours down": (70, 128, 21, 7, "arrows", 2),
    "on/off": (189, 83, 67, 66, "onoff", 1),
}
SCALES = {1: "", 2: "@2x"}  # scale: what its file names end in


def run(*args):
    return subprocess.run([TOOL, *args], capture_output=True, text=True, cwd="/")


def committed(name):
    with open(os.path.join(ART, name), "rb") as f:
        return f.read()


def info_header(data, at=14):
    return struct.unpack_from("<IiiHHIIiiII", data, at)


class GeneratorTest(unittest.TestCase):
    def test_committed_files_are_what_it_writes(self):
        result = run("--check")
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_two_runs_write_the_same_bytes(self):
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            for d in (a, b):
                self.assertEqual(run("--dir", d).returncode, 0)
            for name in sorted(os.listdir(a)):
                with open(os.path.join(a, name), "rb") as fa, open(os.path.join(b, name), "rb") as fb:
                    self.assertEqual(fa.read(), fb.read(), name)

    def test_check_names_each_stale_file_and_writes_nothing(self):
        with tempfile.TemporaryDirectory() as d:
            self.assertEqual(run("--dir", d).returncode, 0)
            with open(os.path.join(d, "skin.bmp"), "r+b") as f:
                f.seek(-1, os.SEEK_END)
                f.write(b"\x01")
            os.remove(os.path.join(d, "arrows-mask.bmp"))
            before = sorted(os.listdir(d))

            result = run("--check", "--dir", d)

            self.assertEqual(result.returncode, 1)
            self.assertIn("skin.bmp: differs", result.stderr)
            self.assertIn("arrows-mask.bmp: missing", result.stderr)
            self.assertNotIn("onoff.bmp", result.stderr)
            self.assertEqual(sorted(os.listdir(d)), before)

    def test_verify_rejects_broken_artwork(self):
        good = artwork.build()
        skin = Image.open(io.BytesIO(good["skin.bmp"])).convert("RGB")

        def skin_with(x, y, rgb):
            pic = bitmaps.Picture(skin.width, skin.height)
            pic.data[:] = skin.tobytes()
            pic.set(x, y, rgb)
            return bitmaps.encode_bmp24(pic)

        cases = [
            ("a pixel of the hide zone", "skin.bmp", skin_with(237, 47, (1, 2, 3)), "zone hide"),
            ("a corner pixel of the on/off zone", "skin.bmp", skin_with(189, 83, (1, 2, 3)), "zone on/off"),
            ("a pixel of the hours digits", "skin.bmp", skin_with(50, 80, (1, 1, 1)), "digits"),
            ("a second clear pixel in an arrow",
             "arrows-mask.bmp", bitmaps.encode_mask_bmp(132, 8, lambda x, y: y == 7 and x % 22 < 2),
             "arrows-mask.bmp"),
            ("an on/off mask with a clear pixel",
             "onoff-mask.bmp", bitmaps.encode_mask_bmp(268, 66, lambda x, y: (x, y) == (0, 0)),
             "onoff-mask.bmp"),
        ]
        skin2 = Image.open(io.BytesIO(good["skin@2x.bmp"])).convert("RGB")
        pic2 = bitmaps.Picture(skin2.width, skin2.height)
        pic2.data[:] = skin2.tobytes()
        pic2.set(2 * 237 + 1, 2 * 47 + 1, (1, 2, 3))  # the last 2x pixel of the hide zone
        cases += [
            ("a 2x pixel of the hide zone", "skin@2x.bmp", bitmaps.encode_bmp24(pic2), "zone hide"),
            ("a 2x arrow mask clearing 1 x 1 pixels, as at 1x",
             "arrows-mask@2x.bmp", bitmaps.encode_mask_bmp(264, 16, lambda x, y: y == 15 and x % 44 == 0),
             "arrows-mask@2x.bmp"),
        ]
        for what, name, data, message in cases:
            with self.subTest(what):
                files = dict(good, **{name: data})
                scale = 2 if "@2x" in name else 1
                with self.assertRaisesRegex(artwork.ArtworkError, message):
                    artwork.verify(files, scale, SCALES[scale])


class CommittedArtworkTest(unittest.TestCase):
    def test_bitmap_headers(self):
        sizes = {}
        for k, suffix in SCALES.items():
            sizes[f"skin{suffix}"] = (268 * k, 161 * k, 24)
            for name, (w, h, count, _) in STRIPS.items():
                sizes[f"{name}{suffix}"] = (w * count * k, h * k, 24)
                sizes[f"{name}-mask{suffix}"] = (w * count * k, h * k, 1)
        for name, (w, h, bits) in sizes.items():
            with self.subTest(name):
                data = committed(f"{name}.bmp")
                magic, size, _, _, offset = struct.unpack_from("<2sIHHI", data)
                hsize, bw, bh, planes, bbits, comp, image, xppm, yppm, used, important = info_header(data)
                stride = (w * bits + 31) // 32 * 4
                self.assertEqual((magic, size, hsize, planes, comp), (b"BM", len(data), 40, 1, 0))
                self.assertEqual((bw, bh, bbits), (w, h, bits))  # positive height: bottom-up
                self.assertEqual((xppm, yppm, used, important), (2835, 2835, 0, 0))
                self.assertEqual(offset, 54 if bits == 24 else 62)
                self.assertEqual(len(data) - offset, stride * h)
                self.assertIn(image, (0, stride * h))
                if bits == 1:
                    self.assertEqual(data[54:62], b"\0\0\0\0\xff\xff\xff\0")

    def test_masks_clear_only_the_bottom_left_pixels(self):
        for (name, (w, h, count, clear)), (k, suffix) in itertools.product(STRIPS.items(), SCALES.items()):
            with self.subTest(name, scale=k):
                mask = Image.open(os.path.join(ART, f"{name}-mask{suffix}.bmp")).convert("L")
                found = sorted((x, y) for y in range(h * k) for x in range(w * count * k)
                               if mask.getpixel((x, y)) == 255)
                # the 1x pixel's 2 x 2 block at 2x
                wanted = sorted((i * w * k + dx, (h - 1) * k + dy)
                                for i in range(count) for dx in range(k) for dy in range(k))
                self.assertEqual(found, wanted if clear else [])

    def test_skin_holds_each_zones_normal_image(self):
        for k, suffix in SCALES.items():
            skin = Image.open(os.path.join(ART, f"skin{suffix}.bmp")).convert("RGB")
            strips = {n: Image.open(os.path.join(ART, f"{n}{suffix}.bmp")).convert("RGB") for n in STRIPS}
            for zone, (left, top, w, h, strip, index) in ZONES.items():
                with self.subTest(zone, scale=k):
                    iw = STRIPS[strip][0] * k
                    image = strips[strip].crop((index * iw, 0, index * iw + w * k, h * k))
                    shown = skin.crop((left * k, top * k, (left + w) * k, (top + h) * k))
                    self.assertEqual(list(shown.getdata()), list(image.getdata()))

    def test_2x_is_the_same_drawing(self):
        # Averaged down to 1x, each 2x picture is close to the 1x one everywhere but in the
        # letters, which the font draws apart at each size; a shifted or stretched drawing is far off.
        for name in ["skin", *STRIPS]:
            with self.subTest(name):
                one = Image.open(os.path.join(ART, f"{name}.bmp")).convert("RGB")
                two = Image.open(os.path.join(ART, f"{name}@2x.bmp")).convert("RGB")
                diff = ImageChops.difference(one, two.reduce(2)).convert("L")
                self.assertLess(ImageStat.Stat(diff).mean[0], 12)
        # The rim: where the 1x skin shows the cut-away background, its 2x block shows it too,
        # and the other way round, but for the faint edge of a rim pixel one of them rounded away.
        one = Image.open(os.path.join(ART, "skin.bmp")).convert("RGB")
        two = Image.open(os.path.join(ART, "skin@2x.bmp")).convert("RGB")
        outside = one.getpixel((0, 0))

        def near_outside(rgb):
            return max(abs(p - q) for p, q in zip(rgb, outside)) <= 8

        for x, y in itertools.product(range(268), range(161)):
            block = [two.getpixel((2 * x + dx, 2 * y + dy)) for dx in (0, 1) for dy in (0, 1)]
            if one.getpixel((x, y)) == outside:
                self.assertTrue(all(map(near_outside, block)), (x, y))
            if block == [outside] * 4:
                self.assertTrue(near_outside(one.getpixel((x, y))), (x, y))

    def test_skin_layout(self):
        skin = Image.open(os.path.join(ART, "skin.bmp")).convert("RGB")
        for box in [(29, 57, 70, 94), (78, 57, 119, 94), (122, 70, 143, 89)]:
            with self.subTest(digits=box):
                self.assertEqual(set(skin.crop(box).getdata()), {(0, 0, 0)})
        outside = set(skin.crop((267, 0, 268, 161)).getdata()) | set(skin.crop((0, 160, 268, 161)).getdata())
        outside |= {skin.getpixel(p) for p in [(0, 0), (266, 0), (0, 159), (266, 159), (5, 5)]}
        self.assertEqual(len(outside), 1, "the cut-away background is one colour")
        self.assertLess(sum(outside.pop()), 60, "and a dark one")
        r, g, b = skin.getpixel((5, 80))  # the panel at the left edge
        self.assertGreater(b, max(r, g) + 60)

    def test_icons(self):
        # The 16-colour image, kept as the program has always had it (its CRC), then each size.
        sizes = [16, 20, 24, 32, 40, 48, 64]
        for name, button_red, crc in (("mainicon.ico", False, 0x561D3ADE),
                                      ("formicon.ico", True, 0xB26894D5)):
            with self.subTest(name):
                data = committed(name)
                self.assertEqual(struct.unpack_from("<HHH", data), (0, 1, 1 + len(sizes)))
                entries = [struct.unpack_from("<BBBBHHII", data, 6 + 16 * i) for i in range(1 + len(sizes))]
                self.assertEqual([(w, h, colours, bits) for w, h, colours, _, _, bits, _, _ in entries],
                                 [(32, 32, 16, 4)] + [(s, s, 0, 32) for s in sizes])
                at = 6 + 16 * len(entries)
                for w, _, _, _, planes, bits, size, offset in entries:
                    self.assertEqual((planes, offset), (1, at))  # one after the other, no gaps
                    hsize, bw, bh, _, bbits, comp, *_ = info_header(data, offset)
                    self.assertEqual((hsize, bw, bh, bbits, comp), (40, w, 2 * w, bits, 0))
                    palette = 16 * 4 if bits == 4 else 0
                    self.assertEqual(size, 40 + palette + w * (w * bits // 8) + w * ((w + 31) // 32 * 4))
                    at += size
                self.assertEqual(at, len(data))
                old = data[entries[0][7]:entries[0][7] + entries[0][6]]
                self.assertEqual(zlib.crc32(old), crc)

                ico = Image.open(io.BytesIO(data))
                for size in sizes:
                    ico.size = (size, size)
                    img = ico.copy().convert("RGBA")
                    self.assertEqual(img.size, (size, size))
                    self.assertEqual(img.getpixel((0, 0))[3], 0, "corner outside the box is transparent")
                    self.assertEqual(img.getpixel((size // 2, size // 2))[3], 255)
                    self.assertGreater(len({p[3] for p in img.getdata()}), 2, "smoothed curves")
                    r, g, b, _ = img.getpixel((size * 25 // 32, size * 21 // 32))  # the round button
                    self.assertEqual(r > b, button_red)

if __name__ == "__main__":
    unittest.main()

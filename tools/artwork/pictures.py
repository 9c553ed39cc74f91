"""Draws the main window's skin, its button strips and its two icons.

The skin is drawn first without the buttons ("the bare panel"). Every button image then
starts from the bare panel cut out at the place the image is shown, so its background is
the panel itself, and the skin gets the normal image of each zone pasted over it. Drawing
a button's normal image on the window therefore restores the skin pixel for pixel.
"""

import math

import cairo
from PIL import Image, ImageFilter

from bitmaps import Picture

SKIN_W, SKIN_H = 268, 161
# The window shows (0, 0)-(267, 160) with every corner rounded to this radius.
SHAPE_W, SHAPE_H, SHAPE_R = 267, 160, 44

SANS = "DejaVu Sans"

# Strips: image size and count.
ONOFF = (67, 66, 4)
ARROWS = (22, 8, 6)
CLOSEHIDE = (17, 12, 6)
ABOUT = (93, 12, 2)

# Zones on the window: (left, top, width, height) of the shown part and the strip image the
# skin holds there.
ZONES = {
    "about": ((53, 7, 92, 11), "about", 0),
    "close": ((222, 23, 16, 11), "closehide", 3),
    "hide": ((222, 37, 16, 11), "closehide", 0),
    "minutes up": ((148, 119, 21, 7), "arrows", 0),
    "minutes down": ((148, 128, 21, 7), "arrows", 2),
    "hours up": ((70, 119, 21, 7), "arrows", 0),
    "hours down": ((70, 128, 21, 7), "arrows", 2),
    "on/off": ((189, 83, 67, 66), "onoff", 1),
}

# Boxes the program draws its digits into (left, top, right, bottom, inclusive); they stay black.
DIGIT_BOXES = [(29, 57, 69, 93), (78, 57, 118, 93), (122, 70, 142, 88)]

OUTSIDE = (5, 8, 18)  # cut away by the window's shape; dark so the rim blends into it
CYAN_GLYPH = (57, 197, 255)
CYAN_HOVER = (150, 228, 255)  # the glyph brightens with its button
CYAN_NAME = (16, 222, 255)


# ---------------------------------------------------------------- small drawing helpers

def rgb(c, a=None):
    return tuple(v / 255 for v in c) + (() if a is None else (a,))


def mix(c1, c2, t):
    return tuple(round(a + (b - a) * t) for a, b in zip(c1, c2))


def new_surface(w, h, scale=1):
    """A w x h surface in units, of scale device pixels per unit: the same drawing at any scale."""
    scale = int(scale)
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w * scale, h * scale)
    s.set_device_scale(scale, scale)
    return s, cairo.Context(s)


def font(cr, size, bold=False):
    cr.select_font_face(SANS, cairo.FONT_SLANT_NORMAL,
                        cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    cr.set_font_size(size)
    fo = cairo.FontOptions()
    fo.set_antialias(cairo.ANTIALIAS_GRAY)
    fo.set_hint_style(cairo.HINT_STYLE_SLIGHT)
    fo.set_hint_metrics(cairo.HINT_METRICS_ON)
    fo.set_subpixel_order(cairo.SUBPIXEL_ORDER_DEFAULT)
    cr.set_font_options(fo)


def rounded_rect(cr, x0, y0, x1, y1, r):
    r = min(r, (x1 - x0) / 2, (y1 - y0) / 2)
    cr.new_sub_path()
    cr.arc(x1 - r, y0 + r, r, -math.pi / 2, 0)
    cr.arc(x1 - r, y1 - r, r, 0, math.pi / 2)
    cr.arc(x0 + r, y1 - r, r, math.pi / 2, math.pi)
    cr.arc(x0 + r, y0 + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()


def vgradient(y0, y1, stops):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for t, c, *a in stops:
        g.add_color_stop_rgba(t, *rgb(c), a[0] if a else 1.0)
    return g


def text_width(cr, s, tracking=0):
    return sum(cr.text_extents(ch).x_advance for ch in s) + tracking * (len(s) - 1)


def show(cr, s, x, y, tracking=0):
    """Shows s with its first glyph's origin at (x, y), glyph origins on whole pixels."""
    if not tracking:
        cr.move_to(round(x), round(y))
        cr.show_text(s)
        return
    for ch in s:
        cr.move_to(round(x), round(y))
        cr.show_text(ch)
        x += cr.text_extents(ch).x_advance + tracking


def blurred(surface, radius):
    """A copy of an ARGB surface blurred by a gaussian of the given radius in units."""
    w, h = surface.get_width(), surface.get_height()
    scale = surface.get_device_scale()[0]
    surface.flush()
    img = Image.frombuffer("RGBA", (w, h), bytes(surface.get_data()), "raw", "BGRA",
                           surface.get_stride(), 1)
    img = img.filter(ImageFilter.GaussianBlur(radius * scale))
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    out.set_device_scale(scale, scale)
    out.flush()
    out.get_data()[:] = img.tobytes("raw", "BGRA")
    out.mark_dirty()
    return out


def to_picture(surface):
    """The RGB pixels of a surface that has been painted opaque everywhere."""
    w, h = surface.get_width(), surface.get_height()
    surface.flush()
    data, stride = surface.get_data(), surface.get_stride()
    pic = Picture(w, h)
    for y in range(h):
        row = data[y * stride:y * stride + 4 * w]
        for x in range(w):
            b, g, r, a = row[4 * x:4 * x + 4]
            if a != 255:
                raise AssertionError(f"pixel {x},{y} left transparent")
            pic.set(x, y, (r, g, b))
    return pic


def cut_out(surface, x, y, w, h):
    """A new w x h surface holding surface's pixels from (x, y), in units, at surface's scale."""
    s, cr = new_surface(w, h, surface.get_device_scale()[0])
    cr.set_source_surface(surface, -x, -y)
    cr.get_source().set_filter(cairo.FILTER_NEAREST)
    cr.set_operator(cairo.OPERATOR_SOURCE)
    cr.paint()
    cr.set_operator(cairo.OPERATOR_OVER)
    return s, cr


# ---------------------------------------------------------------- the bare panel

PANEL_TOP = (78, 140, 232)
PANEL_MID = (34, 92, 204)
PANEL_LOW = (20, 64, 170)
PANEL_BOTTOM = (14, 44, 132)


def window_shape(cr, inset=0.0):
    rounded_rect(cr, inset, inset, SHAPE_W - inset, SHAPE_H - inset, SHAPE_R - inset)


def draw_panel(cr):
    cr.set_source_rgb(*rgb(OUTSIDE))
    cr.paint()

    # Outer edge, then a bevel ring lit from above, then the body.
    window_shape(cr)
    cr.set_source_rgb(*rgb((6, 18, 58)))
    cr.fill()
    window_shape(cr, 1)
    cr.set_source(vgradient(1, SHAPE_H - 1, [(0, (190, 222, 255)), (0.35, (92, 150, 236)),
                                             (0.7, (22, 62, 160)), (1, (8, 28, 92))]))
    cr.fill()
    window_shape(cr, 3)
    cr.set_source(vgradient(3, SHAPE_H - 3, [(0, PANEL_TOP), (0.3, PANEL_MID),
                                             (0.7, PANEL_LOW), (1, PANEL_BOTTOM)]))
    cr.fill_preserve()
    cr.save()
    cr.clip()

    # Gloss over the upper part: a bright sheet with a gently curved lower edge.
    cr.new_path()
    cr.move_to(0, 0)
    cr.line_to(SHAPE_W, 0)
    cr.line_to(SHAPE_W, 58)
    cr.curve_to(SHAPE_W * 0.75, 44, SHAPE_W * 0.3, 42, 0, 50)
    cr.close_path()
    cr.set_source(vgradient(3, 58, [(0, (255, 255, 255), 0.45), (0.45, (255, 255, 255), 0.2),
                                    (1, (255, 255, 255), 0.1)]))
    cr.fill()
    # Light thrown back up from below.
    cr.rectangle(0, SHAPE_H - 30, SHAPE_W, 30)
    cr.set_source(vgradient(SHAPE_H - 30, SHAPE_H - 3, [(0, (120, 190, 255), 0.0),
                                                        (1, (120, 190, 255), 0.35)]))
    cr.fill()
    cr.restore()


def draw_display(cr):
    # Darker bezel sunk into the panel: light lip below, shadow above.
    rounded_rect(cr, 18, 28, 181, 100, 11)
    cr.set_source_rgba(*rgb((170, 210, 255), 0.45))
    cr.fill()
    rounded_rect(cr, 17, 26, 180, 98, 11)
    cr.set_source_rgba(*rgb((2, 10, 40), 0.55))
    cr.fill()
    rounded_rect(cr, 18, 27, 180, 98, 10)
    cr.set_source(vgradient(27, 98, [(0, (6, 24, 78)), (1, (14, 46, 128))]))
    cr.fill()
    # The glass.
    rounded_rect(cr, 22, 31, 176, 94, 7)
    cr.set_source_rgb(0, 0, 0)
    cr.fill()
    rounded_rect(cr, 21.5, 30.5, 176.5, 94.5, 7.5)
    cr.set_source(vgradient(30, 95, [(0, (0, 6, 30)), (1, (40, 80, 150))]))
    cr.set_line_width(1)
    cr.stroke()
    # A faint reflection across the top of the glass, well above the digits.
    cr.save()
    rounded_rect(cr, 22, 31, 176, 94, 7)
    cr.clip()
    cr.move_to(22, 31)
    cr.line_to(176, 31)
    cr.line_to(176, 38)
    cr.curve_to(130, 46, 70, 52, 22, 53)
    cr.close_path()
    cr.set_source(vgradient(31, 53, [(0, (120, 160, 255), 0.16), (1, (120, 160, 255), 0.02)]))
    cr.fill()
    cr.restore()

    font(cr, 10)
    cr.set_source_rgb(*rgb((192, 196, 204)))
    show(cr, "Time to shut down", 30, 48)

    for y in (67.5, 83.5):
        cr.arc(73.5, y, 2.3, 0, 2 * math.pi)
        cr.set_source_rgb(1, 1, 1)
        cr.fill()

    font(cr, 12, bold=True)
    cr.set_source_rgb(1, 1, 1)
    show(cr, "sec", 145, 85)


PILL_W, PILL_TOP, PILL_BOTTOM = 77, 116, 137


def draw_pill(cr, left, label):
    x0, x1, y0, y1 = left, left + PILL_W, PILL_TOP, PILL_BOTTOM
    r = (y1 - y0) / 2
    # Sunk into the panel: a soft shadow inside at the top, a light lip outside at the bottom.
    rounded_rect(cr, x0, y0 + 1, x1, y1 + 1, r)
    cr.set_source_rgba(*rgb((170, 210, 255), 0.45))
    cr.fill()
    rounded_rect(cr, x0, y0, x1, y1, r)
    cr.set_source_rgb(*rgb((3, 12, 46)))
    cr.fill()
    rounded_rect(cr, x0 + 1, y0 + 1, x1 - 1, y1 - 1, r - 1)
    cr.set_source(vgradient(y0 + 1, y1 - 1, [(0, (4, 14, 52)), (0.3, (10, 28, 86)),
                                             (1, (16, 40, 110))]))
    cr.fill()
    font(cr, 9, bold=True)
    cr.set_source_rgba(0, 0, 0, 0.7)
    show(cr, label, x0 + 8, 131)
    cr.set_source_rgb(*rgb((196, 222, 255)))
    show(cr, label, x0 + 8, 130)


def draw_onoff_well(cr):
    cx, cy = 222.5, 116
    cr.arc(cx, cy + 1, 34, 0, 2 * math.pi)
    cr.set_source_rgba(*rgb((170, 210, 255), 0.4))
    cr.fill()
    cr.arc(cx, cy, 34, 0, 2 * math.pi)
    cr.set_source(vgradient(cy - 34, cy + 34, [(0, (2, 8, 34)), (1, (10, 30, 90))]))
    cr.fill()


def draw_button_plate(cr):
    # The close and hide buttons sit in one shallow recess.
    rounded_rect(cr, 220, 22, 240, 50, 3)
    cr.set_source_rgba(*rgb((170, 210, 255), 0.45))
    cr.fill()
    rounded_rect(cr, 220, 21, 240, 49, 3)
    cr.set_source(vgradient(21, 49, [(0, (2, 10, 40)), (1, (10, 30, 96))]))
    cr.fill()


def draw_name_plate(cr):
    # The name sits in a slot of dark glass, like the controls below.
    x0, y0, x1, y1 = 47, 4, 152, 21
    r = (y1 - y0) / 2
    rounded_rect(cr, x0, y0 + 1, x1, y1 + 1, r)
    cr.set_source_rgba(*rgb((200, 228, 255), 0.5))
    cr.fill()
    rounded_rect(cr, x0, y0, x1, y1, r)
    cr.set_source_rgb(*rgb((3, 12, 46)))
    cr.fill()
    rounded_rect(cr, x0 + 1, y0 + 1, x1 - 1, y1 - 1, r - 1)
    cr.set_source(vgradient(y0 + 1, y1 - 1, [(0, (2, 10, 42)), (0.4, (6, 22, 74)),
                                             (1, (12, 38, 104))]))
    cr.fill()


HOURS_PILL, MINUTES_PILL = 19, 97


def bare_panel(scale):
    s, cr = new_surface(SKIN_W, SKIN_H, scale)
    draw_panel(cr)
    draw_display(cr)
    draw_name_plate(cr)
    draw_pill(cr, HOURS_PILL, "Hours")
    draw_pill(cr, MINUTES_PILL, "Minutes")
    draw_onoff_well(cr)
    draw_button_plate(cr)
    return s


# ---------------------------------------------------------------- the button images

def zone_of(name):
    return ZONES[name][0]


def onoff_image(panel, colour, light, dark, dim, on_lit):
    w, h, _ = ONOFF
    x, y = zone_of("on/off")[:2]
    s, cr = cut_out(panel, x, y, w, h)
    cx, cy, R = w / 2, h / 2, 31.5

    # Shadow into the well, dark rim, domed body.
    cr.arc(cx, cy + 1, R + 0.5, 0, 2 * math.pi)
    cr.set_source_rgba(0, 0, 0.05, 0.55)
    cr.fill()
    cr.arc(cx, cy, R, 0, 2 * math.pi)
    cr.set_source_rgb(*rgb(mix(colour, (0, 0, 0), 0.55)))
    cr.fill()
    body = cairo.RadialGradient(cx - 6, cy - 12, 2, cx, cy, R)
    body.add_color_stop_rgb(0, *rgb(light))
    body.add_color_stop_rgb(0.55, *rgb(colour))
    body.add_color_stop_rgb(1, *rgb(dark))
    cr.arc(cx, cy, R - 1, 0, 2 * math.pi)
    cr.set_source(body)
    cr.fill()

    # Thin light ring just inside the rim, brightest at the top.
    cr.arc(cx, cy, R - 3, 0, 2 * math.pi)
    cr.set_line_width(1.2)
    cr.set_source(vgradient(cy - R, cy + R, [(0, (255, 255, 255), 0.85), (0.5, (255, 255, 255), 0.35),
                                             (1, (255, 255, 255), 0.6)]))
    cr.stroke()

    # Lettering.
    font(cr, 14, bold=True)
    lit = (255, 255, 255)
    for word, baseline, is_lit in (("ON", 31, on_lit), ("OFF", 47, not on_lit)):
        tw = cr.text_extents(word).x_advance
        tx = round(cx - tw / 2)
        cr.set_source_rgba(0, 0, 0, 0.45 if is_lit else 0.25)
        show(cr, word, tx, baseline + 1)
        cr.set_source_rgb(*rgb(lit if is_lit else dim))
        show(cr, word, tx, baseline)

    # Gloss on the upper half of the dome.
    cr.save()
    cr.translate(cx, cy - 14)
    cr.scale(22, 14)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    cr.set_source(vgradient(cy - 28, cy, [(0, (255, 255, 255), 0.6), (1, (255, 255, 255), 0.04)]))
    cr.fill()
    return to_picture(s)


def onoff_images(panel):
    return [
        # colour, highlight, edge, the unlit word; running, stopped, and each pointed at
        onoff_image(panel, (213, 0, 0), (255, 110, 90), (120, 0, 0), (138, 0, 0), True),
        onoff_image(panel, (0, 0, 82), (60, 70, 170), (0, 0, 40), (76, 76, 134), False),
        onoff_image(panel, (222, 74, 74), (255, 170, 160), (150, 30, 30), (144, 48, 48), True),
        onoff_image(panel, (74, 74, 131), (150, 150, 210), (36, 36, 80), (128, 128, 168), False),
    ]


def arrow_image(panel, zone, top, bottom, up, pressed=False):
    w, h, _ = ARROWS
    x, y = zone_of(zone)[:2]
    s, cr = cut_out(panel, x, y, w, h)
    # The button fills the shown 21 x 7 pixels.
    rounded_rect(cr, 0, 0, w - 1, h - 1, 2.5)
    cr.set_source(vgradient(0, h - 1, [(0, top), (1, bottom)]))
    cr.fill()
    if not pressed:
        cr.move_to(2.5, 0.5)
        cr.line_to(w - 3.5, 0.5)
        cr.set_source_rgba(1, 1, 1, 0.45)
        cr.set_line_width(1)
        cr.stroke()
    # The triangle, pixel by pixel so it stays sharp: rows of 1, 3 and 5 pixels.
    cr.set_source_rgb(1, 1, 1)
    cx = (w - 1) // 2
    off = 1 if pressed else 0
    for i in range(3):
        row = 2 + i if up else 4 - i
        cr.rectangle(cx - i + off, row + off, 2 * i + 1, 1)
    cr.fill()
    return to_picture(s)


def arrow_images(panel):
    # Cut from the hours pill. The minutes pill is drawn alike over a panel that changes only
    # from top to bottom there, so the same images fit it; verify() holds us to that.
    normal = ((57, 90, 189), (0, 24, 115))
    hover = ((98, 123, 205), (24, 52, 150))
    pressed = ((0, 16, 90), (0, 10, 60))
    return [
        arrow_image(panel, "hours up", *normal, up=True),
        arrow_image(panel, "hours up", *hover, up=True),
        arrow_image(panel, "hours down", *normal, up=False),
        arrow_image(panel, "hours down", *hover, up=False),
        arrow_image(panel, "hours down", *pressed, up=False, pressed=True),
        arrow_image(panel, "hours up", *pressed, up=True, pressed=True),
    ]


def closehide_image(panel, zone, colour, close, pressed=False, glyph=CYAN_GLYPH):
    w, h, _ = CLOSEHIDE
    x, y = zone_of(zone)[:2]
    s, cr = cut_out(panel, x, y, w, h)
    bw, bh = w - 1, h - 1
    rounded_rect(cr, 0, 0, bw, bh, 2)
    cr.set_source_rgb(*rgb((2, 12, 50)))
    cr.fill()
    rounded_rect(cr, 1, 1, bw - 1, bh - 1, 1.2)
    if pressed:
        cr.set_source(vgradient(1, bh - 1, [(0, mix(colour, (0, 0, 0), 0.3)), (1, colour)]))
    else:
        cr.set_source(vgradient(1, bh - 1, [(0, mix(colour, (255, 255, 255), 0.35)),
                                            (0.5, colour), (1, mix(colour, (0, 0, 0), 0.25))]))
    cr.fill()
    d = 1 if pressed else 0
    if close:
        # A bold X, 8 x 7 pixels: two-pixel strokes stepping one pixel a row.
        rows = [((4 + i, 10 - i)) for i in range(7)]
        shape = [(x0 + dx, 2 + i) for i, (a, b) in enumerate(rows) for x0 in (a, b) for dx in (0, 1)]
    else:
        # A hollow flat bar, 8 x 3 pixels.
        shape = [(x0, y0) for x0 in range(4, 12) for y0 in range(5, 8) if not (4 < x0 < 11 and y0 == 6)]
    shape = sorted(set(shape))
    for px, py in shape:
        cr.rectangle(px + d, py + d + 1, 1, 1)
    cr.set_source_rgba(0, 0.02, 0.15, 0.45)
    cr.fill()
    for px, py in shape:
        cr.rectangle(px + d, py + d, 1, 1)
    cr.set_source_rgb(*rgb(glyph))
    cr.fill()
    return to_picture(s)


def closehide_images(panel):
    normal, pressed, hover = (16, 82, 197), (8, 57, 148), (65, 115, 205)
    return [
        closehide_image(panel, "hide", normal, close=False),
        closehide_image(panel, "hide", pressed, close=False, pressed=True),
        closehide_image(panel, "hide", hover, close=False, glyph=CYAN_HOVER),
        closehide_image(panel, "close", normal, close=True),
        closehide_image(panel, "close", pressed, close=True, pressed=True),
        closehide_image(panel, "close", hover, close=True, glyph=CYAN_HOVER),
    ]


def about_image(panel, bold):
    w, h, _ = ABOUT
    x, y = zone_of("about")[:2]
    s, cr = cut_out(panel, x, y, w, h)
    # Bold letters run wider, so they get less spacing: both words come out as wide.
    name, tracking, baseline = "Quiletta", 1 if bold else 2, 9

    def letters(colour):
        t, tcr = new_surface(w, h, panel.get_device_scale()[0])
        font(tcr, 11, bold)
        tx = ((w - 1) - text_width(tcr, name, tracking)) / 2
        tcr.set_source_rgb(*rgb(colour))
        show(tcr, name, tx, baseline, tracking)
        return t

    if bold:
        glow = blurred(letters(CYAN_NAME), 1.3)
        cr.set_source_surface(glow, 0, 0)
        cr.paint_with_alpha(0.9)
    cr.set_source_surface(letters(CYAN_NAME), 0, 0)
    cr.paint()
    return to_picture(s)


def about_images(panel):
    return [about_image(panel, False), about_image(panel, True)]


# ---------------------------------------------------------------- the skin

def draw_all(scale=1):
    """Returns (skin, strips) with strips mapping a strip name to its list of pictures.

    At scale 2 every picture is the same drawing at twice the size: a pixel at 1x covers the
    2 x 2 pixels at twice its place.
    """
    panel = bare_panel(scale)
    strips = {
        "onoff": onoff_images(panel),
        "arrows": arrow_images(panel),
        "closehide": closehide_images(panel),
        "about": about_images(panel),
    }
    skin = to_picture(panel)
    for (left, top, w, h), strip, index in ZONES.values():
        skin.paste(strips[strip][index], left * scale, top * scale, w * scale, h * scale)
    return skin, strips


STRIP_SIZES = {"onoff": ONOFF, "arrows": ARROWS, "closehide": CLOSEHIDE, "about": ABOUT}


def transparent_pixel(name, scale=1):
    """The mask of a strip at a scale: which pixels of the strip are transparent."""
    w, h, _ = STRIP_SIZES[name]
    if name == "onoff":
        return lambda x, y: False
    return lambda x, y: x // scale % w == 0 and y // scale == h - 1


# ---------------------------------------------------------------- the icons

ICON = 32
ICON_COMMON = [
    (0, 0, 0),        # black: the display, and what the mask hides
    (6, 14, 48),      # outline
    (16, 46, 134),    # panel, shaded
    (34, 90, 200),    # panel
    (84, 144, 232),   # panel, lit
    (180, 214, 255),  # rim highlight
    (8, 24, 76),      # bezel and bars
    (40, 76, 168),    # bar highlight
    (88, 90, 96),     # dim grey
    (180, 182, 188),  # digit grey
    (57, 197, 255),   # cyan
    (255, 255, 255),  # white
]
ICON_BUTTONS = {"mainicon": (0, 0, 110), "formicon": (213, 0, 0)}

# 3 x 5 digits for the tiny display.
TINY_DIGITS = {
    "0": ["###", "#.#", "#.#", "#.#", "###"],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "3": ["###", "..#", ".##", "..#", "###"],
    "5": ["###", "#..", "###", "..#", "###"],
}


def icon_palette(button):
    """The common colours and four shades of the round button: 16 in all."""
    return ICON_COMMON + [mix(button, (0, 0, 0), 0.6), button,
                          mix(button, (255, 255, 255), 0.4), mix(button, (255, 255, 255), 0.75)]


def draw_icon(button):
    s, cr = new_surface(ICON, ICON)
    # The window: a blue box with rounded-off corners, lit from above. Its steps stay
    # whole pixels: at this size a blended rim only muddies the 16 colours.
    cr.set_antialias(cairo.ANTIALIAS_NONE)
    rounded_rect(cr, 0, 3, 32, 29, 6)
    cr.set_source_rgb(*rgb(ICON_COMMON[1]))
    cr.fill()
    rounded_rect(cr, 1, 4, 31, 28, 5)
    cr.set_source(vgradient(4, 28, [(0, ICON_COMMON[5]), (0.5, ICON_COMMON[3]), (1, ICON_COMMON[2])]))
    cr.fill()
    rounded_rect(cr, 2, 5, 30, 27, 4)
    cr.set_source(vgradient(5, 27, [(0, ICON_COMMON[4]), (0.45, ICON_COMMON[3]), (1, ICON_COMMON[2])]))
    cr.fill()
    cr.set_antialias(cairo.ANTIALIAS_DEFAULT)

    def pixels(colour, cells):
        for x, y in cells:
            cr.rectangle(x, y, 1, 1)
        cr.set_source_rgb(*rgb(colour))
        cr.fill()

    # Display in its bezel, with a caption line and the digits 10:35.
    cr.rectangle(3, 6, 20, 12)
    cr.set_source_rgb(*rgb(ICON_COMMON[6]))
    cr.fill()
    cr.rectangle(4, 7, 18, 10)
    cr.set_source_rgb(0, 0, 0)
    cr.fill()
    pixels(ICON_COMMON[8], [(x, 8) for x in range(5, 12)])
    cells = []
    for i, ch in enumerate("1035"):
        left = 5 + 4 * i + (1 if i > 1 else 0)
        for row, line in enumerate(TINY_DIGITS[ch]):
            cells += [(left + c, 10 + row) for c, v in enumerate(line) if v == "#"]
    cells += [(13, 11), (13, 13)]
    pixels(ICON_COMMON[9], cells)

    # The two setting bars below the display.
    for x0 in (3, 12):
        cr.rectangle(x0, 20, 8, 4)
        cr.set_source_rgb(*rgb(ICON_COMMON[1]))
        cr.fill()
        cr.rectangle(x0, 24, 8, 1)
        cr.set_source_rgb(*rgb(ICON_COMMON[4]))
        cr.fill()
        pixels(ICON_COMMON[7], [(x0 + 5, 21), (x0 + 6, 21), (x0 + 5, 22), (x0 + 6, 22)])

    # Close and hide, top right.
    pixels(ICON_COMMON[10], [(25, 7), (26, 7), (27, 7), (28, 7), (25, 10), (26, 10), (27, 10), (28, 10)])

    # The round button, lower right.
    icon_round_button(cr, button, 25.5, 21.5, 4.4, 0.8, 1)
    return s


def icon_round_button(cr, button, cx, cy, r, ring, k):
    """The icon's round button of radius r round (cx, cy) in its dark ring, lit from the upper left
    as the icon drawn at k times 32 pixels is."""
    cr.arc(cx, cy, r + ring, 0, 2 * math.pi)
    cr.set_source_rgb(*rgb(ICON_COMMON[1]))
    cr.fill()
    g = cairo.RadialGradient(cx - 1.2 * k, cy - 1.8 * k, 0.5 * k, cx, cy, r)
    g.add_color_stop_rgb(0, *rgb(mix(button, (255, 255, 255), 0.75)))
    g.add_color_stop_rgb(0.35, *rgb(mix(button, (255, 255, 255), 0.4)))
    g.add_color_stop_rgb(0.7, *rgb(button))
    g.add_color_stop_rgb(1, *rgb(mix(button, (0, 0, 0), 0.6)))
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    cr.set_source(g)
    cr.fill()


def icon(button):
    """(palette, indices, transparent) of the 32 x 32 icon of 16 colours whose round button has the
    given colour."""
    palette = icon_palette(button)
    s = draw_icon(button)
    s.flush()
    data, stride = s.get_data(), s.get_stride()
    indices, transparent = [], []
    for y in range(ICON):
        for x in range(ICON):
            b, g, r, a = data[y * stride + 4 * x:y * stride + 4 * x + 4]
            if a < 128:
                indices.append(0)
                transparent.append(True)
                continue
            c = tuple(round(v * 255 / a) for v in (r, g, b))
            best = min(range(16), key=lambda i: (sum((p - q) ** 2 for p, q in zip(palette[i], c)), i))
            indices.append(best)
            transparent.append(False)
    return palette, indices, transparent


# The icon in full colour at each size a tray or a title bar asks for.
ICON_SIZES = [16, 20, 24, 32, 40, 48, 64]


def draw_icon_at(button, size):
    """The icon's drawing at size x size pixels: the one above in its coordinates of 32 units,
    its straight edges laid on whole pixels at every size and its lines at least a pixel wide,
    the curves smoothed. Below 32 pixels a digit would be less than a pixel: the display then
    shows one lit line in their place."""
    s, cr = new_surface(size, size)
    k = size / ICON
    line = max(1, round(k))

    def at(v):
        return math.floor(v * k + 0.5)

    def box(x0, y0, x1, y1, colour):
        """The box (x0, y0)-(x1, y1) in units, on whole pixels, at least one pixel each way."""
        left, top = at(x0), at(y0)
        cr.rectangle(left, top, max(1, at(x1) - left), max(1, at(y1) - top))
        cr.set_source_rgb(*rgb(colour))
        cr.fill()

    # The window: three nested boxes with rounded corners, a line apart.
    outer = (0, at(3), size, at(29))
    for i, (paint, r) in enumerate([
            (None, 6), ([(0, ICON_COMMON[5]), (0.5, ICON_COMMON[3]), (1, ICON_COMMON[2])], 5),
            ([(0, ICON_COMMON[4]), (0.45, ICON_COMMON[3]), (1, ICON_COMMON[2])], 4)]):
        x0, y0, x1, y1 = (outer[0] + i * line, outer[1] + i * line,
                          outer[2] - i * line, outer[3] - i * line)
        rounded_rect(cr, x0, y0, x1, y1, r * k)
        cr.set_source(vgradient(y0, y1, paint) if paint else cairo.SolidPattern(*rgb(ICON_COMMON[1])))
        cr.fill()

    # The display in its bezel.
    box(3, 6, 23, 18, ICON_COMMON[6])
    left, top, right, bottom = at(3) + line, at(6) + line, at(23) - line, at(18) - line
    cr.rectangle(left, top, right - left, bottom - top)
    cr.set_source_rgb(0, 0, 0)
    cr.fill()
    if size >= ICON:
        box(5, 8, 12, 9, ICON_COMMON[8])
        for i, ch in enumerate("1035"):
            x = 5 + 4 * i + (1 if i > 1 else 0)
            for row, cells in enumerate(TINY_DIGITS[ch]):
                for c, v in enumerate(cells):
                    if v == "#":
                        box(x + c, 10 + row, x + c + 1, 11 + row, ICON_COMMON[9])
        for y in (11, 13):
            box(13, y, 14, y + 1, ICON_COMMON[9])
    else:
        middle = (top + bottom) // 2
        cr.rectangle(left + 1, middle, right - left - 2, line)
        cr.set_source_rgb(*rgb(ICON_COMMON[9]))
        cr.fill()

    # The two setting bars, their lit edge and their grip.
    for x0 in (3, 12):
        box(x0, 20, x0 + 8, 24, ICON_COMMON[1])
        left, bottom = at(x0), at(20) + max(1, at(24) - at(20))
        cr.rectangle(left, bottom, max(1, at(x0 + 8) - left), line)
        cr.set_source_rgb(*rgb(ICON_COMMON[4]))
        cr.fill()
        if size >= 24:
            box(x0 + 5, 21, x0 + 7, 23, ICON_COMMON[7])

    # Close and hide, top right.
    for y in (7, 10):
        box(25, y, 29, y + 1, ICON_COMMON[10])

    # The round button, lower right, in its dark ring. Its colour tells counting from stopped, so
    # it keeps a radius of 3 pixels at the smallest sizes, within the box.
    r, ring = max(4.4 * k, 3), max(0.8 * k, 0.6)
    cx, cy = min(25.5 * k, size - r - ring), 21.5 * k
    icon_round_button(cr, button, cx, cy, r, ring, k)
    return s


def icon_rgba(button, size):
    """The icon at size x size as straight (not premultiplied) RGBA quadruples, rows from the top."""
    s = draw_icon_at(button, size)
    s.flush()
    data, stride = s.get_data(), s.get_stride()
    out = []
    for y in range(size):
        for x in range(size):
            b, g, r, a = data[y * stride + 4 * x:y * stride + 4 * x + 4]
            if a == 0:
                out.append((0, 0, 0, 0))
            else:
                out.append(tuple(min(255, (v * 255 + a // 2) // a) for v in (r, g, b)) + (a,))
    return out

"""Level 3, the sticker pile: peel eight stickers off to find the golden key."""

import math

from palette import (OUTLINE, WHITE, CREAM, CORAL, TEAL, SUN, SKY, RED, LEAF, GRAPE, PINK, WOOD,
                     STROKE_L, STROKE_M)
from svg import Doc, Circle, Ellipse, RRect, Path, g, fill, line, shaded, cloud, rotate
from common import level_path, backdrop, vignette, sticker, leaf_path
from title import sparkle
from common import disc, place
from palette import STROKE_S


def leaf_sticker(w, h, tone, angle, sw):
    cx, cy = w / 2, h / 2
    length = math.hypot(w, h) * 0.66
    shape, base, tip = leaf_path(cx, cy, length, min(w, h) * 0.5, angle)
    vein = Path().M(*base).L(*tip)
    a = math.radians(angle)
    for t in (0.3, 0.5, 0.7):
        px, py = base[0] + (tip[0] - base[0]) * t, base[1] + (tip[1] - base[1]) * t
        for side in (-1, 1):
            vein.M(px, py).L(px + (math.cos(a + side * 0.9)) * 22, py + (math.sin(a + side * 0.9)) * 22)
    return sticker(shape, tone, sw, details=[line(vein, 3, tone.shade), line(shape, sw)])


def note_sticker(w, h, tone, sw):
    """A square post-it with a folded corner and a strip of tape."""
    m = 14
    x0, y0, x1, y1 = m, m, w - m, h - m
    c = 26
    shape = Path().poly([(x0, y0), (x1, y0), (x1, y1 - c), (x1 - c, y1), (x0, y1)])
    fold = Path().poly([(x1, y1 - c), (x1 - c, y1 - c), (x1 - c, y1)])
    lines = Path()
    for i in range(3):
        y = y0 + 40 + i * 22
        if y < y1 - c - 6:
            lines.M(x0 + 18, y).L(x1 - 26, y)
    tape = RRect(w / 2 - 28, y0 - 10, 56, 20, 3)
    return sticker(shape, tone, sw, details=[
        line(lines, 4, tone.shade), fold.el(fill=tone.shade, stroke=OUTLINE, sw=sw), line(shape, sw),
        g([tape.el(fill=CREAM.base, stroke=OUTLINE, sw=sw * 0.6, opacity=0.85)], transform=rotate(-6, w / 2, y0))])


def cloud_sticker(w, h, tone, sw):
    shape = cloud(w / 2, h / 2 + 4, w - 40, h - 44)
    face = [fill(Circle(w / 2 - 18, h / 2 + 8, 4), OUTLINE), fill(Circle(w / 2 + 18, h / 2 + 8, 4), OUTLINE),
            line(Path().M(w / 2 - 8, h / 2 + 18).Q(w / 2, h / 2 + 24, w / 2 + 8, h / 2 + 18), 3)]
    return sticker(shape, tone, sw, details=[line(shape, sw)] + face)


def heart_leaf_sticker(w, h, tone, sw):
    """A round ivy-like leaf with a notch at the stem."""
    cx, cy = w / 2, h / 2
    p = Path().M(cx, cy + h * 0.36)
    p.C(cx - w * 0.55, cy + h * 0.05, cx - w * 0.3, cy - h * 0.42, cx - w * 0.02, cy - h * 0.22)
    p.Q(cx, cy - h * 0.16, cx + w * 0.02, cy - h * 0.22)
    p.C(cx + w * 0.3, cy - h * 0.42, cx + w * 0.55, cy + h * 0.05, cx, cy + h * 0.36)
    p.Z()
    vein = Path().M(cx, cy + h * 0.36).L(cx, cy - h * 0.14).M(cx, cy).L(cx - 24, cy - 16).M(cx, cy).L(cx + 24, cy - 16)
    return sticker(p, tone, sw, details=[line(vein, 3, tone.shade), line(p, sw)])


# name, size and drawing of each sticker; colours are all different on purpose
STICKERS = [
    ("sticker_1.svg", 180, 140, lambda w, h, sw: leaf_sticker(w, h, LEAF, -20, sw), "green leaf"),
    ("sticker_2.svg", 160, 160, lambda w, h, sw: note_sticker(w, h, SUN, sw), "yellow note"),
    ("sticker_3.svg", 200, 140, lambda w, h, sw: cloud_sticker(w, h, SKY, sw), "blue cloud"),
    ("sticker_4.svg", 150, 150, lambda w, h, sw: note_sticker(w, h, PINK, sw), "pink note"),
    ("sticker_5.svg", 170, 170, lambda w, h, sw: heart_leaf_sticker(w, h, RED, sw), "red ivy leaf"),
    ("sticker_6.svg", 190, 150, lambda w, h, sw: cloud_sticker(w, h, GRAPE, sw), "purple cloud"),
    ("sticker_7.svg", 160, 190, lambda w, h, sw: leaf_sticker(w, h, CORAL, 60, sw), "orange leaf"),
    ("sticker_8.svg", 170, 170, lambda w, h, sw: note_sticker(w, h, TEAL, sw), "teal note"),
]


def key(sw):
    """A golden key with a glow, in a 160x160 box."""
    els = [fill(Circle(80, 80, 72), SUN.tint, 0.9)]
    k = []
    ring = Circle(46, 80, 28)
    k += shaded(ring, SUN, sw)
    k.append(Circle(46, 80, 11).el(fill=SUN.tint, stroke=OUTLINE, sw=sw))
    shaft = Path().poly([(72, 72), (140, 72), (140, 88), (130, 88), (130, 104), (118, 104), (118, 88),
                         (108, 88), (108, 100), (98, 100), (98, 88), (72, 88)])
    k.append(fill(shaft, SUN.base))
    k.append(fill(RRect(74, 81, 64, 7), SUN.shade))
    k.append(line(shaft, sw))
    k.append(fill(Ellipse(36, 64, 8, 5, -35), WHITE, 0.7))
    els.append(g(k, transform=rotate(-30, 80, 80)))
    els += [sparkle(130, 34, 14, WHITE), sparkle(30, 128, 10, WHITE), sparkle(138, 122, 8, SUN.shade)]
    return els


def treasure(root):
    d = Doc(160, 160, "level 3 golden key under the stickers")
    d.add(key(STROKE_M))
    d.save(level_path(root, 3, "treasure.svg"))


def stickers(root):
    for name, w, h, draw, about in STICKERS:
        d = Doc(w, h, "level 3 sticker: " + about)
        d.add(draw(w, h, STROKE_M))
        d.save(level_path(root, 3, name))


def bg(root):
    d = backdrop(3, "cork board", WOOD.tint, WOOD.tint)
    d.add(fill(RRect(20, 120, 500, 720, 30), WOOD.base, 0.45))
    d.add(fill(RRect(44, 144, 452, 672, 18), WOOD.tint, 0.9))
    # cork speckles in a fixed scatter
    for i in range(160):
        x = 60 + (i * 97) % 420
        y = 160 + (i * 53) % 640
        d.add(fill(Circle(x, y, 2 + i % 3), WOOD.shade, 0.25))
    for x, y, c in ((80, 180, RED.base), (460, 190, SKY.base), (470, 780, SUN.base), (70, 770, LEAF.base)):
        d.add(fill(Circle(x, y + 3, 11), OUTLINE, 0.15), fill(Circle(x, y, 11), c), fill(Circle(x - 3, y - 3, 3), WHITE, 0.7))
    vignette(d)
    d.save(level_path(root, 3, "bg.svg"))


def build(root):
    bg(root)
    stickers(root)
    treasure(root)


# Every picture of this level but its background, with its size (tools/art/gen_art.py checks them).
PICTURES = dict([("sticker_%d" % n, (w, h)) for n, (_, w, h, _, _) in enumerate(STICKERS, 1)] + [("treasure", (160, 160))])

LOGO_ABOUT = "stack of stickers"


def logo(d):
    """The level's 96x96 logo on the home list (d: its Doc, for gradients)."""
    S = STROKE_S
    k = 0.34
    return [disc(LEAF),
            place(note_sticker(160, 160, SUN, S / k), 34, 36, k, 80, 80, angle=-12),
            place(cloud_sticker(200, 140, SKY, S / k), 58, 44, k, 100, 70, angle=8),
            place(leaf_sticker(180, 140, LEAF, -20, S / k), 48, 66, k, 90, 70, angle=-4)]

"""Level 11, the tiny picture: spread it until the little key hidden in its garden shows.

photo.svg is the framed garden at full size (480x480); the scene shows it at a quarter and the
player spreads it. key.svg (44x44) sits on it at KEY, in the picture's own pixels from its
centre (UI y points up), where a clump of flowers half hides it; shine.svg rings the key once
it is found.
"""

import math
import random

from palette import (OUTLINE, WHITE, CREAM, CORAL, TEAL, SUN, SKY, LEAF, PINK, GRAPE, WOOD, GRAIN, RED,
                     STROKE_L, STROKE_M, STROKE_S)
from svg import Doc, Circle, Ellipse, RRect, Path, g, fill, line, lipped, shaded, shadow, cloud, rotate
from common import level_path, backdrop, vignette, disc, place, leaf_path
from title import sparkle

KEY = (118, -132)   # the key's centre on the picture, from its centre, y up
KEY_TAP = 88        # the key's tap area on the picture: 66 points (50 dp) from the first size it shows at


def key_drawing(sw, x=0, y=0, k=1.0):
    """A small golden key in a 44x44 box, tilted."""
    bow = Circle(x + 14 * k, y + 15 * k, 10 * k)
    shaft = RRect(x + 20 * k, y + 12 * k, 22 * k, 7 * k, 3 * k)
    teeth = Path().poly([(x + 32 * k, y + 18 * k), (x + 32 * k, y + 26 * k), (x + 36 * k, y + 26 * k),
                         (x + 36 * k, y + 18 * k)])
    teeth2 = Path().poly([(x + 38 * k, y + 18 * k), (x + 38 * k, y + 24 * k), (x + 41 * k, y + 24 * k),
                          (x + 41 * k, y + 18 * k)])
    els = [fill(teeth, SUN.shade), fill(teeth2, SUN.shade), line(teeth, sw * 0.8), line(teeth2, sw * 0.8)]
    els += shaded(shaft, SUN, sw * 0.8) + shaded(bow, SUN, sw)
    els.append(fill(Circle(x + 14 * k, y + 15 * k, 4 * k), OUTLINE, 0.8))
    return [g(els, transform=rotate(28, x + 22 * k, y + 22 * k))]


def flower(cx, cy, r, tone, sw):
    els = []
    for i in range(5):
        a = i * 72
        els.append(g([Ellipse(cx, cy - r * 0.9, r * 0.55, r * 0.8).el(fill=tone.base, stroke=OUTLINE, sw=sw)],
                     transform=rotate(a, cx, cy)))
    els += shaded(Circle(cx, cy, r * 0.5), SUN, sw)
    return els


def garden(sw):
    """The picture inside its frame, 480x480."""
    rnd = random.Random(1111)
    els = [shadow(240, 470, 220, 10)]
    frame = RRect(6, 6, 468, 468, 18)
    els += lipped(frame, WOOD, sw, lip=10)
    inner = RRect(34, 34, 412, 412, 8)
    els.append(fill(inner, SKY.tint))
    els.append(fill(RRect(34, 34, 412, 200, 8), SKY.base, 0.35))
    els += shaded(Circle(370, 110, 40), SUN, sw * 0.6)
    els.append(fill(cloud(130, 100, 110, 46), WHITE, 0.9))
    els.append(fill(cloud(280, 70, 80, 32), WHITE, 0.8))
    hill = Path().M(34, 300).Q(150, 210, 260, 280).Q(360, 220, 446, 270).L(446, 446).L(34, 446).Z()
    els.append(fill(hill, LEAF.base))
    far = Path().M(34, 250).Q(120, 200, 200, 250).L(200, 300).L(34, 300).Z()
    els.append(fill(far, LEAF.shade, 0.5))
    els.append(fill(Path().M(34, 360).Q(240, 320, 446, 360).L(446, 446).L(34, 446).Z(), LEAF.shade, 0.6))
    # a tree on the left
    els.append(fill(RRect(104, 240, 18, 90, 6), WOOD.shade))
    els.append(line(RRect(104, 240, 18, 90, 6), sw * 0.6))
    els += shaded(Circle(113, 220, 48), LEAF, sw * 0.6)
    for x, y in ((96, 206), (130, 230), (112, 196)):
        els.append(fill(Circle(x, y, 6), RED.base))
    # flowers all over the meadow; the clump at the key's place is drawn over it in the scene
    tones = [CORAL, PINK, GRAPE, SUN, CREAM]
    for i in range(26):
        x, y = rnd.uniform(50, 430), rnd.uniform(300, 430)
        els += flower(x, y, rnd.uniform(6, 10), tones[i % len(tones)], 2)
    els.append(line(inner, sw * 0.7))
    return els


def photo(root):
    d = Doc(480, 480, "level 11 a framed garden picture, shown tiny at first")
    d.add(garden(STROKE_L))
    d.save(level_path(root, 11, "photo.svg"))


def key(root):
    d = Doc(44, 44, "level 11 the little key hidden in the garden")
    d.add(key_drawing(2.5))
    d.save(level_path(root, 11, "key.svg"))


def shine(root):
    d = Doc(96, 96, "level 11 a ring of light around the found key")
    d.add(fill(Circle(48, 48, 44), SUN.tint, 0.55), line(Circle(48, 48, 40), 5, SUN.base, 0.9))
    for x, y, r in ((14, 20, 9), (84, 26, 7), (80, 80, 10), (18, 78, 6)):
        d.add(sparkle(x, y, r, WHITE))
    d.save(level_path(root, 11, "shine.svg"))


def wall_frame(x, y, w, h, tone):
    """A picture of the gallery, pale as the wall: something to look at, nothing to tap."""
    els = [fill(RRect(x, y, w, h, 6), WOOD.base, 0.35), fill(RRect(x + 8, y + 8, w - 16, h - 16, 3), tone.tint, 0.9)]
    els.append(fill(Path().M(x + 8, y + h - 8).Q(x + w * 0.4, y + h * 0.45, x + w - 8, y + h * 0.62)
                    .L(x + w - 8, y + h - 8).Z(), tone.base, 0.3))
    els.append(fill(RRect(x + w / 2 - 14, y - 26, 28, 6, 3), WOOD.shade, 0.3))
    els.append(line(Path().M(x + w / 2 - 12, y - 20).L(x + 6, y).M(x + w / 2 + 12, y - 20).L(x + w - 6, y), 2,
                    WOOD.shade, 0.3))
    return els


def potted_plant(cx, base):
    """A plant in a pot standing by the wall, in the wall's own pale tones."""
    els = [fill(Path().M(cx - 30, base - 62).L(cx + 30, base - 62).L(cx + 22, base).L(cx - 22, base).Z(), CORAL.base, 0.25)]
    for angle, length in ((-60, 70), (-90, 95), (-120, 70), (-75, 85), (-105, 85)):
        leaf, _, _ = leaf_path(cx + 34 * math.cos(math.radians(angle)), base - 62 + 42 * math.sin(math.radians(angle)),
                               length, 24, angle)
        els.append(fill(leaf, LEAF.base, 0.3))
    return els


def bg(root):
    d = backdrop(11, "gallery wall", WOOD.tint, CREAM.tint)
    for x in range(0, 540, 60):
        d.add(fill(RRect(x, 0, 30, 960, 0), WHITE, 0.18))
    d.add(fill(RRect(0, 150, 540, 14), WOOD.base, 0.5), fill(RRect(0, 830, 540, 130), WOOD.shade, 0.25))
    # The other pictures of the gallery and its plants: pale, at the sides, clear of the little
    # picture at its largest and of the zoom buttons below it.
    d.add(wall_frame(34, 196, 104, 76, SKY), wall_frame(404, 204, 100, 70, SUN))
    d.add(potted_plant(62, 900), potted_plant(478, 900))
    d.add(fill(Ellipse(270, 244, 150, 26), SUN.tint, 0.45))  # the lamp's light over the little picture
    d.add(fill(RRect(246, 170, 48, 14, 7), WOOD.shade, 0.35))
    vignette(d)
    d.save(level_path(root, 11, "bg.svg"))


def build(root):
    bg(root)
    photo(root)
    key(root)
    shine(root)


# Every picture of this level but its background, with its size (tools/art/gen_art.py checks them).
PICTURES = {"photo": (480, 480), "key": (44, 44), "shine": (96, 96)}

LOGO_ABOUT = "a tiny framed picture and two spreading fingertips"


def logo(d):
    """The level's 96x96 logo on the home list (d: its Doc, for gradients)."""
    S = STROKE_S
    k = 0.11
    arrows = Path().M(20, 76).L(32, 64).M(20, 76).L(20, 66).M(20, 76).L(30, 76) \
        .M(76, 20).L(64, 32).M(76, 20).L(76, 30).M(76, 20).L(66, 20)
    return [disc(SKY), place(garden(S / k), 48, 48, k, 240, 240), line(arrows, S)]

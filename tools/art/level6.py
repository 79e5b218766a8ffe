"""Level 6, the balloon party: steer the needle up into the balloons.

hand.svg is 120x160 with the needle tip at the top centre (60, 0); needle.svg
is the needle alone, tip at (8, 0).
"""

import math

from palette import (OUTLINE, WHITE, CREAM, CORAL, TEAL, SUN, SKY, RED, LEAF, GRAPE, PINK, METAL,
                     STROKE_L, STROKE_M, STROKE_S)
from svg import Doc, Circle, Ellipse, RRect, Path, g, fill, line, shaded, cloud, star, rotate
from common import level_path, backdrop, vignette, glove
from title import sparkle
from common import disc, place

BALLOONS = [("red", RED), ("blue", SKY), ("yellow", SUN), ("green", LEAF), ("purple", GRAPE)]


def balloon_drawing(tone, sw, cx=45):
    """Balloon with knot and string in a 90x130 box."""
    body = Path().M(cx, 92).C(cx - 22, 84, cx - 41, 64, cx - 41, 44).C(cx - 41, 18, cx - 22, 4, cx, 4) \
        .C(cx + 22, 4, cx + 41, 18, cx + 41, 44).C(cx + 41, 64, cx + 22, 84, cx, 92).Z()
    knot = Path().poly([(cx, 90), (cx + 7, 100), (cx - 7, 100)])
    string = Path().M(cx, 100).C(cx + 10, 108, cx - 10, 116, cx, 127)
    return ([line(string, sw * 0.6)] +
            [knot.el(fill=tone.shade, stroke=OUTLINE, sw=sw * 0.8)] +
            shaded(body, tone, sw, k=0.88, anchor=(cx - 16, 10)) +
            [fill(Ellipse(cx - 18, 26, 8, 13, 25), WHITE, 0.6), fill(Circle(cx - 22, 46, 3), WHITE, 0.6)])


def balloons(root):
    for name, tone in BALLOONS:
        d = Doc(90, 130, "level 6 %s balloon" % name)
        d.add(balloon_drawing(tone, STROKE_M))
        d.save(level_path(root, 6, "balloon_%s.svg" % name))


def blast(root):
    d = Doc(140, 140, "level 6 balloon burst")
    points = []
    for i in range(20):
        a = math.radians(-90 + i * 18)
        r = 64 if i % 2 == 0 else (40 if i % 4 == 1 else 34)
        points.append((70 + r * math.cos(a), 70 + r * math.sin(a)))
    burst = Path().poly(points)
    d.add(burst.el(fill=SUN.base, stroke=OUTLINE, sw=STROKE_M))
    d.add(fill(Path().poly([(70 + (x - 70) * 0.62, 70 + (y - 70) * 0.62) for x, y in points]), WHITE))
    for i in range(8):
        a = math.radians(i * 45 + 22)
        x, y = 70 + 54 * math.cos(a), 70 + 54 * math.sin(a)
        d.add(g([RRect(x - 3, y - 7, 6, 14, 3).el(fill=WHITE, stroke=OUTLINE, sw=2.5)], transform=rotate(i * 45 + 112, x, y)))
    d.add(sparkle(70, 70, 18, SUN.tint))
    d.save(level_path(root, 6, "blast.svg"))


def needle_drawing(cx, top, length, sw):
    """Needle from its tip at (cx, top) down `length` px, eye at the bottom."""
    w = 5
    shaft = Path().M(cx, top).L(cx + w, top + length * 0.3).L(cx + w, top + length - w).Q(cx + w, top + length, cx, top + length) \
        .Q(cx - w, top + length, cx - w, top + length - w).L(cx - w, top + length * 0.3).Z()
    return [shaft.el(fill=METAL.base, stroke=OUTLINE, sw=sw),
            fill(RRect(cx + 0.5, top + length * 0.32, 2.5, length * 0.6, 1.2), METAL.shade),
            Ellipse(cx, top + length - 10, 1.8, 5).el(fill=OUTLINE)]


def needle(root):
    d = Doc(16, 70, "level 6 needle, tip up")
    d.add(needle_drawing(8, 1.5, 67, 2.5))
    d.save(level_path(root, 6, "needle.svg"))


def hand(root):
    d = Doc(120, 160, "level 6 glove holding the needle, tip at the top centre")
    d.add(needle_drawing(60, 1.5, 96, 3))
    d.add(glove(60, 72, STROKE_M))
    d.save(level_path(root, 6, "hand.svg"))


def string_piece(root):
    d = Doc(20, 60, "level 6 falling string piece")
    d.add(line(Path().M(10, 3).C(20, 16, 0, 30, 10, 42).Q(15, 50, 9, 57), 2.5))
    d.save(level_path(root, 6, "string_piece.svg"))


def bg(root):
    d = backdrop(6, "party sky", SKY.tint, PINK.tint, mid=CREAM.tint)
    for cx, cy, w in ((110, 250, 180), (430, 420, 150), (150, 620, 130), (420, 760, 170)):
        d.add(fill(cloud(cx, cy, w, w * 0.5), WHITE, 0.8))
    # bunting across the top
    rope = Path().M(-10, 60).Q(270, 150, 550, 60)
    d.add(line(rope, 3, OUTLINE, 0.35))
    colors = [RED.base, SUN.base, TEAL.base, GRAPE.base, CORAL.base, SKY.base]
    for i in range(10):
        t = (i + 0.5) / 10
        x = (1 - t) ** 2 * -10 + 2 * (1 - t) * t * 270 + t * t * 550
        y = (1 - t) ** 2 * 60 + 2 * (1 - t) * t * 150 + t * t * 60
        d.add(fill(Path().poly([(x - 18, y - 2), (x + 18, y - 2), (x, y + 34)]), colors[i % len(colors)], 0.7))
    d.add(fill(RRect(0, 880, 540, 80), LEAF.base, 0.35))
    vignette(d)
    d.save(level_path(root, 6, "bg.svg"))


def build(root):
    bg(root)
    balloons(root)
    blast(root)
    needle(root)
    hand(root)
    string_piece(root)


# Every picture of this level but its background, with its size (tools/art/gen_art.py checks them).
PICTURES = dict([("balloon_" + c, (90, 130)) for c, _ in BALLOONS] +
                [("blast", (140, 140)), ("hand", (120, 160)), ("needle", (16, 70)), ("string_piece", (20, 60))])

LOGO_ABOUT = "balloon and needle"


def logo(d):
    """The level's 96x96 logo on the home list (d: its Doc, for gradients)."""
    S = STROKE_S
    k = 0.58
    return [disc(PINK), place(balloon_drawing(RED, S / k), 40, 44, k, 45, 65),
            place(needle_drawing(8, 0, 60, S / k), 70, 70, k, 8, 30, angle=-28)]

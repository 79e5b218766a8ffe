"""Home screen: background, level tile frame and the frame behind the title words."""

import math
import random

from palette import (OUTLINE, WHITE, CREAM, CORAL, TEAL, SUN, SKY, GRAPE, PINK, WOOD,
                     STROKE_M, STROKE_L, RADIUS_TILE, SHADOW_OPACITY)
from svg import Doc, Circle, RRect, Path, g, fill, line, lipped, rotate
from title import confetti, sparkle


def out(root, name):
    return "%s/Art/home/%s" % (root, name)


def background(root):
    d = Doc(540, 960, "home background")
    wash = d.linear("wash", 0, 0, 0, 960, [(0, SUN.tint), (0.55, CREAM.tint), (1, CORAL.tint)])
    d.add(fill(RRect(0, 0, 540, 960), wash))
    # wide soft diagonal stripes
    for i in range(-6, 12):
        x = i * 90
        d.add(fill(Path().poly([(x, 0), (x + 40, 0), (x + 40 - 560, 960), (x - 560, 960)]), WHITE, 0.22))
    # a calm band behind the level grid
    d.add(fill(RRect(-20, 250, 580, 560, 60), WHITE, 0.35))
    rnd = random.Random(2)
    colors = [CORAL.base, TEAL.base, SUN.base, SKY.base, GRAPE.base, PINK.base]
    for i in range(18):
        x = rnd.uniform(20, 520)
        y = rnd.choice([rnd.uniform(20, 230), rnd.uniform(830, 940)])
        d.add(confetti(rnd, x, y, rnd.uniform(12, 20), colors[i % len(colors)], 0.5))
    # scalloped bottom edge
    edge = Path().M(0, 900)
    for i in range(6):
        edge.Q(45 + 90 * i, 880, 90 + 90 * i, 900)
    edge.L(540, 960).L(0, 960).Z()
    d.add(fill(edge, CORAL.base, 0.35))
    d.save(out(root, "background.svg"))


def level_button(root):
    d = Doc(110, 110, "level tile frame")
    d.add(fill(RRect(5, 10, 100, 98, RADIUS_TILE), OUTLINE, SHADOW_OPACITY))
    tile = RRect(4, 4, 102, 100, RADIUS_TILE)
    d.add(lipped(tile, CREAM, STROKE_M, lip=9))
    d.add(line(Path().M(22, 12).L(56, 12), 4, WHITE, 0.8))
    d.save(out(root, "level_button.svg"))


def next_ring(root):
    """The ring around the tile of the next level to play: a warm band with a soft glow."""
    d = Doc(124, 124, "ring around the next level's tile")
    glow = d.radial("ringglow", 62, 62, 62, [(0.7, SUN.tint, 0), (0.86, SUN.base, 0.55), (1, SUN.tint, 0)])
    d.add(fill(Circle(62, 62, 62), glow))
    ring = RRect(4, 4, 116, 116, RADIUS_TILE + 6)
    d.add(line(ring, 9, OUTLINE), line(ring, 5.5, SUN.base))
    for x, y in ((14, 12), (110, 114)):
        d.add(sparkle(x, y, 9, CORAL.base))
    d.save(out(root, "next_ring.svg"))


def logo_frame(root):
    """A wooden sign with two nails; the game's name is written on it by the engine."""
    d = Doc(420, 180, "home title sign")
    d.add(line(Path().M(90, 46).L(210, 12).L(330, 46), STROKE_M))
    d.add(fill(RRect(14, 50, 396, 124, 30), OUTLINE, SHADOW_OPACITY))
    sign = RRect(10, 40, 400, 126, 30)
    d.add(lipped(sign, WOOD, STROKE_L, lip=14))
    d.add(fill(RRect(30, 58, 360, 82, 20), CREAM.base), line(RRect(30, 58, 360, 82, 20), 3, WOOD.shade))
    d.add(Circle(210, 12, 7).el(fill=SUN.base, stroke=OUTLINE, sw=3))
    d.add(sparkle(30, 30, 12, SUN.base), sparkle(396, 160, 10, TEAL.base))
    d.save(out(root, "logo_frame.svg"))


def build(root):
    background(root)
    level_button(root)
    next_ring(root)
    logo_frame(root)

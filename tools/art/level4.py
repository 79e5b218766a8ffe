"""Level 4, the muddy plate: scrub six mud splats off with the sponge."""

import math
import random

from palette import (OUTLINE, WHITE, CREAM, SUN, SKY, LEAF, MUD, STONE, STROKE_L, STROKE_M, STROKE_S)
from svg import Doc, Circle, Ellipse, RRect, Path, fill, line, shaded, shadow, blob
from common import level_path, backdrop, vignette, soap_bubble
from common import disc, place


def sponge_drawing(sw):
    """Yellow sponge with a green scrub layer, 140x100."""
    els = [shadow(70, 94, 58, 5)]
    body = RRect(8, 36, 124, 54, 16)
    els += shaded(body, SUN, sw, k=0.9)
    for x, y, r in ((30, 58, 5), (52, 72, 4), (78, 56, 6), (104, 70, 4), (116, 52, 3), (64, 80, 3), (40, 78, 3)):
        els.append(fill(Ellipse(x, y, r, r * 0.8), SUN.shade))
    scrub = RRect(8, 18, 124, 28, 12)
    els += shaded(scrub, LEAF, sw, k=0.9)
    els += soap_bubble(118, 14, 10, sw * 0.7) + soap_bubble(100, 8, 6, sw * 0.7) + soap_bubble(20, 12, 7, sw * 0.7)
    return els


def sponge(root):
    d = Doc(140, 100, "level 4 sponge")
    d.add(sponge_drawing(STROKE_M))
    d.save(level_path(root, 4, "sponge.svg"))


STAINS = [(1, 110, 3), (2, 96, 7), (3, 124, 5), (4, 90, 9), (5, 130, 4), (6, 104, 8)]


def splat_outline(c, r0, arms, rnd):
    """A splat as a polar curve: a round middle with a few rounded arms."""
    bumps = []
    start = rnd.uniform(0, 2 * math.pi)
    for i in range(arms):
        angle = start + 2 * math.pi * i / arms + rnd.uniform(-0.35, 0.35)
        bumps.append((angle, rnd.uniform(0.45, 0.85), rnd.uniform(0.15, 0.22)))
    points = []
    n = 48
    for i in range(n):
        t = 2 * math.pi * i / n
        r = 1.0
        for angle, height, width in bumps:
            dt = (t - angle + math.pi) % (2 * math.pi) - math.pi
            r += height * math.exp(-(dt / width) ** 2)
        points.append((c + r0 * r * math.cos(t), c + r0 * r * math.sin(t)))
    return Path().smooth(points), bumps


def splat(size, seed, sw):
    """A mud splat filling about `size` px: a splash with arms and a few flung drops."""
    rnd = random.Random(seed)
    c = size / 2
    r0 = size * 0.21
    shape, bumps = splat_outline(c, r0, rnd.randrange(4, 7), rnd)
    els = [shape.el(fill=MUD.base, stroke=OUTLINE, sw=sw)]
    inner, _ = splat_outline(c + 2, r0 * 0.55, 4, rnd)
    els.append(fill(inner, MUD.shade))
    # drops fly out between the arms, inside the picture
    for i, (angle, height, _) in enumerate(bumps):
        if i % 2 and len(bumps) > 4:
            continue
        a = angle + rnd.choice((-1, 1)) * rnd.uniform(0.3, 0.5)
        dr = size * rnd.uniform(0.03, 0.05)
        dist = min(r0 * (1 + height) + dr + 6, size / 2 - dr - sw)
        els.append(Circle(c + dist * math.cos(a), c + dist * math.sin(a), dr).el(fill=MUD.base, stroke=OUTLINE, sw=sw))
    els.append(fill(Ellipse(c - r0 * 0.4, c - r0 * 0.45, r0 * 0.22, r0 * 0.12, -30), WHITE, 0.35))
    return els


def stains(root):
    for n, size, seed in STAINS:
        d = Doc(size, size, "level 4 mud splat %s" % "abcdef"[n - 1])
        d.add(splat(size, seed, STROKE_S))
        d.save(level_path(root, 4, "stain_%d.svg" % n))


def plate_drawing(sw):
    els = [fill(Circle(214, 220, 200), OUTLINE, 0.14)]
    els += shaded(Circle(210, 210, 200), CREAM, sw, k=0.95, anchor=(170, 14))
    els.append(Circle(210, 210, 150).el(fill=WHITE, stroke=CREAM.shade, sw=5))
    els.append(fill(Ellipse(210, 218, 144, 142), CREAM.tint))
    # blue dots around the rim
    for i in range(24):
        a = 2 * math.pi * i / 24
        els.append(fill(Circle(210 + 176 * math.cos(a), 210 + 176 * math.sin(a), 6 if i % 2 else 4), SKY.base))
    els.append(fill(Ellipse(120, 80, 34, 14, -40), WHITE, 0.8))
    return els


def plate(root):
    d = Doc(420, 420, "level 4 plate to clean")
    d.add(plate_drawing(STROKE_L))
    d.save(level_path(root, 4, "plate.svg"))


def bg(root):
    d = backdrop(4, "kitchen tiles", SKY.tint, CREAM.tint)
    for y in range(0, 700, 60):
        d.add(fill(RRect(0, y, 540, 4), WHITE, 0.8))
    for x in range(0, 541, 60):
        d.add(fill(RRect(x - 2, 0, 4, 700), WHITE, 0.8))
    d.add(fill(RRect(0, 700, 540, 26, 0), STONE.base, 0.6), fill(RRect(0, 726, 540, 234), STONE.tint))
    d.add(fill(RRect(0, 726, 540, 10), STONE.shade, 0.35))
    for x in (90, 270, 450):
        d.add(fill(RRect(x - 50, 780, 100, 140, 14), WHITE, 0.5))
        d.add(fill(Circle(x, 800, 6), STONE.shade, 0.5))
    vignette(d)
    d.save(level_path(root, 4, "bg.svg"))


def build(root):
    bg(root)
    sponge(root)
    stains(root)
    plate(root)


# Every picture of this level but its background, with its size (tools/art/gen_art.py checks them).
PICTURES = dict([("stain_%d" % n, (s, s)) for n, s, _ in STAINS] + [("sponge", (140, 100)), ("plate", (420, 420))])

LOGO_ABOUT = "sponge with bubbles"


def logo(d):
    """The level's 96x96 logo on the home list (d: its Doc, for gradients)."""
    S = STROKE_S
    k = 0.56
    return [disc(SKY), place(sponge_drawing(S / k), 46, 60, k, 70, 55)] + \
        soap_bubble(68, 22, 9, 2.5) + soap_bubble(52, 14, 6, 2.5) + soap_bubble(24, 26, 5, 2.5)

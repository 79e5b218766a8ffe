"""Level 8, shapes and their places: drag each item onto its dashed outline.

item_N.svg is 120x120 and place_N.svg 130x130; a place holds the same shape
at the same size as its item, centred, so an item dropped on the place's
centre covers its silhouette exactly.
"""

import math

from palette import (OUTLINE, WHITE, CREAM, CORAL, SUN, SKY, RED, LEAF, PINK, WOOD, GRAPE,
                     STROKE_M, STROKE_L)
from svg import (Doc, Circle, Ellipse, RRect, Path, fill, line, lipped, shaded, faceted_star,
                 star, heart, dashes, shadow)
from common import level_path, backdrop, vignette, leaf_path
from common import disc, place
from palette import STROKE_S


def crescent(cx0, cy0, R, cx1, cy1, r):
    """The part of circle 0 outside circle 1."""
    dx, dy = cx1 - cx0, cy1 - cy0
    d = math.hypot(dx, dy)
    a = (R * R - r * r + d * d) / (2 * d)
    alpha = math.degrees(math.acos(a / R))
    phi = math.degrees(math.atan2(dy, dx))
    p = Path().arc(cx0, cy0, R, R, phi + alpha, phi + 360 - alpha, move=True)
    bx, by = cx0 + R * math.cos(math.radians(phi - alpha)), cy0 + R * math.sin(math.radians(phi - alpha))
    ax, ay = cx0 + R * math.cos(math.radians(phi + alpha)), cy0 + R * math.sin(math.radians(phi + alpha))
    beta_b = math.degrees(math.atan2(by - cy1, bx - cx1))
    beta_a = math.degrees(math.atan2(ay - cy1, ax - cx1))
    sweep = (beta_a - beta_b) % 360
    mid = beta_b + sweep / 2
    facing = phi + 180
    if abs((mid - facing + 180) % 360 - 180) < 90:
        p.arc(cx1, cy1, r, r, beta_b, beta_b + sweep)
    else:
        p.arc(cx1, cy1, r, r, beta_b, beta_b - (360 - sweep))
    return p.Z()


def shape_of(n, cx, cy):
    if n == 1:
        return star(cx, cy + 4, 56, ri=27)
    if n == 2:
        return heart(cx, cy + 2, 108, 96)
    if n == 3:
        return crescent(cx - 4, cy, 52, cx + 22, cy - 16, 42)
    return Circle(cx, cy + 3, 50)


def item_drawing(n, sw, cx=60, cy=60):
    if n == 1:
        return faceted_star(cx, cy + 4, 56, SUN, sw, ri=27)
    if n == 2:
        return shaded(heart(cx, cy + 2, 108, 96), RED, sw, k=0.86, anchor=(cx - 14, cy - 20), highlight=True)
    if n == 3:
        moon = crescent(cx - 4, cy, 52, cx + 22, cy - 16, 42)
        lit = crescent(cx - 2, cy - 3, 48, cx + 22, cy - 16, 42)
        return [fill(moon, SKY.shade), fill(lit, SKY.base),
                fill(Circle(cx - 30, cy + 8, 5), SKY.shade), fill(Circle(cx - 16, cy + 30, 4), SKY.shade),
                line(moon, sw)]
    ball = Circle(cx, cy + 3, 50)
    els = shaded(ball, CORAL, sw, k=0.88, highlight=True)
    for x, y in ((cx + 14, cy + 20), (cx + 26, cy + 4), (cx - 8, cy + 30), (cx + 4, cy + 38)):
        els.append(fill(Circle(x, y, 2), CORAL.shade))
    leaf, _, _ = leaf_path(cx + 12, cy - 36, 30, 16, -30)
    els.append(leaf.el(fill=LEAF.base, stroke=OUTLINE, sw=sw * 0.8))
    els.append(line(Path().M(cx, cy - 47).L(cx + 2, cy - 38), sw * 0.8))
    return els


ABOUT = {1: "star", 2: "heart", 3: "moon", 4: "orange"}


def items(root):
    for n in range(1, 5):
        d = Doc(120, 120, "level 8 item: " + ABOUT[n])
        d.add(item_drawing(n, STROKE_M))
        d.save(level_path(root, 8, "item_%d.svg" % n))


def place_drawing(n, sw, cx=65, cy=65):
    s = shape_of(n, cx, cy)
    return [fill(s, OUTLINE, 0.12), line(dashes(s, 11, 8), sw, OUTLINE, 0.55)]


def places(root):
    for n in range(1, 5):
        d = Doc(130, 130, "level 8 place for the " + ABOUT[n])
        d.add(place_drawing(n, STROKE_M))
        d.save(level_path(root, 8, "place_%d.svg" % n))


def shelf(root):
    d = Doc(520, 80, "level 8 shelf board")
    for x in (70, 450):
        d.add(Path().poly([(x - 14, 34), (x + 14, 34), (x + 14, 50), (x - 2, 76), (x - 14, 76)]).el(
            fill=WOOD.shade, stroke=OUTLINE, sw=STROKE_M))
    d.add(fill(RRect(8, 16, 508, 26, 10), OUTLINE, 0.15))
    d.add(lipped(RRect(4, 6, 512, 32, 10), WOOD, STROKE_M, lip=9))
    d.save(level_path(root, 8, "shelf.svg"))


def bg(root):
    d = backdrop(8, "playroom", PINK.tint, CREAM.tint)
    for row in range(9):
        for col in range(5):
            x = col * 120 + (60 if row % 2 else 0) + 20
            y = row * 110 + 50
            d.add(fill(star(x, y, 14), WHITE, 0.55))
    d.add(fill(RRect(0, 800, 540, 160), WOOD.base, 0.3), fill(RRect(0, 800, 540, 12), WOOD.shade, 0.3))
    vignette(d)
    d.save(level_path(root, 8, "bg.svg"))


def build(root):
    bg(root)
    items(root)
    places(root)
    shelf(root)


# Every picture of this level but its background, with its size (tools/art/gen_art.py checks them).
PICTURES = dict([("item_%d" % n, (120, 120)) for n in range(1, 5)] +
                [("place_%d" % n, (130, 130)) for n in range(1, 5)] + [("shelf", (520, 80))])

LOGO_ABOUT = "star and its outline"


def logo(d):
    """The level's 96x96 logo on the home list (d: its Doc, for gradients)."""
    S = STROKE_S
    k = 0.46
    return [disc(SUN), place(place_drawing(1, S / k * 0.8), 58, 56, k, 65, 65),
            place(item_drawing(1, S / k), 34, 38, k, 60, 60, angle=-14),
            line(Path().M(38, 70).Q(46, 82, 58, 78), S, OUTLINE, 0.6)]

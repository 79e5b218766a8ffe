"""Level 5, the screwed plank: unscrew the lock heads and the plank falls."""

import math

from palette import (OUTLINE, WHITE, CREAM, CORAL, SUN, STONE, WOOD, METAL, GRAIN, STROKE_L,
                     STROKE_M, STROKE_S)
from svg import Doc, Circle, Ellipse, RRect, Path, g, fill, line, lipped, shaded, shadow, rotate
from common import level_path, backdrop, vignette
from common import disc, place


def plank_drawing(sw, w=380, h=90):
    els = [fill(RRect(6, 12, w - 10, h - 14, 16), OUTLINE, 0.15)]
    body = RRect(4, 6, w - 8, h - 14, 16)
    els += lipped(body, WOOD, sw, lip=10)
    # grain: long soft waves and two knots
    for i, y in enumerate((22, 36, 52, 64)):
        p = Path().M(22, y)
        x = 22
        while x < w - 40:
            step = 60 + (i * 17 + x) % 30
            p.Q(x + step / 2, y + (4 if (x // 60 + i) % 2 else -4), x + step, y)
            x += step
        els.append(line(p, 2.5, GRAIN, 0.55))
    for kx, ky in ((w * 0.3, 44), (w * 0.72, 30)):
        els.append(Ellipse(kx, ky, 12, 6).el(fill=WOOD.shade, stroke=GRAIN, sw=2.5))
        els.append(fill(Ellipse(kx, ky, 4, 2), GRAIN))
    els.append(line(body, sw))
    return els


def plank(root):
    d = Doc(380, 90, "level 5 wooden plank")
    d.add(plank_drawing(STROKE_M))
    d.save(level_path(root, 5, "plank.svg"))


def screw_head(cx, cy, r, sw, slot_angle=45):
    els = [fill(Circle(cx + 1, cy + 3, r), OUTLINE, 0.2)]
    els += shaded(Circle(cx, cy, r), METAL, sw, highlight=True)
    els.append(Circle(cx, cy, r * 0.72).el(stroke=METAL.shade, sw=sw * 0.8))
    slot = RRect(cx - r * 0.62, cy - r * 0.13, r * 1.24, r * 0.26, r * 0.13)
    els.append(g([slot.el(fill=OUTLINE)], transform=rotate(slot_angle, cx, cy)))
    return els


def screw_lock(root):
    d = Doc(70, 70, "level 5 screw head")
    d.add(screw_head(35, 34, 30, STROKE_M))
    d.save(level_path(root, 5, "screw_lock.svg"))


def wall(root):
    d = Doc(540, 960, "level 5 brick wall")
    d.add(fill(RRect(0, 0, 540, 960), CREAM.shade))
    bw, bh = 90, 44
    for row in range(960 // bh + 1):
        off = (bw / 2) if row % 2 else 0
        for col in range(-1, 540 // bw + 1):
            x = col * bw + off + 3
            y = row * bh + 3
            tone = (CORAL.tint, WOOD.tint, CREAM.base)[(row * 7 + col * 3) % 3]
            d.add(fill(RRect(x, y, bw - 6, bh - 6, 8), tone))
    vignette(d, opacity=0.14)
    d.save(level_path(root, 5, "wall.svg"))


def bg(root):
    d = backdrop(5, "workshop pegboard", WOOD.tint, CREAM.tint)
    d.add(fill(RRect(30, 90, 480, 640, 24), WOOD.base, 0.3))
    for row in range(15):
        for col in range(11):
            d.add(fill(Circle(60 + col * 42, 120 + row * 42, 5), WOOD.shade, 0.4))
    # a workbench along the bottom
    d.add(fill(RRect(0, 780, 540, 40), WOOD.base, 0.6), fill(RRect(0, 820, 540, 140), WOOD.shade, 0.35))
    for x in (60, 480):
        d.add(fill(RRect(x - 14, 820, 28, 140), WOOD.shade, 0.35))
    vignette(d)
    d.save(level_path(root, 5, "bg.svg"))


def build(root):
    bg(root)
    wall(root)
    plank(root)
    screw_lock(root)


# Every picture of this level but its background, with its size (tools/art/gen_art.py checks them).
PICTURES = {"plank": (380, 90), "screw_lock": (70, 70), "wall": (540, 960)}

LOGO_ABOUT = "two planks held by screws"


def logo(d):
    """The level's 96x96 logo on the home list (d: its Doc, for gradients)."""
    S = STROKE_S
    # two planks held by the level's own screws: no padlock, which would read as "locked"
    k = 0.2
    return ([disc(WOOD), place(plank_drawing(S / k), 48, 34, k, 190, 45, angle=-6),
             place(plank_drawing(S / k), 48, 64, k, 190, 45, angle=5)] +
            screw_head(24, 36, 8, S, 30) + screw_head(70, 31, 8, S, 110) +
            screw_head(26, 62, 8, S, 70) + screw_head(72, 67, 8, S, 150))

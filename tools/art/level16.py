"""Level 16, the rug: a rug lies over a trapdoor in the floor; slide it aside, open the
trapdoor and take the gem inside.

rug.svg (260x220) lies centred over hatch.svg (130x130), which sits BUMP_X to the right of the
rug's middle; bump.svg is the rug raised over it, kept over the trapdoor (and cut to the rug)
while the rug slides. hatch_open.svg is the same trapdoor on the same layout, its
lid swung up and the dark hole showing; gem.svg (96x96, drawn 80 wide) sits in the hole's
middle. The rug's fringe runs along its short sides, the ones it slides toward.
"""

import math

from palette import OUTLINE, WHITE, CREAM, CORAL, SUN, SKY, GRAPE, WOOD, GRAIN, STROKE_M, STROKE_L
from svg import Doc, Circle, Ellipse, RRect, Path, fill, line, lipped, shaded, shadow, faceted_star
from common import level_path, backdrop, vignette
from title import sparkle

RUG_W, RUG_H = 260, 220
HATCH = 130
# How far right of the rug's middle the trapdoor lies (the scene places both from it).
BUMP_X = 44
# bump.svg: the rug raised over the trapdoor, laid over the rug where the trapdoor is.
BUMP_W, BUMP_H = 110, 84


def rug_drawing(sw, w=RUG_W, h=RUG_H):
    els = [fill(RRect(6, 10, w - 12, h - 12, 10), OUTLINE, 0.14)]
    # fringe on the short sides
    for i in range(11):
        y = 24 + i * (h - 48) / 10
        els.append(line(Path().M(4, y).L(18, y), sw * 0.7, CREAM.shade))
        els.append(line(Path().M(w - 18, y).L(w - 4, y), sw * 0.7, CREAM.shade))
    body = RRect(16, 8, w - 32, h - 20, 10)
    els += shaded(body, CORAL, sw, k=0.94)
    els.append(RRect(34, 24, w - 68, h - 52, 8).el(fill=SUN.base, stroke=OUTLINE, sw=sw * 0.6))
    els.append(RRect(48, 38, w - 96, h - 80, 6).el(fill=CORAL.shade, stroke=OUTLINE, sw=sw * 0.6))
    cx, cy = w / 2, (h - 12) / 2 + 8
    diamond = Path().poly([(cx, cy - 34), (cx + 44, cy), (cx, cy + 34), (cx - 44, cy)])
    els.append(diamond.el(fill=SUN.base, stroke=OUTLINE, sw=sw * 0.6))
    els.append(fill(Path().poly([(cx, cy - 15), (cx + 20, cy), (cx, cy + 15), (cx - 20, cy)]), CREAM.base))
    return els


def rug(root):
    d = Doc(RUG_W, RUG_H, "level 16 rug")
    d.add(rug_drawing(STROKE_L))
    d.save(level_path(root, 16, "rug.svg"))


def crescent(bx, by, rx, ry, dx, dy, a0, a1, steps=24):
    """The part of the ellipse at (bx, by) outside its copy moved by (dx, dy), between the angles
    a0 and a1 (degrees, SVG y down): a lit or shaded rim of a rounded mound."""
    out, back = [], []
    for i in range(steps + 1):
        t = math.radians(a0 + (a1 - a0) * i / steps)
        out.append((bx + rx * math.cos(t), by + ry * math.sin(t)))
        back.append((bx + dx + rx * 0.92 * math.cos(t), by + dy + ry * 0.92 * math.sin(t)))
    return Path().poly(out + back[::-1])


def bump_drawing(sw, bx=BUMP_W / 2, by=BUMP_H / 2, rx=46, ry=34):
    """The rug raised by the trapdoor under it, drawn over the rug wherever the rug lies on it:
    only light and shade, so the rug's own weave shows through, lit on the mound's upper left and
    in shadow on its lower right, where the mound's outline is."""
    return [fill(crescent(bx + 5, by + 5, rx, ry, -10, -8, -30, 150), OUTLINE, 0.12),
            fill(crescent(bx, by, rx, ry, 14, 11, 130, 330), WHITE, 0.28),
            fill(crescent(bx, by, rx, ry, -12, -9, -40, 140), OUTLINE, 0.22),
            line(Path().poly([(bx + rx * math.cos(math.radians(a)), by + ry * math.sin(math.radians(a)))
                              for a in range(-40, 141, 10)], closed=False), sw * 0.5)]


def bump(root):
    d = Doc(BUMP_W, BUMP_H, "level 16 bump: the rug raised over the trapdoor")
    d.add(bump_drawing(STROKE_L))
    d.save(level_path(root, 16, "bump.svg"))


def hatch_frame(sw, k=HATCH / 170):
    return [fill(RRect(4 * k, 8 * k, 162 * k, 160 * k, 14 * k), OUTLINE, 0.14),
            RRect(4 * k, 4 * k, 162 * k, 162 * k, 14 * k).el(fill=WOOD.shade, stroke=OUTLINE, sw=sw)]


def hatch_lid(sw, k=HATCH / 170):
    els = lipped(RRect(16 * k, 16 * k, 138 * k, 138 * k, 10 * k), WOOD, sw, lip=8 * k)
    for x in (62, 108):
        els.append(line(Path().M(x * k, 20 * k).L(x * k, 150 * k), sw * 0.5, GRAIN))
    # the ring to lift it by
    els.append(Circle(85 * k, 85 * k, 18 * k).el(fill="none", stroke=OUTLINE, sw=sw * 2.2))
    els.append(Circle(85 * k, 85 * k, 18 * k).el(fill="none", stroke=SUN.base, sw=sw * 0.9))
    return els


def hatch(root):
    d = Doc(HATCH, HATCH, "level 16 trapdoor, closed")
    d.add(hatch_frame(STROKE_M), hatch_lid(STROKE_M))
    d.save(level_path(root, 16, "hatch.svg"))


def hatch_open(root):
    d = Doc(HATCH, HATCH, "level 16 trapdoor, open: a dark hole with a soft glow")
    sw, k = STROKE_M, HATCH / 170
    d.add(hatch_frame(sw))
    d.add(RRect(16 * k, 16 * k, 138 * k, 138 * k, 10 * k).el(fill=GRAPE.shade, stroke=OUTLINE, sw=sw))
    d.add(fill(RRect(16 * k, 16 * k, 138 * k, 30 * k, 10 * k), OUTLINE, 0.35))
    d.add(fill(Circle(85 * k, 92 * k, 52 * k), SUN.tint, 0.35))
    d.save(level_path(root, 16, "hatch_open.svg"))


def gem_drawing(sw, cx=48, cy=50, r=34):
    top = Path().poly([(cx - r, cy - 8), (cx - r * 0.5, cy - r * 0.7), (cx + r * 0.5, cy - r * 0.7), (cx + r, cy - 8)])
    body = Path().poly([(cx - r, cy - 8), (cx + r, cy - 8), (cx, cy + r)])
    return [shadow(cx, cy + r + 6, r * 0.7, 5),
            body.el(fill=SKY.shade, stroke=OUTLINE, sw=sw),
            fill(Path().poly([(cx - r * 0.5, cy - 8), (cx + r * 0.2, cy - 8), (cx, cy + r - 6)]), SKY.base),
            top.el(fill=SKY.base, stroke=OUTLINE, sw=sw),
            fill(Path().poly([(cx - r * 0.45, cy - r * 0.62), (cx - 2, cy - r * 0.62), (cx - 10, cy - 10), (cx - r + 8, cy - 10)]),
                 WHITE, 0.6)]


def gem(root):
    d = Doc(96, 96, "level 16 blue gem")
    d.add(gem_drawing(STROKE_M))
    d.add(sparkle(80, 20, 10, WHITE))
    d.save(level_path(root, 16, "gem.svg"))


def window(d):
    """The window on the wall: a painted wooden frame with the outline every prop has, the sky
    and a cloud in its panes, and a sill under it."""
    sw = STROKE_M
    d.add(fill(RRect(186, 206, 168, 186, 16), OUTLINE, 0.12))
    d.add(RRect(182, 196, 176, 188, 16).el(fill=WHITE, stroke=OUTLINE, sw=sw))
    d.add(RRect(196, 210, 148, 160, 8).el(fill=SKY.tint, stroke=OUTLINE, sw=sw * 0.75))
    d.add(fill(Path().M(206, 340).Q(230, 322, 258, 330).Q(276, 316, 300, 326).Q(326, 322, 334, 340).Z(), WHITE, 0.9))
    d.add(RRect(266, 210, 8, 160).el(fill=WHITE, stroke=OUTLINE, sw=sw * 0.6))
    d.add(RRect(196, 286, 148, 8).el(fill=WHITE, stroke=OUTLINE, sw=sw * 0.6))
    d.add(RRect(170, 378, 200, 16, 6).el(fill=WOOD.base, stroke=OUTLINE, sw=sw))


def bg(root):
    d = backdrop(16, "a living room: papered wall, wooden floor", SUN.tint, WOOD.tint)
    for x in range(0, 540, 60):
        d.add(fill(RRect(x + 24, 0, 12, 560, 6), WHITE, 0.35))
    d.add(fill(RRect(0, 540, 540, 420), WOOD.base, 0.45))
    for y in range(560, 960, 70):
        d.add(fill(RRect(0, y, 540, 4), GRAIN, 0.12))
    d.add(fill(RRect(0, 530, 540, 16), WOOD.shade, 0.5))
    window(d)
    vignette(d)
    d.save(level_path(root, 16, "bg.svg"))


def build(root):
    bg(root)
    rug(root)
    bump(root)
    hatch(root)
    hatch_open(root)
    gem(root)


# Every picture of this level but its background, with its size (tools/art/gen_art.py checks them).
PICTURES = {"rug": (RUG_W, RUG_H), "bump": (BUMP_W, BUMP_H), "hatch": (HATCH, HATCH), "hatch_open": (HATCH, HATCH), "gem": (96, 96)}

LOGO_ABOUT = "rug turned back from a gem"


def logo(d):
    """The level's 96x96 logo on the home list (d: its Doc, for gradients)."""
    from common import disc, place
    from palette import STROKE_S as S
    k = 0.26
    return [disc(SUN), place(gem_drawing(S / 0.5), 64, 40, 0.5, 48, 50),
            place(rug_drawing(S / k), 36, 60, k, RUG_W / 2, RUG_H / 2, angle=-18)]

"""Level 16, the rug: a rug lies over a trapdoor in the floor; slide it aside, open the
trapdoor and take the gem inside.

rug.svg (300x240) lies over hatch.svg (170x170); hatch_open.svg is the same trapdoor on the
same layout, its lid swung up and the dark hole showing; gem.svg (96x96) sits in the hole's
middle. The rug's fringe runs along its short sides, the ones it slides toward.
"""

from palette import OUTLINE, WHITE, CREAM, CORAL, SUN, SKY, GRAPE, WOOD, GRAIN, STROKE_M, STROKE_L
from svg import Doc, Circle, Ellipse, RRect, Path, fill, line, lipped, shaded, shadow, faceted_star
from common import level_path, backdrop, vignette
from title import sparkle


def rug_drawing(sw, w=300, h=240):
    els = [fill(RRect(6, 10, w - 12, h - 12, 10), OUTLINE, 0.14)]
    # fringe on the short sides
    for i in range(11):
        y = 24 + i * (h - 48) / 10
        els.append(line(Path().M(4, y).L(18, y), sw * 0.7, CREAM.shade))
        els.append(line(Path().M(w - 18, y).L(w - 4, y), sw * 0.7, CREAM.shade))
    body = RRect(16, 8, w - 32, h - 20, 10)
    els += shaded(body, CORAL, sw, k=0.94)
    els.append(RRect(36, 26, w - 72, h - 56, 8).el(fill=SUN.base, stroke=OUTLINE, sw=sw * 0.6))
    els.append(RRect(52, 42, w - 104, h - 88, 6).el(fill=CORAL.shade, stroke=OUTLINE, sw=sw * 0.6))
    cx, cy = w / 2, (h - 12) / 2 + 8
    diamond = Path().poly([(cx, cy - 44), (cx + 62, cy), (cx, cy + 44), (cx - 62, cy)])
    els.append(diamond.el(fill=SUN.base, stroke=OUTLINE, sw=sw * 0.6))
    els.append(fill(Path().poly([(cx, cy - 20), (cx + 28, cy), (cx, cy + 20), (cx - 28, cy)]), CREAM.base))
    # a lump: the rug lies over something on its right half
    els.append(fill(Ellipse(cx + 70, cy - 4, 56, 50), WHITE, 0.18))
    els.append(line(Path().M(cx + 22, cy + 46).Q(cx + 70, cy + 60, cx + 118, cy + 44), sw * 0.5, OUTLINE))
    return els


def rug(root):
    d = Doc(300, 240, "level 16 rug with a lump on its right half")
    d.add(rug_drawing(STROKE_L))
    d.save(level_path(root, 16, "rug.svg"))


def hatch_frame(sw):
    return [fill(RRect(4, 8, 162, 160, 14), OUTLINE, 0.14),
            RRect(4, 4, 162, 162, 14).el(fill=WOOD.shade, stroke=OUTLINE, sw=sw)]


def hatch_lid(sw):
    els = lipped(RRect(16, 16, 138, 138, 10), WOOD, sw, lip=8)
    for x in (62, 108):
        els.append(line(Path().M(x, 20).L(x, 150), sw * 0.5, GRAIN))
    # the ring to lift it by
    els.append(Circle(85, 85, 18).el(fill="none", stroke=OUTLINE, sw=sw * 2.2))
    els.append(Circle(85, 85, 18).el(fill="none", stroke=SUN.base, sw=sw * 0.9))
    return els


def hatch(root):
    d = Doc(170, 170, "level 16 trapdoor, closed")
    d.add(hatch_frame(STROKE_M), hatch_lid(STROKE_M))
    d.save(level_path(root, 16, "hatch.svg"))


def hatch_open(root):
    d = Doc(170, 170, "level 16 trapdoor, open: a dark hole with a soft glow")
    sw = STROKE_M
    d.add(hatch_frame(sw))
    d.add(RRect(16, 16, 138, 138, 10).el(fill=GRAPE.shade, stroke=OUTLINE, sw=sw))
    d.add(fill(RRect(16, 16, 138, 30, 10), OUTLINE, 0.35))
    d.add(fill(Circle(85, 92, 52), SUN.tint, 0.35))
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


def bg(root):
    d = backdrop(16, "a living room: papered wall, wooden floor", SUN.tint, WOOD.tint)
    for x in range(0, 540, 60):
        d.add(fill(RRect(x + 24, 0, 12, 560, 6), WHITE, 0.35))
    d.add(fill(RRect(0, 540, 540, 420), WOOD.base, 0.45))
    for y in range(560, 960, 70):
        d.add(fill(RRect(0, y, 540, 4), GRAIN, 0.12))
    d.add(fill(RRect(0, 530, 540, 16), WOOD.shade, 0.5))
    # a window with the sky in it
    d.add(fill(RRect(190, 200, 160, 180, 14), SKY.tint), fill(RRect(266, 200, 8, 180), WHITE, 0.8),
          fill(RRect(190, 286, 160, 8), WHITE, 0.8))
    vignette(d)
    d.save(level_path(root, 16, "bg.svg"))


def build(root):
    bg(root)
    rug(root)
    hatch(root)
    hatch_open(root)
    gem(root)


# Every picture of this level but its background, with its size (tools/art/gen_art.py checks them).
PICTURES = {"rug": (300, 240), "hatch": (170, 170), "hatch_open": (170, 170), "gem": (96, 96)}

LOGO_ABOUT = "rug turned back from a gem"


def logo(d):
    """The level's 96x96 logo on the home list (d: its Doc, for gradients)."""
    from common import disc, place
    from palette import STROKE_S as S
    k = 0.26
    return [disc(SUN), place(gem_drawing(S / 0.5), 64, 40, 0.5, 48, 50),
            place(rug_drawing(S / k), 36, 60, k, 150, 120, angle=-18)]

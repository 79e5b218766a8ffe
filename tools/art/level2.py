"""Level 2, the crooked picture: a framed landscape hanging on a nail at its centre.

The horizon, the house walls and the tree trunk are all straight, so any tilt
of board.svg is easy to see.
"""

from palette import (OUTLINE, WHITE, CREAM, CORAL, SUN, SKY, RED, LEAF, WOOD, METAL, GRAIN,
                     STROKE_L, STROKE_M, STROKE_S)
from svg import Doc, Circle, Ellipse, RRect, Path, fill, line, lipped, shaded, shadow
from common import level_path, backdrop, vignette
from title import sparkle
from common import disc, place


def landscape(d, sw):
    """The framed picture in a 360x280 box."""
    sky = d.linear("l2sky", 0, 34, 0, 190, [(0, SKY.base), (1, SKY.tint)]) if d else SKY.tint
    els = []
    frame = RRect(6, 6, 348, 266, 20)
    els += lipped(frame, WOOD, sw, lip=12)
    # grain on the frame
    for y in (15, 258):
        els.append(line(Path().M(40, y).Q(120, y - 3, 200, y).Q(260, y + 3, 320, y), 2.5, WOOD.shade))
    inner = RRect(30, 30, 300, 214, 8)
    els.append(fill(inner, sky))
    els.append(fill(Circle(282, 76, 24), SUN.base))
    els.append(line(Circle(282, 76, 24), sw * 0.7))
    els.append(fill(Ellipse(90, 70, 34, 12), WHITE, 0.85))
    # ground up to a dead straight horizon
    els.append(fill(RRect(30, 186, 300, 58, 0), LEAF.base))
    els.append(fill(RRect(30, 214, 300, 30, 0), LEAF.shade))
    els.append(line(Path().M(30, 186).L(330, 186), sw * 0.7))
    # house
    els.append(RRect(70, 126, 92, 72, 4).el(fill=CREAM.base, stroke=OUTLINE, sw=sw * 0.7))
    els.append(Path().poly([(60, 130), (116, 86), (172, 130)]).el(fill=RED.base, stroke=OUTLINE, sw=sw * 0.7))
    els.append(RRect(104, 160, 24, 38, 3).el(fill=WOOD.base, stroke=OUTLINE, sw=sw * 0.6))
    els.append(RRect(80, 140, 18, 18, 2).el(fill=SKY.tint, stroke=OUTLINE, sw=sw * 0.6))
    els.append(RRect(136, 140, 18, 18, 2).el(fill=SKY.tint, stroke=OUTLINE, sw=sw * 0.6))
    # tree with a straight trunk
    els.append(RRect(246, 136, 16, 60, 3).el(fill=WOOD.shade, stroke=OUTLINE, sw=sw * 0.7))
    els += shaded(Circle(254, 124, 32), LEAF, sw * 0.7)
    els.append(line(inner, sw * 0.7))
    return els


def board(root):
    d = Doc(360, 280, "level 2 framed picture")
    d.add(landscape(d, STROKE_L))
    d.save(level_path(root, 2, "board.svg"))


def nail(root):
    d = Doc(24, 24, "level 2 nail head")
    d.add(fill(Circle(13, 14, 9), OUTLINE, 0.25))
    d.add(shaded(Circle(12, 12, 9), METAL, STROKE_S, highlight=True))
    d.save(level_path(root, 2, "nail.svg"))


def bg(root):
    d = backdrop(2, "living-room wall", WOOD.tint, CREAM.tint)
    for i in range(0, 540, 60):
        d.add(fill(RRect(i, 0, 30, 640), WHITE, 0.35))
    # wainscot and floor
    d.add(fill(RRect(0, 640, 540, 180), WOOD.base, 0.35), fill(RRect(0, 640, 540, 14), WOOD.shade, 0.4))
    for x in range(30, 540, 120):
        d.add(fill(RRect(x, 676, 80, 110, 10), WHITE, 0.2))
    d.add(fill(RRect(0, 820, 540, 140), WOOD.shade, 0.45))
    for y in (860, 910):
        d.add(fill(RRect(0, y, 540, 4), GRAIN, 0.2))
    vignette(d)
    d.save(level_path(root, 2, "bg.svg"))


def build(root):
    bg(root)
    board(root)
    nail(root)


# Every picture of this level but its background, with its size (tools/art/gen_art.py checks them).
PICTURES = {"board": (360, 280), "nail": (24, 24)}

LOGO_ABOUT = "tilted picture frame"


def logo(d):
    """The level's 96x96 logo on the home list (d: its Doc, for gradients)."""
    S = STROKE_S
    k = 0.22
    return [disc(SKY), line(Path().M(48, 12).L(30, 34).M(48, 12).L(66, 30), S),
            place(landscape(d, S / k), 48, 54, k, 180, 140, angle=14),
            Circle(48, 12, 4).el(fill=METAL.base, stroke=OUTLINE, sw=2)]

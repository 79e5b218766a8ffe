"""Level 20, two pictures of one house: find what differs.

scene_a.svg and scene_b.svg (460x300) are one drawing but for DIFFERENCES, each at an (x, y)
of the picture (SVG, y down), where the scene puts the spot a tap finds. ring.svg (96x96)
rings a spot found, cross.svg (64x64) marks a miss.
"""

from palette import OUTLINE, WHITE, CREAM, CORAL, TEAL, SUN, SKY, RED, LEAF, WOOD, GRAIN, STONE, STROKE_M, STROKE_S
from svg import Doc, Circle, Ellipse, RRect, Path, fill, line, lipped, shaded, shadow, cloud, faceted_star
from common import level_path, backdrop, vignette

# what differs, and where: the cloud is gone, the door is another colour, an apple is gone
DIFFERENCES = [("cloud", 96, 58), ("door", 300, 236), ("apple", 134, 146)]


def scene(b, sw):
    els = [RRect(3, 3, 454, 294, 18).el(fill=SKY.tint, stroke=OUTLINE, sw=sw)]
    els.append(fill(RRect(6, 230, 448, 64, 14), LEAF.base))
    els += shaded(Circle(400, 56, 26), SUN, sw)
    if not b:
        els.append(cloud(96, 58, 90, 44).el(fill=WHITE, stroke=OUTLINE, sw=sw))
    els.append(cloud(250, 48, 70, 34).el(fill=WHITE, stroke=OUTLINE, sw=sw))
    # the house
    els += shaded(RRect(236, 150, 140, 110, 6), CREAM, sw)
    els.append(Path().poly([(222, 154), (306, 92), (390, 154)]).el(fill=RED.base, stroke=OUTLINE, sw=sw))
    door = RRect(284, 206, 34, 54, 8)
    els.append(door.el(fill=TEAL.base if b else RED.base, stroke=OUTLINE, sw=sw))
    els.append(fill(Circle(310, 236, 3), OUTLINE))
    for wx in (250, 336):
        els.append(RRect(wx, 170, 28, 28, 4).el(fill=SKY.base, stroke=OUTLINE, sw=sw))
    # the apple tree
    els.append(RRect(100, 170, 20, 80, 6).el(fill=WOOD.base, stroke=OUTLINE, sw=sw))
    els += shaded(Circle(110, 140, 52), LEAF, sw)
    for i, (ax, ay) in enumerate(((86, 124), (134, 146), (100, 162))):
        if b and i == 1:
            continue
        els.append(Circle(ax, ay, 8).el(fill=RED.base, stroke=OUTLINE, sw=sw * 0.8))
    for fx in (40, 180, 420):
        els.append(Circle(fx, 262, 6).el(fill=WHITE, stroke=OUTLINE, sw=sw * 0.7))
        els.append(fill(Circle(fx, 262, 2.5), SUN.base))
    return els


def scenes(root):
    for b, name in ((False, "scene_a"), (True, "scene_b")):
        d = Doc(460, 300, "level 20 house picture " + ("B, three things changed" if b else "A"))
        d.add(scene(b, STROKE_S))
        d.save(level_path(root, 20, name + ".svg"))


def marks(root):
    d = Doc(96, 96, "level 20 ring round a difference found")
    d.add(Circle(48, 48, 40).el(fill="none", stroke=WHITE, sw=12))
    d.add(Circle(48, 48, 40).el(fill="none", stroke=CORAL.base, sw=7))
    d.save(level_path(root, 20, "ring.svg"))
    d = Doc(64, 64, "level 20 cross where a tap missed")
    d.add(line(Path().M(14, 14).L(50, 50).M(50, 14).L(14, 50), 14, WHITE))
    d.add(line(Path().M(14, 14).L(50, 50).M(50, 14).L(14, 50), 8, RED.base))
    d.save(level_path(root, 20, "cross.svg"))


def bg(root):
    d = backdrop(20, "a gallery wall", CREAM.tint, SUN.tint)
    for y in range(0, 960, 80):
        d.add(fill(RRect(0, y, 540, 2), WOOD.shade, 0.15))
    vignette(d)
    d.save(level_path(root, 20, "bg.svg"))


def build(root):
    bg(root)
    scenes(root)
    marks(root)


# Every picture of this level but its background, with its size (tools/art/gen_art.py checks them).
PICTURES = {"scene_a": (460, 300), "scene_b": (460, 300), "ring": (96, 96), "cross": (64, 64)}

LOGO_ABOUT = "two small pictures, one ringed"


def logo(d):
    """The level's 96x96 logo on the home list (d: its Doc, for gradients)."""
    from common import disc, place
    from palette import STROKE_S as S
    k = 0.15
    return [disc(CORAL), place(scene(False, S / k), 48, 30, k, 230, 150),
            place(scene(True, S / k), 48, 68, k, 230, 150),
            Circle(58, 72, 9).el(fill="none", stroke=WHITE, sw=5), Circle(58, 72, 9).el(fill="none", stroke=CORAL.base, sw=3)]

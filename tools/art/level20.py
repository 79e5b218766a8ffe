"""Level 20, two pictures of one house: find what differs.

scene.svg (460x300) is what both pictures share; the scene lays the things that may differ
over it, as pictures of their own at the (x, y) of DIFFERENCES (SVG, y down): the first
picture has the cloud, the red door and the apple, the second the teal door alone. ring.svg
(96x96) rings a spot found, cross.svg (64x64) marks a miss.
"""

from palette import OUTLINE, WHITE, CREAM, CORAL, TEAL, SUN, SKY, RED, LEAF, WOOD, GRAIN, STONE, STROKE_M, STROKE_S
from svg import Doc, Circle, Ellipse, RRect, Path, fill, line, lipped, shaded, shadow, cloud, faceted_star
from common import level_path, backdrop, vignette

# what differs, and where: the cloud is gone, the door is another colour, an apple is gone
DIFFERENCES = [("cloud", 96, 58), ("door", 301, 233), ("apple", 134, 146)]
# The pictures laid over the shared one: (object name, picture in the first, in the second, size).
ITEMS = [("Cloud", "cloud", None, (96, 52)), ("Door", "door_red", "door_teal", (40, 60)), ("Apple", "apple", None, (20, 20))]


def scene(sw):
    els = [RRect(3, 3, 454, 294, 18).el(fill=SKY.tint, stroke=OUTLINE, sw=sw)]
    els.append(fill(RRect(6, 230, 448, 64, 14), LEAF.base))
    els += shaded(Circle(400, 56, 26), SUN, sw)
    els.append(cloud(250, 48, 70, 34).el(fill=WHITE, stroke=OUTLINE, sw=sw))
    # the house
    els += shaded(RRect(236, 150, 140, 110, 6), CREAM, sw)
    els.append(Path().poly([(222, 154), (306, 92), (390, 154)]).el(fill=RED.base, stroke=OUTLINE, sw=sw))
    for wx in (250, 336):
        els.append(RRect(wx, 170, 28, 28, 4).el(fill=SKY.base, stroke=OUTLINE, sw=sw))
    # the apple tree
    els.append(RRect(100, 170, 20, 80, 6).el(fill=WOOD.base, stroke=OUTLINE, sw=sw))
    els += shaded(Circle(110, 140, 52), LEAF, sw)
    for i, (ax, ay) in enumerate(((86, 124), (134, 146), (100, 162))):
        if i == 1:
            continue
        els.append(Circle(ax, ay, 8).el(fill=RED.base, stroke=OUTLINE, sw=sw * 0.8))
    for fx in (40, 180, 420):
        els.append(Circle(fx, 262, 6).el(fill=WHITE, stroke=OUTLINE, sw=sw * 0.7))
        els.append(fill(Circle(fx, 262, 2.5), SUN.base))
    return els


def door(tone, sw):
    return [RRect(3, 3, 34, 54, 8).el(fill=tone.base, stroke=OUTLINE, sw=sw), fill(Circle(29, 33, 3), OUTLINE)]


def scenes(root):
    d = Doc(460, 300, "level 20 house picture, without the things that differ")
    d.add(scene(STROKE_S))
    d.save(level_path(root, 20, "scene.svg"))
    d = Doc(96, 52, "level 20 cloud")
    d.add(cloud(48, 26, 90, 44).el(fill=WHITE, stroke=OUTLINE, sw=STROKE_S))
    d.save(level_path(root, 20, "cloud.svg"))
    for tone, name in ((RED, "door_red"), (TEAL, "door_teal")):
        d = Doc(40, 60, "level 20 door")
        d.add(door(tone, STROKE_S))
        d.save(level_path(root, 20, name + ".svg"))
    d = Doc(20, 20, "level 20 apple")
    d.add(Circle(10, 10, 8).el(fill=RED.base, stroke=OUTLINE, sw=STROKE_S * 0.8))
    d.save(level_path(root, 20, "apple.svg"))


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
PICTURES = {"scene": (460, 300), "cloud": (96, 52), "door_red": (40, 60), "door_teal": (40, 60), "apple": (20, 20),
            "ring": (96, 96), "cross": (64, 64)}

LOGO_ABOUT = "two small pictures, one ringed"


def logo(d):
    """The level's 96x96 logo on the home list (d: its Doc, for gradients)."""
    from common import disc, place
    from palette import STROKE_S as S
    k = 0.15
    return [disc(CORAL), place(scene(S / k), 48, 30, k, 230, 150),
            place(scene(S / k), 48, 68, k, 230, 150),
            Circle(58, 72, 9).el(fill="none", stroke=WHITE, sw=5), Circle(58, 72, 9).el(fill="none", stroke=CORAL.base, sw=3)]

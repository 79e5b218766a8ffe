"""Level 20, two pictures of one house: find what differs.

scene.svg (460x300) is what both pictures share; the scene lays the things that may differ
over it, as pictures of their own at the (x, y) of DIFFERENCES (SVG, y down): the first
picture has the cloud, the dark red door with its round top, the apple, the chimney and a
flower, the second a pale teal door with a flat top alone. The two doors differ in shape and in lightness, not in colour
alone (at least 3:1 under colour-blind simulations; tests/levels holds them to it). ring.svg
(96x96) rings a spot found, cross.svg (64x64) marks a miss, near.svg (56x56) a tap close to a
difference, which is no miss.
"""

from palette import OUTLINE, WHITE, CREAM, CORAL, TEAL, SUN, SKY, RED, LEAF, WOOD, GRAIN, STONE, STROKE_M, STROKE_S
from svg import Doc, Circle, Ellipse, RRect, Path, fill, line, lipped, shaded, shadow, cloud, faceted_star
from common import level_path, backdrop, vignette

# what differs, and where: the cloud is gone, the door is another, an apple, the chimney and a
# flower are gone
DIFFERENCES = [("cloud", 96, 58), ("door", 301, 233), ("apple", 134, 146), ("chimney", 350, 113),
               ("flower", 420, 262)]
# The pictures laid over the shared one: (object name, picture in the first, in the second, size).
ITEMS = [("Cloud", "cloud", None, (96, 52)), ("Door", "door_round", "door_flat", (40, 60)), ("Apple", "apple", None, (20, 20)),
         ("Chimney", "chimney", None, (24, 38)), ("Flower", "flower", None, (16, 16))]
# The roof's right slope, from its ridge down to its eave (the chimney stands on it).
RIDGE, EAVE = (306, 92), (390, 154)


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
    for fx in (40, 180):
        els += flower(fx, 262, sw)
    return els


def flower(x, y, sw):
    return [Circle(x, y, 6).el(fill=WHITE, stroke=OUTLINE, sw=sw * 0.7), fill(Circle(x, y, 2.5), SUN.base)]


def chimney(sw, x0=338, y0=94):
    """The chimney on the roof's right slope, in its own 24x38 picture whose top left is (x0, y0)
    of the scene: its foot follows the slope, so it stands on the roof."""
    def roof_y(x):
        return RIDGE[1] + (EAVE[1] - RIDGE[1]) * (x - RIDGE[0]) / (EAVE[0] - RIDGE[0]) - y0
    left, right = 4, 20
    stack = Path().poly([(left, 8), (right, 8), (right, roof_y(x0 + right) + 2), (left, roof_y(x0 + left) + 2)])
    return [stack.el(fill=RED.shade, stroke=OUTLINE, sw=sw),
            RRect(2, 3, 20, 6, 2).el(fill=STONE.shade, stroke=OUTLINE, sw=sw * 0.8)]


def door(round_top, colour, sw):
    """A door 34 wide standing on the picture's 57: with a round top (its arch reaches the top of
    the picture) or a flat one under a lintel, so the two differ in shape as well."""
    if round_top:
        shape = Path().M(3, 57).L(3, 20).Q(3, 3, 20, 3).Q(37, 3, 37, 20).L(37, 57).Z()
        return [shape.el(fill=colour, stroke=OUTLINE, sw=sw), fill(Circle(29, 36, 3), OUTLINE)]
    return [RRect(3, 14, 34, 43, 2).el(fill=colour, stroke=OUTLINE, sw=sw),
            RRect(1, 9, 38, 6, 2).el(fill=WOOD.base, stroke=OUTLINE, sw=sw * 0.8),
            fill(Circle(29, 38, 3), OUTLINE)]


def scenes(root):
    d = Doc(460, 300, "level 20 house picture, without the things that differ")
    d.add(scene(STROKE_S))
    d.save(level_path(root, 20, "scene.svg"))
    d = Doc(96, 52, "level 20 cloud")
    d.add(cloud(48, 26, 90, 44).el(fill=WHITE, stroke=OUTLINE, sw=STROKE_S))
    d.save(level_path(root, 20, "cloud.svg"))
    for round_top, colour, name in ((True, RED.shade, "door_round"), (False, TEAL.tint, "door_flat")):
        d = Doc(40, 60, "level 20 door, " + ("dark red with a round top" if round_top else "pale teal with a flat top"))
        d.add(door(round_top, colour, STROKE_S))
        d.save(level_path(root, 20, name + ".svg"))
    d = Doc(20, 20, "level 20 apple")
    d.add(Circle(10, 10, 8).el(fill=RED.base, stroke=OUTLINE, sw=STROKE_S * 0.8))
    d.save(level_path(root, 20, "apple.svg"))
    d = Doc(24, 38, "level 20 chimney on the roof")
    d.add(chimney(STROKE_S))
    d.save(level_path(root, 20, "chimney.svg"))
    d = Doc(16, 16, "level 20 flower in the grass")
    d.add(flower(8, 8, STROKE_S))
    d.save(level_path(root, 20, "flower.svg"))


def marks(root):
    d = Doc(96, 96, "level 20 ring round a difference found")
    d.add(Circle(48, 48, 40).el(fill="none", stroke=WHITE, sw=12))
    d.add(Circle(48, 48, 40).el(fill="none", stroke=CORAL.base, sw=7))
    d.save(level_path(root, 20, "ring.svg"))
    d = Doc(64, 64, "level 20 cross where a tap missed")
    d.add(line(Path().M(14, 14).L(50, 50).M(50, 14).L(14, 50), 14, WHITE))
    d.add(line(Path().M(14, 14).L(50, 50).M(50, 14).L(14, 50), 8, RED.base))
    d.save(level_path(root, 20, "cross.svg"))
    d = Doc(56, 56, "level 20 soft ring where a tap came close to a difference")
    d.add(Circle(28, 28, 20).el(fill="none", stroke=WHITE, sw=9))
    d.add(Circle(28, 28, 20).el(fill="none", stroke=STONE.shade, sw=4))
    d.save(level_path(root, 20, "near.svg"))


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
PICTURES = {"scene": (460, 300), "cloud": (96, 52), "door_round": (40, 60), "door_flat": (40, 60), "apple": (20, 20),
            "chimney": (24, 38), "flower": (16, 16), "ring": (96, 96), "cross": (64, 64), "near": (56, 56)}

LOGO_ABOUT = "two small pictures, one ringed"


def logo(d):
    """The level's 96x96 logo on the home list (d: its Doc, for gradients)."""
    from common import disc, place
    from palette import STROKE_S as S
    k = 0.15
    return [disc(CORAL), place(scene(S / k), 48, 30, k, 230, 150),
            place(scene(S / k), 48, 68, k, 230, 150),
            Circle(58, 72, 9).el(fill="none", stroke=WHITE, sw=5), Circle(58, 72, 9).el(fill="none", stroke=CORAL.base, sw=3)]

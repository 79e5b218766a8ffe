"""Level 17, the pan balance: a watermelon on the left pan, weights on a shelf.

beam.svg (360x40) turns about its centre, which sits on the post's top in stand.svg
(120x320: the pivot at (60, 20)). pan.svg (200x150) hangs from its top centre: its chains
meet there and the dish's floor is 55 px below the picture's centre. weight_N.svg is a
cast-iron weight, bigger for a heavier one; the scene writes its number on it.
"""

from palette import OUTLINE, WHITE, CREAM, CORAL, SUN, RED, LEAF, WOOD, GRAIN, STONE, METAL, STROKE_M, STROKE_L
from svg import Doc, Circle, Ellipse, RRect, Path, fill, line, lipped, shaded, shadow
from common import level_path, backdrop, vignette, leaf_path

# (mass, width, height) of each weight's picture
WEIGHTS = [(1, 84, 74), (2, 92, 82), (3, 100, 90), (5, 112, 100)]


def beam_drawing(sw, w=360, h=40):
    body = RRect(6, 10, w - 12, 20, 10)
    return shaded(body, WOOD, sw) + [shaded(Circle(w / 2, 20, 13), METAL, sw)[0], line(Circle(w / 2, 20, 13), sw),
                                     fill(Circle(w / 2, 20, 4), OUTLINE),
                                     Circle(14, 20, 7).el(fill=METAL.base, stroke=OUTLINE, sw=sw * 0.7),
                                     Circle(w - 14, 20, 7).el(fill=METAL.base, stroke=OUTLINE, sw=sw * 0.7)]


def beam(root):
    d = Doc(360, 40, "level 17 balance beam")
    d.add(beam_drawing(STROKE_M))
    d.save(level_path(root, 17, "beam.svg"))


def stand_drawing(sw):
    return [shadow(60, 312, 56, 7),
            lipped(RRect(10, 280, 100, 32, 12), WOOD, sw, lip=6),
            shaded(RRect(48, 20, 24, 266, 8), WOOD, sw),
            line(Path().M(60, 40).L(60, 270), sw * 0.4, GRAIN)]


def stand(root):
    d = Doc(120, 320, "level 17 balance post and foot")
    d.add(stand_drawing(STROKE_M))
    d.save(level_path(root, 17, "stand.svg"))


def pan_drawing(sw, w=200, h=150):
    cx = w / 2
    floor = h / 2 + 55
    els = [line(Path().M(cx, 6).L(22, floor - 10).M(cx, 6).L(w - 22, floor - 10), sw * 0.6, STONE.shade),
           Circle(cx, 8, 6).el(fill=METAL.base, stroke=OUTLINE, sw=sw * 0.7)]
    dish = Path().M(6, floor - 10).L(w - 6, floor - 10).Q(w - 20, h - 4, cx, h - 4).Q(20, h - 4, 6, floor - 10).Z()
    els += shaded(dish, METAL, sw, k=0.9)
    els.append(Ellipse(cx, floor - 10, cx - 6, 7).el(fill=METAL.shade, stroke=OUTLINE, sw=sw))
    return els


def pan(root):
    d = Doc(200, 150, "level 17 hanging pan")
    d.add(pan_drawing(STROKE_M))
    d.save(level_path(root, 17, "pan.svg"))


def weight_drawing(sw, w, h):
    cx = w / 2
    body = Path().M(10, h - 6).L(w - 10, h - 6).L(w - 20, 26).Q(cx, 16, 20, 26).Z()
    return [shadow(cx, h - 4, w * 0.42, 4),
            Path().M(cx - 14, 28).Q(cx - 16, 4, cx, 4).Q(cx + 16, 4, cx + 14, 28).el(fill="none", stroke=OUTLINE, sw=sw * 2.4),
            Path().M(cx - 14, 28).Q(cx - 16, 4, cx, 4).Q(cx + 16, 4, cx + 14, 28).el(fill="none", stroke=STONE.shade, sw=sw),
            shaded(body, STONE, sw, k=0.9)[0], shaded(body, STONE, sw, k=0.9)[1], line(body, sw),
            fill(Ellipse(cx, h * 0.62, w * 0.26, h * 0.2), CREAM.base, 0.9)]


def weights(root):
    for mass, w, h in WEIGHTS:
        d = Doc(w, h, "level 17 weight of %d" % mass)
        d.add(weight_drawing(STROKE_M, w, h))
        d.save(level_path(root, 17, "weight_%d.svg" % mass))


def melon_drawing(sw, w=120, h=96):
    body = Ellipse(w / 2, h / 2 + 4, w / 2 - 6, h / 2 - 8)
    els = [shadow(w / 2, h - 4, w * 0.4, 4)] + shaded(body, LEAF, sw, k=0.9, highlight=True)
    for dx in (-30, -10, 10, 30):
        els.append(line(Path().M(w / 2 + dx * 0.6, 12).Q(w / 2 + dx * 1.4, h / 2, w / 2 + dx * 0.6, h - 6), sw * 0.6, LEAF.shade))
    els.append(line(body, sw))
    els.append(line(Path().M(w / 2, 10).Q(w / 2 + 4, 2, w / 2 + 12, 4), sw))
    return els


def melon(root):
    d = Doc(120, 96, "level 17 watermelon")
    d.add(melon_drawing(STROKE_M))
    d.save(level_path(root, 17, "melon.svg"))


def shelf(root):
    d = Doc(520, 60, "level 17 shelf for the weights")
    d.add(fill(RRect(10, 30, 500, 26, 10), OUTLINE, 0.14))
    d.add(lipped(RRect(6, 6, 508, 36, 12), WOOD, STROKE_M, lip=8))
    d.save(level_path(root, 17, "shelf.svg"))


def bg(root):
    d = backdrop(17, "a market stall: striped awning, warm counter", CORAL.tint, SUN.tint)
    for i in range(9):
        d.add(fill(RRect(i * 60, 0, 30, 150), WHITE, 0.5))
    d.add(fill(RRect(0, 150, 540, 14), CORAL.base, 0.25))
    d.add(fill(RRect(0, 760, 540, 200), WOOD.base, 0.3))
    vignette(d)
    d.save(level_path(root, 17, "bg.svg"))


def build(root):
    bg(root)
    beam(root)
    stand(root)
    pan(root)
    weights(root)
    melon(root)
    shelf(root)


# Every picture of this level but its background, with its size (tools/art/gen_art.py checks them).
PICTURES = dict([("weight_%d" % m, (w, h)) for m, w, h in WEIGHTS] +
                [("beam", (360, 40)), ("stand", (120, 320)), ("pan", (200, 150)), ("melon", (120, 96)),
                 ("shelf", (520, 60))])

LOGO_ABOUT = "balance with a melon and a weight"


def logo(d):
    """The level's 96x96 logo on the home list (d: its Doc, for gradients)."""
    from common import disc, place
    from palette import STROKE_S as S
    k = 0.22
    return [disc(LEAF), place(stand_drawing(S / k), 48, 60, k, 60, 160),
            place(beam_drawing(S / k), 48, 28, k, 180, 20),
            place(melon_drawing(S / 0.3), 20, 40, 0.3, 60, 48),
            place(weight_drawing(S / 0.3, 92, 82), 76, 40, 0.3, 46, 41)]

"""Level 19, the duck pond: count the ducks and enter the number.

pond.svg (500x260) is the water; the scene sets a duck.svg or duck_left.svg (90x64, the duck
facing right or left) at each of DUCKS: (x, y, size) on the pond, whole and apart from the
others, so the count is fair; ducklings are the small ones. display.svg (320x76) is the
keypad's screen, key.svg (100x96) a key the scene writes its digit on; key_clear.svg and
key_ok.svg carry a back arrow and a tick.
"""

from palette import OUTLINE, WHITE, CREAM, CORAL, TEAL, SUN, SKY, LEAF, GRAPE, STONE, STROKE_M, STROKE_L, STROKE_S
from svg import Doc, Circle, Ellipse, RRect, Path, fill, line, lipped, shaded, shadow
from common import level_path, backdrop, vignette, leaf_path

# (x, y, size): 8 ducks and 4 ducklings, facing left or right by their place
DUCKS = [(80, 80, 1.0), (190, 60, 1.0), (320, 75, 1.0), (430, 95, 1.0), (120, 165, 1.0), (260, 150, 1.0),
         (390, 180, 1.0), (200, 215, 1.0), (60, 215, 0.6), (320, 225, 0.6), (450, 225, 0.6), (345, 128, 0.6)]
COUNT = len(DUCKS)


def duck(x, y, k, facing, sw):
    """A swimming duck, its body centred at (x, y), k its size."""
    f = facing
    body = Path().M(x - 30 * k * f, y - 4 * k).Q(x - 34 * k * f, y + 18 * k, x, y + 18 * k) \
        .Q(x + 30 * k * f, y + 18 * k, x + 30 * k * f, y - 2 * k).Q(x + 4 * k * f, y + 2 * k, x - 30 * k * f, y - 4 * k).Z()
    head = Circle(x + 20 * k * f, y - 16 * k, 13 * k)
    beak = Path().poly([(x + 30 * k * f, y - 18 * k), (x + 44 * k * f, y - 13 * k), (x + 30 * k * f, y - 10 * k)])
    return [fill(Ellipse(x, y + 18 * k, 36 * k, 5 * k), SKY.shade, 0.6),
            body.el(fill=SUN.base, stroke=OUTLINE, sw=sw),
            line(Path().M(x - 14 * k * f, y + 2 * k).Q(x, y + 10 * k, x + 12 * k * f, y + 4 * k), sw * 0.6),
            beak.el(fill=CORAL.base, stroke=OUTLINE, sw=sw * 0.8),
            head.el(fill=SUN.base, stroke=OUTLINE, sw=sw),
            fill(Circle(x + 24 * k * f, y - 19 * k, 2.6 * k + 0.6), OUTLINE)]


def pond_drawing(sw):
    water = Path().smooth([(20, 130), (60, 24), (250, 10), (460, 30), (490, 140), (440, 250), (240, 252), (50, 240)])
    els = [water.el(fill=SKY.base, stroke=OUTLINE, sw=sw)]
    for x, y, w in ((140, 120, 60), (300, 200, 80), (400, 140, 50), (90, 40, 40)):
        els.append(line(Path().M(x - w / 2, y).Q(x, y - 6, x + w / 2, y), sw * 0.6, WHITE))
    return els


def pond(root):
    d = Doc(500, 260, "level 19 pond")
    d.add(pond_drawing(STROKE_S))
    d.save(level_path(root, 19, "pond.svg"))


def ducks(root):
    for facing, name in ((1, "duck"), (-1, "duck_left")):
        d = Doc(90, 64, "level 19 duck swimming to the " + ("right" if facing > 0 else "left"))
        d.add(duck(40 if facing > 0 else 50, 36, 1.0, facing, STROKE_S))
        d.save(level_path(root, 19, name + ".svg"))


def display(root):
    d = Doc(320, 76, "level 19 keypad screen")
    d.add(RRect(4, 4, 312, 68, 18).el(fill=OUTLINE, stroke=OUTLINE, sw=STROKE_M))
    d.add(fill(RRect(14, 12, 292, 52, 12), TEAL.tint))
    d.save(level_path(root, 19, "display.svg"))


def key_face(tone, sw):
    return lipped(RRect(4, 4, 92, 86, 18), tone, sw, lip=10) + [fill(Ellipse(30, 20, 14, 6, -20), WHITE, 0.55)]


def keys(root):
    sw = STROKE_M
    d = Doc(100, 96, "level 19 keypad key")
    d.add(key_face(CREAM, sw))
    d.save(level_path(root, 19, "key.svg"))
    d = Doc(100, 96, "level 19 clear key: a back arrow")
    d.add(key_face(CORAL, sw))
    d.add(line(Path().M(68, 42).L(34, 42).M(46, 28).L(32, 42).L(46, 56), 7, WHITE))
    d.save(level_path(root, 19, "key_clear.svg"))
    d = Doc(100, 96, "level 19 enter key: a tick")
    d.add(key_face(TEAL, sw))
    d.add(line(Path().M(32, 44).L(45, 57).L(70, 30), 8, WHITE))
    d.save(level_path(root, 19, "key_ok.svg"))


def bg(root):
    d = backdrop(19, "a meadow by the pond", SKY.tint, LEAF.tint)
    for x, y in ((60, 180), (470, 240), (120, 840), (430, 880), (270, 930)):
        d.add(fill(Circle(x, y, 40), WHITE, 0.3))
    vignette(d)
    d.save(level_path(root, 19, "bg.svg"))


def build(root):
    bg(root)
    pond(root)
    ducks(root)
    display(root)
    keys(root)


# Every picture of this level but its background, with its size (tools/art/gen_art.py checks them).
PICTURES = {"pond": (500, 260), "duck": (90, 64), "duck_left": (90, 64), "display": (320, 76), "key": (100, 96), "key_clear": (100, 96), "key_ok": (100, 96)}

LOGO_ABOUT = "a duck over three keys"


def logo(d):
    """The level's 96x96 logo on the home list (d: its Doc, for gradients)."""
    from common import disc, place
    from palette import STROKE_S as S
    els = [disc(SKY)] + duck(44, 38, 0.95, 1, S)
    for i, tone in enumerate((CREAM, CREAM, TEAL)):
        els.append(place(key_face(tone, S / 0.22), 26 + i * 22, 74, 0.22, 50, 48))
    return els

"""Level 13, the sliding picture: a balloon over the hills cut into nine pieces, the last one
missing; slide the pieces back into place.

piece_N.svg (120x120) is piece N of the 360x360 picture, row by row from the top left;
piece_9 is the missing bottom-right one, shown once the rest are in place. preview.svg (150x150)
is the whole picture, small, as the goal. board.svg (400x400) is the tray under the pieces.
"""

from palette import (OUTLINE, WHITE, CREAM, CORAL, TEAL, SUN, SKY, LEAF, RED, WOOD, GRAPE, PINK, STROKE_L,
                     STROKE_M, STROKE_S, GRAIN)
from svg import Doc, Circle, Ellipse, RRect, Path, g, fill, line, lipped, shaded, shadow, cloud
from common import level_path, backdrop, vignette, disc, place

PIECE = 120


def picture(sw):
    """The whole picture, 360x360, without a border."""
    els = [fill(RRect(0, 0, 360, 360), SKY.tint), fill(RRect(0, 0, 360, 170), SKY.base, 0.3)]
    els += shaded(Circle(300, 60, 34), SUN, sw * 0.7)
    els.append(fill(cloud(70, 70, 100, 40), WHITE, 0.95))
    els.append(fill(cloud(250, 175, 90, 34), WHITE, 0.9))
    # the balloon, striped, its basket hanging below
    env = Path().M(170, 40).C(230, 40, 250, 110, 200, 165).L(140, 165).C(90, 110, 110, 40, 170, 40).Z()
    els += shaded(env, CORAL, sw)
    stripe = Path().M(170, 40).C(190, 60, 192, 120, 182, 165).L(158, 165).C(148, 120, 150, 60, 170, 40).Z()
    els += [fill(stripe, SUN.base), line(stripe, sw * 0.6)]
    els.append(line(Path().M(145, 165).L(156, 200).M(195, 165).L(184, 200), sw * 0.6))
    els += lipped(RRect(152, 196, 36, 28, 6), WOOD, sw * 0.8, lip=6)
    # the hills, a house and a tree
    hill = Path().M(0, 270).Q(90, 210, 190, 262).Q(280, 220, 360, 250).L(360, 360).L(0, 360).Z()
    els += [fill(hill, LEAF.base), line(hill, sw * 0.6)]
    els.append(fill(Path().M(0, 320).Q(180, 290, 360, 320).L(360, 360).L(0, 360).Z(), LEAF.shade))
    house = RRect(250, 262, 70, 56, 4)
    els += shaded(house, CREAM, sw * 0.7)
    roof = Path().poly([(240, 266), (285, 230), (330, 266)])
    els += [fill(roof, RED.base), line(roof, sw * 0.7)]
    els += [fill(RRect(278, 290, 16, 28, 3), WOOD.shade), line(RRect(278, 290, 16, 28, 3), sw * 0.5)]
    els += [fill(RRect(60, 270, 12, 50, 4), WOOD.shade), line(RRect(60, 270, 12, 50, 4), sw * 0.5)]
    els += shaded(Circle(66, 258, 28), LEAF, sw * 0.7)
    for x, y in ((30, 340), (120, 330), (200, 346)):
        els.append(fill(Circle(x, y, 5), PINK.base))
    return els


def pieces(root):
    for n in range(1, 10):
        r, c = (n - 1) // 3, (n - 1) % 3
        d = Doc(PIECE, PIECE, "level 13 picture piece %d (row %d, column %d)" % (n, r + 1, c + 1))
        d.add(g(picture(STROKE_M), transform="translate(%d %d)" % (-c * PIECE, -r * PIECE)))
        d.add(line(RRect(2, 2, PIECE - 4, PIECE - 4, 10), STROKE_M), line(RRect(7, 7, PIECE - 14, PIECE - 14, 6), 2, WHITE, 0.5))
        d.save(level_path(root, 13, "piece_%d.svg" % n))


def preview(root):
    d = Doc(150, 150, "level 13 the whole picture, small")
    d.add(lipped(RRect(3, 3, 144, 144, 14), WOOD, STROKE_M, lip=6))
    d.add(g(picture(STROKE_M * 3), transform="translate(15 15) scale(0.333)"))
    d.add(line(RRect(15, 15, 120, 120, 4), STROKE_S))
    d.save(level_path(root, 13, "preview.svg"))


def board(root):
    d = Doc(400, 400, "level 13 the wooden tray under the pieces")
    d.add(shadow(200, 392, 180, 8))
    d.add(lipped(RRect(4, 4, 392, 386, 26), WOOD, STROKE_L, lip=12))
    d.add(fill(RRect(18, 18, 364, 364, 12), GRAIN, 0.55), line(RRect(18, 18, 364, 364, 12), STROKE_M))
    d.save(level_path(root, 13, "board.svg"))


def bg(root):
    d = backdrop(13, "a desk by the window", SKY.tint, CREAM.tint, WOOD.tint)
    d.add(fill(RRect(0, 700, 540, 260), WOOD.base, 0.35), fill(RRect(0, 700, 540, 12), WOOD.shade, 0.4))
    for x in (60, 200, 340, 480):
        d.add(fill(RRect(x, 40, 8, 640, 4), WHITE, 0.25))
    vignette(d)
    d.save(level_path(root, 13, "bg.svg"))


def build(root):
    bg(root)
    board(root)
    pieces(root)
    preview(root)


# Every picture of this level but its background, with its size (tools/art/gen_art.py checks them).
PICTURES = dict([("piece_%d" % n, (PIECE, PIECE)) for n in range(1, 10)] +
                [("preview", (150, 150)), ("board", (400, 400))])

LOGO_ABOUT = "a picture in nine pieces, one missing"


def logo(d):
    """The level's 96x96 logo on the home list (d: its Doc, for gradients)."""
    S = STROKE_S
    k = 0.2
    grid = Path().M(36, 12).L(36, 84).M(60, 12).L(60, 84).M(12, 36).L(84, 36).M(12, 60).L(84, 60)
    return [disc(SUN), place(picture(S / k), 48, 48, k, 180, 180), fill(RRect(60, 60, 24, 24), GRAIN),
            line(grid, S * 0.8, WHITE), line(RRect(12, 12, 72, 72, 3), S)]

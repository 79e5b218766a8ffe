"""Level 10, the memory game: eight pairs of cards, 110x150 each."""

import math

from palette import (OUTLINE, WHITE, CREAM, CORAL, TEAL, SUN, SKY, RED, LEAF, GRAPE, PINK, WOOD,
                     STONE, METAL, STROKE_M, STROKE_L, RADIUS_CARD)
from svg import (Doc, Circle, Ellipse, RRect, Path, g, fill, line, lipped, shaded, star,
                 faceted_star, rotate)
from common import level_path, backdrop, vignette, leaf_path
from common import disc, place
from palette import STROKE_S

W, H = 110, 150
CX, CY = 55, 72   # where a face picture is centred (the lip takes the bottom few pixels)


def face_frame(sw):
    card = RRect(4, 4, W - 8, H - 8, RADIUS_CARD)
    return lipped(card, CREAM, sw, lip=7) + [line(RRect(12, 12, W - 24, H - 30, 8), 2.5, CREAM.shade)]


def back_drawing(sw):
    card = RRect(4, 4, W - 8, H - 8, RADIUS_CARD)
    els = lipped(card, GRAPE, sw, lip=7)
    inner = RRect(13, 13, W - 26, H - 32, 8)
    els.append(fill(inner, GRAPE.shade, 0.5))
    # a diamond lattice, kept inside the inner border
    for row in range(7):
        for col in range(4):
            x = 22 + col * 22 + (11 if row % 2 else 0)
            y = 22 + row * 16
            if 18 < x < W - 18 and y < H - 26:
                els.append(fill(Path().poly([(x, y - 6), (x + 6, y), (x, y + 6), (x - 6, y)]), GRAPE.base))
    els.append(line(inner, 3, WHITE, 0.9))
    els.append(Circle(CX, CY, 22).el(fill=SUN.base, stroke=OUTLINE, sw=sw))
    els.append(fill(star(CX, CY + 1, 14), WHITE))
    return els


def apple(sw):
    body = Path().M(CX, CY - 22).C(CX + 14, CY - 32, CX + 38, CY - 26, CX + 36, CY + 2) \
        .C(CX + 34, CY + 26, CX + 16, CY + 38, CX, CY + 32).C(CX - 16, CY + 38, CX - 34, CY + 26, CX - 36, CY + 2) \
        .C(CX - 38, CY - 26, CX - 14, CY - 32, CX, CY - 22).Z()
    leaf, _, _ = leaf_path(CX + 12, CY - 34, 24, 14, -20)
    return ([line(Path().M(CX, CY - 22).Q(CX - 2, CY - 34, CX - 6, CY - 40), sw)] +
            shaded(body, RED, sw, anchor=(CX - 16, CY - 22), highlight=True) +
            [leaf.el(fill=LEAF.base, stroke=OUTLINE, sw=sw)])


def fish(sw):
    body = Path().M(CX - 30, CY).C(CX - 20, CY - 24, CX + 14, CY - 26, CX + 30, CY) \
        .C(CX + 14, CY + 26, CX - 20, CY + 24, CX - 30, CY).Z()
    tail = Path().poly([(CX + 24, CY), (CX + 42, CY - 18), (CX + 42, CY + 18)])
    fin = Path().M(CX - 4, CY - 20).Q(CX + 6, CY - 34, CX + 14, CY - 18)
    return ([tail.el(fill=SKY.shade, stroke=OUTLINE, sw=sw), fin.el(fill=SKY.shade, stroke=OUTLINE, sw=sw)] +
            shaded(body, SKY, sw) +
            [fill(Circle(CX - 16, CY - 4, 4), OUTLINE), fill(Circle(CX - 15, CY - 5.5, 1.4), WHITE),
             line(Path().M(CX - 2, CY - 10).Q(CX + 6, CY, CX - 2, CY + 10), sw * 0.7, SKY.shade),
             Circle(CX - 4, CY - 46, 4).el(stroke=SKY.shade, sw=2.5), Circle(CX - 12, CY - 36, 3).el(stroke=SKY.shade, sw=2.5)])


def sun(sw):
    els = []
    for i in range(10):
        a = i * 36
        els.append(g([RRect(CX - 4, CY - 44, 8, 16, 4).el(fill=SUN.shade, stroke=OUTLINE, sw=sw * 0.8)],
                     transform=rotate(a, CX, CY)))
    els += shaded(Circle(CX, CY, 26), SUN, sw)
    els += [fill(Circle(CX - 9, CY - 4, 3), OUTLINE), fill(Circle(CX + 9, CY - 4, 3), OUTLINE),
            line(Path().M(CX - 9, CY + 7).Q(CX, CY + 15, CX + 9, CY + 7), sw * 0.8),
            fill(Ellipse(CX - 16, CY + 6, 4, 2.5), PINK.base), fill(Ellipse(CX + 16, CY + 6, 4, 2.5), PINK.base)]
    return els


def flower(sw):
    els = [line(Path().M(CX, CY - 6).Q(CX + 4, CY + 24, CX, CY + 44), sw + 1, LEAF.shade)]
    leaf, _, _ = leaf_path(CX + 14, CY + 28, 26, 14, -30)
    els.append(leaf.el(fill=LEAF.base, stroke=OUTLINE, sw=sw))
    fy = CY - 12
    for i in range(5):
        a = math.radians(-90 + i * 72)
        els += shaded(Circle(CX + 17 * math.cos(a), fy + 17 * math.sin(a), 13), PINK, sw, k=0.85)
    els += shaded(Circle(CX, fy, 11), SUN, sw)
    return els


def cat(sw):
    ears = [Path().poly([(CX - 30, CY - 10), (CX - 26, CY - 40), (CX - 6, CY - 24)]),
            Path().poly([(CX + 30, CY - 10), (CX + 26, CY - 40), (CX + 6, CY - 24)])]
    els = [e.el(fill=CORAL.shade, stroke=OUTLINE, sw=sw) for e in ears]
    els += shaded(Ellipse(CX, CY + 2, 34, 30), CORAL, sw)
    els += [fill(Ellipse(CX, CY + 12, 14, 9), CREAM.base),
            fill(Ellipse(CX - 12, CY - 2, 4, 5), OUTLINE), fill(Ellipse(CX + 12, CY - 2, 4, 5), OUTLINE),
            fill(Path().poly([(CX - 4, CY + 6), (CX + 4, CY + 6), (CX, CY + 10)]), PINK.shade),
            line(Path().M(CX, CY + 10).Q(CX - 4, CY + 15, CX - 8, CY + 12).M(CX, CY + 10).Q(CX + 4, CY + 15, CX + 8, CY + 12), 2.5),
            line(Path().M(CX - 16, CY + 8).L(CX - 34, CY + 4).M(CX - 16, CY + 12).L(CX - 34, CY + 14)
                 .M(CX + 16, CY + 8).L(CX + 34, CY + 4).M(CX + 16, CY + 12).L(CX + 34, CY + 14), 2)]
    return els


def car(sw):
    cabin = Path().M(CX - 22, CY - 4).L(CX - 14, CY - 24).Q(CX - 12, CY - 28, CX - 8, CY - 28) \
        .L(CX + 10, CY - 28).Q(CX + 14, CY - 28, CX + 16, CY - 24).L(CX + 24, CY - 4).Z()
    body = RRect(CX - 40, CY - 6, 80, 28, 12)
    els = [cabin.el(fill=TEAL.shade, stroke=OUTLINE, sw=sw),
           fill(Path().poly([(CX - 16, CY - 6), (CX - 10, CY - 22), (CX - 2, CY - 22), (CX - 2, CY - 6)]), SKY.tint),
           fill(Path().poly([(CX + 3, CY - 6), (CX + 3, CY - 22), (CX + 11, CY - 22), (CX + 18, CY - 6)]), SKY.tint)]
    els += lipped(body, TEAL, sw, lip=7)
    els += [fill(Circle(CX + 34, CY + 2, 4), SUN.base), line(Path().M(CX - 2, CY + 2).L(CX + 6, CY + 2), sw * 0.7)]
    for x in (CX - 22, CX + 22):
        els += [Circle(x, CY + 24, 11).el(fill=OUTLINE), fill(Circle(x, CY + 24, 5), METAL.base)]
    return els


def house(sw):
    els = [RRect(CX - 28, CY - 10, 56, 46, 4).el(fill=CREAM.shade, stroke=OUTLINE, sw=sw),
           fill(RRect(CX - 28, CY - 10, 40, 46, 4), CREAM.base),
           line(RRect(CX - 28, CY - 10, 56, 46, 4), sw),
           RRect(CX + 12, CY - 40, 10, 20, 2).el(fill=STONE.base, stroke=OUTLINE, sw=sw),
           Path().poly([(CX - 38, CY - 8), (CX, CY - 40), (CX + 38, CY - 8)]).el(fill=RED.base, stroke=OUTLINE, sw=sw),
           RRect(CX - 8, CY + 12, 16, 24, 3).el(fill=WOOD.base, stroke=OUTLINE, sw=sw * 0.8),
           RRect(CX - 22, CY + 2, 12, 12, 2).el(fill=SKY.tint, stroke=OUTLINE, sw=sw * 0.7),
           RRect(CX + 10, CY + 2, 12, 12, 2).el(fill=SKY.tint, stroke=OUTLINE, sw=sw * 0.7)]
    return els


def rocket(sw):
    body = Path().M(CX, CY - 44).C(CX + 18, CY - 30, CX + 18, CY + 4, CX + 13, CY + 22) \
        .L(CX - 13, CY + 22).C(CX - 18, CY + 4, CX - 18, CY - 30, CX, CY - 44).Z()
    flame = Path().M(CX - 9, CY + 22).Q(CX - 8, CY + 36, CX, CY + 46).Q(CX + 8, CY + 36, CX + 9, CY + 22).Z()
    fins = [Path().poly([(CX - 14, CY + 2), (CX - 28, CY + 24), (CX - 12, CY + 20)]),
            Path().poly([(CX + 14, CY + 2), (CX + 28, CY + 24), (CX + 12, CY + 20)])]
    els = [flame.el(fill=SUN.base, stroke=OUTLINE, sw=sw)]
    els += [f.el(fill=RED.base, stroke=OUTLINE, sw=sw) for f in fins]
    els += shaded(body, METAL, sw, anchor=(CX - 8, CY - 40))
    els += [Circle(CX, CY - 12, 9).el(fill=SKY.base, stroke=OUTLINE, sw=sw),
            fill(Circle(CX - 3, CY - 15, 3), WHITE, 0.8),
            fill(RRect(CX - 12, CY + 6, 24, 5, 2), RED.base)]
    return els


CARDS = [("apple", apple), ("fish", fish), ("sun", sun), ("flower", flower),
         ("cat face", cat), ("car", car), ("house", house), ("rocket", rocket)]


def cards(root):
    d = Doc(W, H, "level 10 card back")
    d.add(back_drawing(STROKE_M))
    d.save(level_path(root, 10, "card_back.svg"))
    d = Doc(W, H, "level 10 plain card face")
    d.add(face_frame(STROKE_M))
    d.save(level_path(root, 10, "card_face.svg"))
    for i, (name, draw) in enumerate(CARDS, 1):
        d = Doc(W, H, "level 10 card face: " + name)
        d.add(face_frame(STROKE_M), draw(3))
        d.save(level_path(root, 10, "card_%d.svg" % i))


def bg(root):
    d = backdrop(10, "card table", TEAL.tint, TEAL.base, mid=TEAL.tint)
    d.add(fill(RRect(20, 80, 500, 800, 60), d.radial("felt", 270, 480, 420, [(0, WHITE, 0.35), (1, WHITE, 0)])))
    d.add(line(RRect(30, 90, 480, 780, 50), 6, WHITE, 0.35))
    for row in range(8):
        for col in range(5):
            x = 60 + col * 105 + (52 if row % 2 else 0)
            y = 140 + row * 100
            if x < 520:
                d.add(fill(Path().poly([(x, y - 10), (x + 8, y), (x, y + 10), (x - 8, y)]), WHITE, 0.15))
    vignette(d, opacity=0.14)
    d.save(level_path(root, 10, "bg.svg"))


def build(root):
    bg(root)
    cards(root)


# Every picture of this level but its background, with its size (tools/art/gen_art.py checks them).
PICTURES = dict([("card_%d" % n, (110, 150)) for n in range(1, 9)] + [("card_back", (110, 150)), ("card_face", (110, 150))])

LOGO_ABOUT = "two face-down cards"


def logo(d):
    """The level's 96x96 logo on the home list (d: its Doc, for gradients)."""
    S = STROKE_S
    k = 0.46
    return [disc(TEAL), place(back_drawing(S / k), 34, 50, k, 55, 75, angle=-12),
            place(back_drawing(S / k), 62, 50, k, 55, 75, angle=10)]

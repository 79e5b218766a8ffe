"""Level 1, the gift-box machine: press the big red button to open it.

box.svg ("Image1") has an empty socket centred on the picture, (180, 180) with
radius 84, where button.svg (160x160) sits; box_open.svg ("Image2") is the
same box after the press.
"""

import random

from palette import (OUTLINE, WHITE, CREAM, CORAL, TEAL, SUN, SKY, RED, GRAPE, PINK, LEAF, METAL,
                     STONE, STROKE_L, STROKE_M)
from svg import (Doc, Circle, Ellipse, RRect, Path, g, fill, line, lipped, shaded, shadow,
                 faceted_star, rotate)
from common import level_path, backdrop, vignette
from title import sparkle


def bow(cx, cy, sw):
    left = Path().M(cx, cy).C(cx - 30, cy - 40, cx - 70, cy - 24, cx - 56, cy - 2).C(cx - 46, cy + 12, cx - 20, cy + 8, cx, cy).Z()
    right = left.mapped(lambda x, y: (2 * cx - x, y))
    return (shaded(left, CORAL, sw, k=0.82, anchor=(cx - 20, cy - 10)) +
            shaded(right, CORAL, sw, k=0.82, anchor=(cx + 20, cy - 10)) +
            shaded(Circle(cx, cy - 2, 13), CORAL, sw))


def socket(cx, cy, sw):
    return [Circle(cx, cy, 86).el(fill=STONE.shade, stroke=OUTLINE, sw=sw),
            fill(Circle(cx, cy + 4, 74), GRAPE.shade),
            line(Circle(cx, cy, 74), sw * 0.7),
            fill(Ellipse(cx, cy + 40, 46, 14), OUTLINE, 0.25)]


def box_body(sw):
    els = [shadow(180, 346, 160, 12)]
    body = RRect(30, 92, 300, 250, 30)
    els += lipped(body, SKY, sw, lip=20)
    # ribbon running down the front, broken by the socket
    els += [fill(RRect(160, 94, 40, 228), SUN.base), fill(RRect(184, 94, 16, 228), SUN.shade),
            line(Path().M(160, 94).L(160, 322).M(200, 94).L(200, 322), sw * 0.6)]
    for x, y in ((58, 120), (302, 120), (58, 312), (302, 312)):
        els += shaded(Circle(x, y, 9), METAL, sw * 0.6)
    els.append(line(body, sw))
    return els


def lid(sw):
    top = RRect(14, 52, 332, 58, 24)
    return lipped(top, SKY, sw, lip=12) + [
        fill(RRect(158, 54, 44, 52), SUN.base), fill(RRect(184, 54, 18, 52), SUN.shade),
        line(Path().M(158, 54).L(158, 106).M(202, 54).L(202, 106), sw * 0.6), line(top, sw)] + bow(180, 46, sw)


def box(root):
    d = Doc(360, 360, "level 1 gift-box machine with an empty button socket")
    d.add(box_body(STROKE_L), lid(STROKE_L), socket(180, 180, STROKE_L))
    d.save(level_path(root, 1, "box.svg"))


def box_open(root):
    d = Doc(360, 360, "level 1 gift box, opened, confetti flying")
    sw = STROKE_L
    rnd = random.Random(11)
    colors = [CORAL.base, TEAL.base, SUN.base, PINK.base, GRAPE.base, LEAF.base]
    # the lid has swung back: we see its underside standing behind the box
    under = Path().poly([(20, 100), (340, 100), (322, 26), (38, 26)])
    d.add(under.el(fill=SKY.shade, stroke=OUTLINE, sw=sw))
    d.add(Path().poly([(158, 100), (202, 100), (200, 26), (160, 26)]).el(fill=SUN.shade, stroke=OUTLINE, sw=sw * 0.6))
    d.add(box_body(sw))
    d.add(RRect(44, 86, 272, 22, 11).el(fill=GRAPE.shade, stroke=OUTLINE, sw=sw))
    # light bursting out of the opening
    for i in range(9):
        a = -160 + i * 17.5
        d.add(g([fill(RRect(176, -10, 8, 90, 4), SUN.base if i % 2 else WHITE)], transform=rotate(a + 90, 180, 96), opacity=0.55))
    for i in range(22):
        x, y = rnd.uniform(40, 320), rnd.uniform(14, 84)
        c = colors[i % len(colors)]
        if i % 3 == 0:
            d.add(Circle(x, y, rnd.uniform(5, 8)).el(fill=c, stroke=OUTLINE, sw=3))
        else:
            d.add(g([RRect(x - 4, y - 9, 8, 18, 3).el(fill=c, stroke=OUTLINE, sw=3)], transform=rotate(rnd.uniform(0, 180), x, y)))
    d.add(faceted_star(252, 40, 24, SUN, STROKE_M), faceted_star(118, 58, 16, SUN, STROKE_M))
    d.add(sparkle(320, 70, 14, WHITE), sparkle(80, 20, 10, WHITE))
    # a happy face on the socket now that it worked
    d.add(socket(180, 180, sw))
    for ex in (150, 210):
        d.add(line(Path().M(ex - 12, 170).Q(ex, 156, ex + 12, 170), sw, WHITE))
    d.add(Path().M(146, 196).Q(180, 236, 214, 196).Z().el(fill=WHITE, stroke=WHITE, sw=4))
    d.save(level_path(root, 1, "box_open.svg"))


def push_button(sw):
    """The big red push button in a 160x160 box."""
    return [shadow(80, 150, 66, 8),
            Circle(80, 84, 72).el(fill=METAL.shade, stroke=OUTLINE, sw=sw),
            fill(Circle(80, 80, 67), METAL.base),
            line(Circle(80, 84, 72), sw),
            fill(Circle(80, 82, 58), RED.shade),
            fill(Circle(80, 74, 51), RED.base),
            fill(Ellipse(56, 52, 14, 8, -35), WHITE, 0.6),
            line(Circle(80, 82, 58), sw)]


def button(root):
    d = Doc(160, 160, "level 1 big red push button")
    d.add(push_button(STROKE_L))
    d.save(level_path(root, 1, "button.svg"))


def bg(root):
    d = backdrop(1, "warm party room", CORAL.tint, CREAM.tint)
    for row in range(13):
        for col in range(7):
            x = col * 84 + (42 if row % 2 else 0)
            d.add(fill(Circle(x, 40 + row * 64, 10), WHITE, 0.5))
    d.add(fill(RRect(0, 760, 540, 200), CORAL.base, 0.2), fill(RRect(0, 760, 540, 14), WHITE, 0.4))
    vignette(d)
    d.save(level_path(root, 1, "bg.svg"))


def build(root):
    bg(root)
    box(root)
    box_open(root)
    button(root)

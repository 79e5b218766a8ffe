"""Level 1, the gift-box machine: press the big red button to open it.

box.svg ("Image1") has an empty socket where button.svg (160x160) sits: its
centre is SOCKET, 30 px above the picture's centre, matching the button's
anchored position (0, 30) in the level scene (UI y points up). box_open.svg
("Image2") is the same box after the press, drawn on the same layout.
"""

import random

from palette import (OUTLINE, WHITE, CREAM, CORAL, TEAL, SUN, SKY, RED, GRAPE, PINK, LEAF, METAL,
                     STONE, STROKE_L, STROKE_M)
from svg import (Doc, Circle, Ellipse, RRect, Path, g, fill, line, lipped, shaded, shadow,
                 faceted_star, rotate)
from common import level_path, backdrop, vignette
from title import sparkle
from common import disc, place
from palette import STROKE_S

SOCKET = (180, 150, 82)   # centre x, centre y (SVG, y down), radius


def bow(cx, cy, sw, k=1.0):
    left = Path().M(cx, cy).C(cx - 30 * k, cy - 40 * k, cx - 70 * k, cy - 24 * k, cx - 56 * k, cy - 2 * k) \
        .C(cx - 46 * k, cy + 12 * k, cx - 20 * k, cy + 8 * k, cx, cy).Z()
    right = left.mapped(lambda x, y: (2 * cx - x, y))
    return (shaded(left, CORAL, sw, k=0.82, anchor=(cx - 20 * k, cy - 10 * k)) +
            shaded(right, CORAL, sw, k=0.82, anchor=(cx + 20 * k, cy - 10 * k)) +
            shaded(Circle(cx, cy - 2 * k, 13 * k), CORAL, sw))


def socket(sw):
    cx, cy, r = SOCKET
    return [Circle(cx, cy, r).el(fill=STONE.shade, stroke=OUTLINE, sw=sw),
            fill(Circle(cx, cy + 4, r - 12), GRAPE.shade),
            line(Circle(cx, cy, r - 12), sw * 0.7),
            fill(Ellipse(cx, cy + r * 0.46, r * 0.54, r * 0.16), OUTLINE, 0.25)]


def box_body(sw):
    els = [shadow(180, 346, 160, 12)]
    body = RRect(30, 58, 300, 282, 30)
    els += lipped(body, SKY, sw, lip=20)
    # ribbon running down the front, behind the socket
    els += [fill(RRect(160, 60, 40, 262), SUN.base), fill(RRect(184, 60, 16, 262), SUN.shade),
            line(Path().M(160, 60).L(160, 322).M(200, 60).L(200, 322), sw * 0.6)]
    for x, y in ((60, 88), (300, 88), (60, 306), (300, 306)):
        els += shaded(Circle(x, y, 9), METAL, sw * 0.6)
    els += faceted_star(100, 270, 22, SUN, sw * 0.7) + faceted_star(260, 270, 22, SUN, sw * 0.7)
    els.append(line(body, sw))
    return els


def lid(sw):
    top = RRect(14, 24, 332, 42, 20)
    return lipped(top, SKY, sw, lip=10) + [
        fill(RRect(158, 26, 44, 36), SUN.base), fill(RRect(184, 26, 18, 36), SUN.shade),
        line(Path().M(158, 26).L(158, 62).M(202, 26).L(202, 62), sw * 0.6), line(top, sw)] + bow(180, 26, sw, 0.62)


def box(root):
    d = Doc(360, 360, "level 1 gift-box machine with an empty button socket")
    d.add(box_body(STROKE_L), lid(STROKE_L), socket(STROKE_L))
    d.save(level_path(root, 1, "box.svg"))


def box_open(root):
    d = Doc(360, 360, "level 1 gift box, opened, confetti flying")
    sw = STROKE_L
    rnd = random.Random(11)
    colors = [CORAL.base, TEAL.base, SUN.base, PINK.base, GRAPE.base, LEAF.base]
    # the lid has swung back: we see its underside standing behind the box
    under = Path().poly([(20, 66), (340, 66), (322, 6), (38, 6)])
    d.add(under.el(fill=SKY.shade, stroke=OUTLINE, sw=sw))
    d.add(Path().poly([(158, 66), (202, 66), (200, 6), (160, 6)]).el(fill=SUN.shade, stroke=OUTLINE, sw=sw * 0.6))
    d.add(box_body(sw))
    d.add(RRect(44, 50, 272, 18, 9).el(fill=GRAPE.shade, stroke=OUTLINE, sw=sw))
    # light bursting out of the opening
    for i in range(9):
        a = -160 + i * 17.5
        d.add(g([fill(RRect(176, -30, 8, 80, 4), SUN.base if i % 2 else WHITE)], transform=rotate(a + 90, 180, 60), opacity=0.55))
    for i in range(28):
        if i < 20:
            x, y = rnd.uniform(24, 336), rnd.uniform(8, 46)
        else:   # a few flung out over the sides
            x, y = rnd.choice((rnd.uniform(8, 50), rnd.uniform(310, 352))), rnd.uniform(60, 200)
        c = colors[i % len(colors)]
        if i % 3 == 0:
            d.add(Circle(x, y, rnd.uniform(5, 8)).el(fill=c, stroke=OUTLINE, sw=3))
        else:
            d.add(g([RRect(x - 4, y - 9, 8, 18, 3).el(fill=c, stroke=OUTLINE, sw=3)], transform=rotate(rnd.uniform(0, 180), x, y)))
    d.add(faceted_star(262, 30, 22, SUN, STROKE_M), faceted_star(104, 26, 16, SUN, STROKE_M))
    d.add(sparkle(340, 40, 14, WHITE), sparkle(18, 36, 10, WHITE))
    # a happy face on the socket now that it worked
    cx, cy, _ = SOCKET
    d.add(socket(sw))
    for ex in (cx - 30, cx + 30):
        d.add(line(Path().M(ex - 12, cy - 10).Q(ex, cy - 24, ex + 12, cy - 10), sw, WHITE))
    d.add(Path().M(cx - 34, cy + 16).Q(cx, cy + 56, cx + 34, cy + 16).Z().el(fill=WHITE, stroke=WHITE, sw=4))
    d.save(level_path(root, 1, "box_open.svg"))


def push_button(sw):
    """The big red push button in a 160x160 box, its base centred on the box."""
    return [shadow(80, 150, 60, 6),
            Circle(80, 80, 72).el(fill=METAL.shade, stroke=OUTLINE, sw=sw),
            fill(Circle(80, 76, 67), METAL.base),
            line(Circle(80, 80, 72), sw),
            fill(Circle(80, 78, 58), RED.shade),
            fill(Circle(80, 70, 51), RED.base),
            fill(Ellipse(56, 48, 14, 8, -35), WHITE, 0.6),
            line(Circle(80, 78, 58), sw)]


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


# Every picture of this level but its background, with its size (tools/art/gen_art.py checks them).
PICTURES = {"box": (360, 360), "button": (160, 160), "box_open": (360, 360)}

LOGO_ABOUT = "big red push button"


def logo(d):
    """The level's 96x96 logo on the home list (d: its Doc, for gradients)."""
    S = STROKE_S
    k = 0.52
    return [disc(CORAL), place(push_button(S / k), 48, 50, k, 80, 80)]

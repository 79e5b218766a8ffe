"""Level 14, the lanterns: a square of paper lanterns; a tap switches a lantern and its four
neighbours. Light them all.

lantern_on.svg and lantern_off.svg (84x84) are one lantern lit and dark.
"""

from palette import (OUTLINE, WHITE, CREAM, CORAL, SUN, GRAPE, STONE, RED, WOOD, SKY, STROKE_M, STROKE_S)
from svg import Doc, Circle, Ellipse, RRect, Path, g, fill, line, shaded, shadow
from common import level_path, backdrop, vignette, disc, place
from title import sparkle


def lantern_drawing(on, sw):
    """A round paper lantern with a cap and a tassel, in an 84x84 box."""
    els = []
    if on:
        els.append(fill(Circle(42, 44, 40), SUN.tint, 0.7))
    body = Ellipse(42, 44, 27, 24)
    # Lit and dark differ in lightness (3:1 and more, whatever colours a player sees) and in
    # shape: a lit one has a glowing core and a sparkle.
    if on:
        els += shaded(body, SUN, sw)
        els.append(fill(Ellipse(42, 44, 14, 14), WHITE, 0.85))
    else:
        els += [fill(body, GRAPE.shade), fill(body.toward(30, 26, 0.86), GRAPE.shade), fill(body, OUTLINE, 0.35),
                line(body, sw)]
    for dx in (-11, 0, 11):
        els.append(line(Path().M(42 + dx, 22).Q(42 + dx * 1.9, 44, 42 + dx, 66), 2, OUTLINE, 0.5))
    els += shaded(RRect(30, 14, 24, 9, 3), WOOD, sw * 0.8) + shaded(RRect(30, 65, 24, 8, 3), WOOD, sw * 0.8)
    els.append(line(Path().M(42, 4).L(42, 14), sw * 0.8))
    els.append(line(Path().M(42, 73).L(42, 81), sw * 0.8, RED.shade))
    if on:
        els.append(sparkle(68, 16, 7, WHITE))
    return els


def lanterns(root):
    d = Doc(84, 84, "level 14 a lantern, lit")
    d.add(lantern_drawing(True, STROKE_M))
    d.save(level_path(root, 14, "lantern_on.svg"))
    d = Doc(84, 84, "level 14 a lantern, dark")
    d.add(lantern_drawing(False, STROKE_M))
    d.save(level_path(root, 14, "lantern_off.svg"))


def bg(root):
    d = backdrop(14, "a courtyard at night", GRAPE.base, GRAPE.tint, SKY.shade)
    for x, y, r in ((60, 90, 2), (150, 180, 3), (420, 120, 2), (480, 230, 3), (300, 60, 2), (40, 300, 2), (500, 420, 2)):
        d.add(fill(Circle(x, y, r), WHITE, 0.8))
    d.add(fill(Circle(440, 170, 36), CREAM.base, 0.9), fill(Circle(456, 160, 30), GRAPE.base, 0.9))
    d.add(fill(RRect(0, 820, 540, 140), STONE.shade, 0.5), fill(RRect(0, 820, 540, 10), STONE.base, 0.5))
    vignette(d)
    d.save(level_path(root, 14, "bg.svg"))


def build(root):
    bg(root)
    lanterns(root)


# Every picture of this level but its background, with its size (tools/art/gen_art.py checks them).
PICTURES = {"lantern_on": (84, 84), "lantern_off": (84, 84)}

LOGO_ABOUT = "three lanterns, two lit and one dark"


def logo(d):
    """The level's 96x96 logo on the home list (d: its Doc, for gradients)."""
    S = STROKE_S
    k = 0.42
    return [disc(GRAPE), line(Path().M(8, 30).Q(48, 44, 88, 30), S),
            place(lantern_drawing(True, S / k), 24, 52, k, 42, 42), place(lantern_drawing(False, S / k), 48, 58, k, 42, 42),
            place(lantern_drawing(True, S / k), 72, 52, k, 42, 42)]

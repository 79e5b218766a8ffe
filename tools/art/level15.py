"""Level 15, the garden pipes: turn the pipe pieces until the water runs from the tap on the
left to the thirsty flower on the right.

pipe_KIND.svg and pipe_KIND_wet.svg (110x110) are one piece dry and with water in it, for the
kinds straight (north-south), corner (north-east) and tee (north, east, south); the game turns
them. tap.svg (100x110) is the tap the water comes from, flower.svg and flower_bloom.svg
(110x150) the flower it must reach, dry and in bloom.
"""

from palette import (OUTLINE, WHITE, CREAM, CORAL, TEAL, SUN, SKY, LEAF, PINK, MUD, STONE, METAL, WOOD,
                     STROKE_L, STROKE_M, STROKE_S)
from svg import Doc, Circle, Ellipse, RRect, Path, g, fill, line, shaded, shadow, tube, rotate, dashes
from common import level_path, backdrop, vignette, disc, place, leaf_path

T = 110
KINDS = {"straight": ("N", "S"), "corner": ("N", "E"), "tee": ("N", "E", "S")}
ENDS = {"N": (55, 0), "E": (110, 55), "S": (55, 110), "W": (0, 55)}


def pipe_drawing(sides, wet, sw):
    """A square of soil with a pipe from the centre to each of `sides`."""
    els = [fill(RRect(2, 2, T - 4, T - 4, 12), MUD.tint), fill(RRect(8, 8, T - 16, T - 16, 8), MUD.base, 0.18),
           line(RRect(2, 2, T - 4, T - 4, 12), sw * 0.6, OUTLINE, 0.6)]
    path = Path()
    if sides == ("N", "E"):
        path.M(55, 0).Q(55, 55, 110, 55)
    else:
        for s in sides:
            path.M(55, 55).L(*ENDS[s])
    # Water shows by lightness (a dark pipe against a pale one, 3:1 and more) and by a pattern
    # of light ripples, not by its colour alone.
    color = SKY.shade if wet else METAL.tint
    els += tube(path, color, 34, sw)
    if wet:
        els.append(path.el(stroke=OUTLINE, sw=34, opacity=0.4))  # deep water
        els.append(dashes(path, dash=8, gap=10).el(stroke=SKY.tint, sw=6))
    else:
        els.append(line(path, 12, METAL.base, 0.9))
    if len(sides) == 3:
        els += shaded(Circle(55, 55, 20), SKY if wet else METAL, sw)
    for s in sides:   # collars where a piece meets the next
        x, y = ENDS[s]
        w, h = (44, 12) if s in "NS" else (12, 44)
        els += shaded(RRect(x - w / 2 + (5 if s == "W" else -5 if s == "E" else 0),
                            y - h / 2 + (5 if s == "N" else -5 if s == "S" else 0), w, h, 4), STONE, sw * 0.8)
    return els


def pipes(root):
    for kind, sides in KINDS.items():
        for wet in (False, True):
            d = Doc(T, T, "level 15 %s pipe piece%s" % (kind, ", with water" if wet else ""))
            d.add(pipe_drawing(sides, wet, STROKE_M))
            d.save(level_path(root, 15, "pipe_%s%s.svg" % (kind, "_wet" if wet else "")))


def tap(root):
    d = Doc(100, 110, "level 15 the garden tap the water comes from")
    d.add(fill(RRect(0, 30, 22, 70, 6), STONE.shade), line(RRect(0, 30, 22, 70, 6), STROKE_M))
    d.add(tube(Path().M(14, 55).L(100, 55), METAL.base, 34, STROKE_M))
    d.add(shaded(RRect(40, 18, 18, 26, 4), METAL, STROKE_M))
    d.add(shaded(Ellipse(49, 14, 26, 9), CORAL, STROKE_M))
    d.add(fill(Ellipse(74, 88, 7, 10), SKY.base), line(Ellipse(74, 88, 7, 10), 2.5))
    d.save(level_path(root, 15, "tap.svg"))


def flower_drawing(bloom, sw):
    els = [shadow(55, 144, 40, 6)]
    pot = Path().poly([(22, 96), (88, 96), (80, 144), (30, 144)])
    els += shaded(pot, CORAL, sw) + shaded(RRect(16, 88, 78, 16, 5), CORAL, sw)
    stem = Path().M(55, 90).Q(50 if bloom else 64, 60, 55 if bloom else 76, 34 if bloom else 50)
    els.append(line(stem, 6, LEAF.shade))
    leaf, _, _ = leaf_path(40, 70, 34, 16, -150 if bloom else -120)
    els += shaded(leaf, LEAF, sw * 0.8)
    if bloom:
        for a in range(0, 360, 60):
            els.append(g([Ellipse(55, 14, 11, 16).el(fill=PINK.base, stroke=OUTLINE, sw=sw * 0.8)], transform=rotate(a, 55, 32)))
        els += shaded(Circle(55, 32, 10), SUN, sw * 0.8)
    else:
        head = Ellipse(80, 54, 12, 9, 40)
        els += [fill(head, STONE.shade), line(head, sw * 0.8)]
        els.append(line(Path().M(40, 28).Q(36, 20, 42, 14), 2.5, OUTLINE, 0.5))
    # the pipe's mouth at the pot's left, where the water must come in
    els += tube(Path().M(0, 110).L(20, 110), METAL.base, 26, sw)
    return els


def flowers(root):
    d = Doc(110, 150, "level 15 the thirsty flower, drooping")
    d.add(flower_drawing(False, STROKE_M))
    d.save(level_path(root, 15, "flower.svg"))
    d = Doc(110, 150, "level 15 the flower in bloom")
    d.add(flower_drawing(True, STROKE_M))
    d.save(level_path(root, 15, "flower_bloom.svg"))


def bg(root):
    d = backdrop(15, "a garden wall in the sun", SKY.tint, LEAF.tint)
    for row in range(6):
        for col in range(5):
            x = col * 120 + (60 if row % 2 else 0) - 30
            d.add(line(RRect(x, 220 + row * 70, 116, 66, 8), 3, STONE.shade, 0.35))
    d.add(fill(RRect(0, 800, 540, 160), LEAF.base, 0.4))
    vignette(d)
    d.save(level_path(root, 15, "bg.svg"))


def build(root):
    bg(root)
    pipes(root)
    tap(root)
    flowers(root)


# Every picture of this level but its background, with its size (tools/art/gen_art.py checks them).
PICTURES = dict([("pipe_" + k, (T, T)) for k in KINDS] + [("pipe_%s_wet" % k, (T, T)) for k in KINDS] +
                [("tap", (100, 110)), ("flower", (110, 150)), ("flower_bloom", (110, 150))])

LOGO_ABOUT = "a water pipe bending round to a flower"


def logo(d):
    """The level's 96x96 logo on the home list (d: its Doc, for gradients)."""
    S = STROKE_S
    k = 0.36
    return [disc(SKY), place(pipe_drawing(("N", "E"), True, S / k), 36, 56, k, 55, 55),
            place(pipe_drawing(("N", "S"), False, S / k), 36, 17, k, 55, 18),
            place(flower_drawing(True, S / k), 72, 52, k, 55, 75)]

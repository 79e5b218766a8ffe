"""Title screen: sky background, the puzzle-box mascot and the big play button."""

import math
import random

from palette import (OUTLINE, WHITE, CREAM, CORAL, TEAL, SUN, SKY, LEAF, GRAPE, PINK, RED,
                     STROKE_L, STROKE_M, SHADOW_OPACITY)
from svg import (Doc, Circle, Ellipse, RRect, Path, g, fill, line, lipped, shaded, shadow,
                 star, faceted_star, cloud, tube, question_mark, rotate, translate)


def out(root, name):
    return "%s/Art/title/%s" % (root, name)


def sparkle(cx, cy, r, color, opacity=None):
    """Four-pointed twinkle."""
    p = Path().M(cx, cy - r).Q(cx, cy, cx + r, cy).Q(cx, cy, cx, cy + r).Q(cx, cy, cx - r, cy).Q(cx, cy, cx, cy - r).Z()
    return fill(p, color, opacity)


def confetti(rnd, x, y, size, color, opacity):
    """One playful background bit: dot, ring, rounded square, squiggle or star."""
    kind = rnd.randrange(5)
    if kind == 0:
        return fill(Circle(x, y, size * 0.5), color, opacity)
    if kind == 1:
        return line(Circle(x, y, size * 0.45), size * 0.22, color, opacity)
    if kind == 2:
        return g([fill(RRect(x - size / 2, y - size / 2, size, size, size * 0.25), color)],
                 transform=rotate(rnd.uniform(0, 90), x, y), opacity=opacity)
    if kind == 3:
        p = Path().M(x - size, y).Q(x - size / 2, y - size * 0.6, x, y).Q(x + size / 2, y + size * 0.6, x + size, y)
        return line(p, size * 0.22, color, opacity)
    return fill(star(x, y, size * 0.65, rot=rnd.uniform(-90, -70)), color, opacity)


def sunburst(cx, cy, r, rays, color, opacity, turn=0):
    els = []
    for i in range(rays):
        a0 = math.radians(turn + i * 360 / rays)
        a1 = math.radians(turn + (i + 0.5) * 360 / rays)
        els.append(Path().poly([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                                (cx + r * math.cos(a1), cy + r * math.sin(a1))]))
    return [fill(p, color, opacity) for p in els]


def background(root):
    # Two pictures: the sky's gradients, smooth enough to be rasterised very coarsely and drawn
    # scaled up (gradients are the slowest part of rasterising), and the shapes over it. The
    # title is the first screen, so its pictures are what the start waits for; its shapes, soft
    # and at little more than half opacity, are rasterised a little coarser than other screens'.
    sky_doc = Doc(540, 960, "title sky", raster_scale=0.1)
    sky = sky_doc.linear("sky", 0, 0, 0, 960, [(0, SKY.tint), (0.6, CREAM.tint), (1, SUN.tint)])
    glow = sky_doc.radial("glow", 270, 360, 330, [(0, WHITE, 0.9), (1, WHITE, 0)])
    sky_doc.add(fill(RRect(0, 0, 540, 960), sky), fill(Circle(270, 360, 330), glow))
    sky_doc.save(out(root, "sky.svg"))
    d = Doc(540, 960, "title background", raster_scale=0.4)
    d.add(sunburst(270, 360, 700, 16, WHITE, 0.22, turn=-90))
    rnd = random.Random(1)
    for cx, cy, w in ((90, 130, 170), (450, 210, 130), (420, 640, 150), (110, 560, 110)):
        d.add(fill(cloud(cx, cy, w, w * 0.5), WHITE, 0.85))
    colors = [CORAL.base, TEAL.base, SUN.base, SKY.base, GRAPE.base, PINK.base]
    placed = 0
    while placed < 26:
        x, y = rnd.uniform(20, 520), rnd.uniform(30, 800)
        if math.hypot(x - 270, y - 380) < 190:   # keep the logo's area calm
            rnd.random()
            continue
        d.add(confetti(rnd, x, y, rnd.uniform(12, 22), colors[placed % len(colors)], 0.55))
        placed += 1
    # rolling hills along the bottom
    far = Path().M(0, 800).C(120, 740, 240, 760, 330, 790).C(420, 815, 480, 770, 540, 760).L(540, 960).L(0, 960).Z()
    near = Path().M(0, 860).C(150, 810, 300, 830, 400, 860).C(460, 876, 500, 860, 540, 850).L(540, 960).L(0, 960).Z()
    d.add(fill(far, LEAF.tint), fill(near, LEAF.base, 0.55))
    for x, y in ((70, 880), (200, 905), (330, 890), (470, 915)):
        d.add(fill(Circle(x, y, 5), WHITE, 0.7), fill(Circle(x + 14, y - 6, 4), SUN.base, 0.7))
    d.save(out(root, "background.svg"))


def mascot(sw):
    """The puzzle-box mascot in a 320x320 box: lid popped, a question mark jumping out."""
    els = [shadow(160, 296, 118, 14)]
    tilt = -20
    tip = (40 + 236 * math.cos(math.radians(tilt)), 130 + 236 * math.sin(math.radians(tilt)))
    # the dark inside, seen where the lid is lifted
    els.append(Path().poly([(52, 130), (268, 130), tip]).el(fill=GRAPE.shade, stroke=OUTLINE, sw=sw))
    body = RRect(50, 124, 220, 166, 28)
    els += lipped(body, CORAL, sw, lip=18)
    els.append(fill(RRect(142, 126, 36, 146), SUN.base))
    els.append(fill(RRect(164, 126, 14, 146), SUN.shade))
    els.append(line(Path().M(142, 127).L(142, 272).M(178, 127).L(178, 272), sw * 0.6))
    els.append(line(body, sw))
    # face
    for ex in (104, 216):
        els.append(solid_eye(ex, 196, sw))
    els.append(fill(Ellipse(86, 230, 14, 8), PINK.base, 0.8))
    els.append(fill(Ellipse(234, 230, 14, 8), PINK.base, 0.8))
    els.append(line(Path().M(96, 232).Q(110, 250, 124, 232), sw * 0.8))
    # lid, hinged on its left end and popped open on the right
    lid = RRect(36, 82, 248, 52, 20)
    lid_els = lipped(lid, CORAL, sw, lip=10) + [
        fill(RRect(140, 84, 40, 46), SUN.base), fill(RRect(165, 84, 15, 46), SUN.shade),
        line(Path().M(140, 84).L(140, 130).M(180, 84).L(180, 130), sw * 0.6), line(lid, sw)]
    els.append(g(lid_els, transform=rotate(tilt, 40, 130)))
    hook, dot = question_mark(0, 0, 104)
    els.append(g(tube(hook, SUN.base, 20, sw) + [shaded(dot, SUN, sw)],
                 transform="%s %s" % (translate(214, 80), rotate(12))))
    els.append(sparkle(62, 50, 16, SUN.base))
    els.append(sparkle(286, 170, 12, TEAL.base))
    els.append(sparkle(30, 190, 10, SKY.base))
    els.append(sparkle(280, 30, 9, PINK.base))
    return els


def solid_eye(cx, cy, sw):
    return [Ellipse(cx, cy, 13, 16).el(fill=OUTLINE),
            fill(Circle(cx + 4, cy - 6, 5), WHITE)]


def logo(root):
    d = Doc(320, 320, "title logo: puzzle-box mascot")
    d.add(mascot(STROKE_L))
    d.save(out(root, "logo.svg"))


def start_button(root):
    d = Doc(240, 240, "big round play button")
    d.add(fill(Circle(120, 126, 112), OUTLINE, SHADOW_OPACITY))
    d.add(fill(Circle(120, 118, 112), CREAM.shade), fill(Circle(120, 113, 107), CREAM.base),
          line(Circle(120, 118, 112), STROKE_L))
    d.add(fill(Circle(120, 118, 88), CORAL.shade), fill(Circle(120, 111, 81), CORAL.base),
          line(Circle(120, 118, 88), STROKE_L))
    d.add(fill(Ellipse(84, 80, 20, 11, -35), WHITE, 0.55))
    tri = Path().poly([(98, 74), (162, 114), (98, 154)])
    d.add(tri.el(fill=WHITE, stroke=OUTLINE, sw=STROKE_L))
    d.save(out(root, "start_button.svg"))


def build(root):
    background(root)
    logo(root)
    start_button(root)

"""Win screen: a 24-frame celebratory burst (30 pictures a second, loops) and a ribbon banner.

The burst loops without a jump: the rays turn by exactly one ray spacing per
cycle, and every confetti bit travels outward on its own phase, fading out at
the edge just before it restarts small in the middle.
"""

import math
import random

from palette import (OUTLINE, WHITE, CREAM, CORAL, TEAL, SUN, SKY, RED, LEAF, GRAPE, PINK,
                     STROKE_L, STROKE_M)
from svg import Doc, Circle, RRect, Path, g, fill, line, faceted_star, star, rotate, fmt
from title import sparkle, sunburst

FRAMES = 24
RAYS = 16


def out(root, name):
    return "%s/Art/win/%s" % (root, name)


def particles():
    rnd = random.Random(7)
    colors = [CORAL, TEAL, SUN, SKY, GRAPE, PINK, LEAF, RED]
    bits = []
    for i in range(28):
        bits.append({
            "angle": 2 * math.pi * i / 28 + rnd.uniform(-0.1, 0.1),
            "phase": rnd.random(),
            "kind": i % 3,
            "tone": colors[i % len(colors)],
            "spin": rnd.choice((-1, 1)) * rnd.uniform(120, 300),
            "reach": rnd.uniform(100, 135),
        })
    return bits


def frame(n, bits):
    d = Doc(300, 300, "win burst, frame %d of %d" % (n + 1, FRAMES))
    t = n / FRAMES
    glow = d.radial("glow", 150, 150, 150, [(0, SUN.tint, 0.95), (0.55, SUN.tint, 0.5), (1, SUN.tint, 0)])
    d.add(fill(Circle(150, 150, 150), glow))
    d.add(sunburst(150, 150, 148, RAYS, WHITE, 0.45, turn=t * 360 / RAYS))
    for b in bits:
        u = (b["phase"] + t) % 1.0
        r = 24 + b["reach"] * u
        x = 150 + r * math.cos(b["angle"])
        y = 150 + r * math.sin(b["angle"])
        size = 4 + 7 * math.sin(math.pi * u)
        opacity = min(1.0, u * 5) * (1 - max(0.0, (u - 0.7) / 0.3))
        spin = b["spin"] * u
        tone = b["tone"]
        if opacity <= 0.02:
            continue
        if b["kind"] == 0:
            el = g([RRect(x - size * 0.45, y - size, size * 0.9, size * 2, size * 0.3).el(
                fill=tone.base, stroke=OUTLINE, sw=2.5)], transform=rotate(spin, x, y))
        elif b["kind"] == 1:
            el = Circle(x, y, size * 0.7).el(fill=tone.base, stroke=OUTLINE, sw=2.5)
        else:
            el = star(x, y, size * 1.2, rot=-90 + spin).el(fill=tone.base, stroke=OUTLINE, sw=2.5)
        d.add(g([el], opacity=opacity))
    # big stars that twinkle in place, each on its own beat
    for i, (x, y, r) in enumerate(((150, 60, 26), (232, 150, 20), (150, 240, 22), (66, 150, 20),
                                   (222, 80, 14), (80, 222, 14))):
        k = 0.7 + 0.3 * math.sin(2 * math.pi * (t + i / 6))
        d.add(faceted_star(x, y, r * k, SUN, STROKE_M * k))
    for i, (x, y) in enumerate(((92, 78), (216, 222), (250, 102), (56, 96))):
        k = 0.5 + 0.5 * math.sin(2 * math.pi * (t + i / 4 + 0.25))
        if k > 0.05:
            d.add(sparkle(x, y, 14 * k, WHITE))
    return d


def frames(root):
    bits = particles()
    for n in range(FRAMES):
        frame(n, bits).save(out(root, "frame_%02d.svg" % (n + 1)))


def banner(root):
    d = Doc(400, 140, "win ribbon banner")
    sw = STROKE_L
    # tails behind the band, with the folds in the shade colour
    left = Path().poly([(8, 58), (78, 58), (78, 122), (8, 122), (30, 90)])
    right = left.mapped(lambda x, y: (400 - x, y))
    d.add(left.el(fill=CORAL.shade, stroke=OUTLINE, sw=sw), right.el(fill=CORAL.shade, stroke=OUTLINE, sw=sw))
    d.add(Path().poly([(58, 104), (78, 122), (78, 104)]).el(fill=OUTLINE, stroke=OUTLINE, sw=sw * 0.5))
    d.add(Path().poly([(342, 104), (322, 122), (322, 104)]).el(fill=OUTLINE, stroke=OUTLINE, sw=sw * 0.5))
    band = Path().M(56, 34).Q(200, 4, 344, 34).L(344, 104).Q(200, 74, 56, 104).Z()
    lit = Path().M(56, 34).Q(200, 4, 344, 34).L(344, 88).Q(200, 58, 56, 88).Z()
    d.add(fill(band, CORAL.shade), fill(lit, CORAL.base), line(band, sw))
    d.add(line(Path().M(72, 44).Q(200, 18, 328, 44), 3, WHITE, 0.6))
    # the stars sit on the tails, leaving the whole band to the title
    for x, y in ((36, 90), (364, 90)):
        d.add(faceted_star(x, y, 12, SUN, 3))
    d.save(out(root, "win_banner.svg"))


def build(root):
    frames(root)
    banner(root)

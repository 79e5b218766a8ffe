"""Level 18, the tower: toy blocks on the floor and a line with a flag high above them.

block_N.svg is drawn at 100 pixels a world unit, the size of its collider in the scene
(BLOCKS). line.svg (540x40) is a dashed line through its middle, the flag at its right end:
the middle is the height to reach. floor.svg (540x100) has its top edge at its top.
"""

from palette import OUTLINE, WHITE, CORAL, TEAL, SUN, SKY, GRAPE, LEAF, WOOD, GRAIN, STROKE_M, STROKE_L
from svg import Doc, Circle, RRect, Path, fill, line, lipped, shaded, shadow, dashes, star
from common import level_path, backdrop, vignette

# (width, height) in pixels and the colour of each block
BLOCKS = [((130, 66), CORAL), ((115, 66), SKY), ((100, 66), SUN), ((85, 66), GRAPE)]


def block_drawing(w, h, tone, sw):
    els = lipped(RRect(sw / 2, sw / 2, w - sw, h - sw, 10), tone, sw, lip=8)
    els += [fill(star(w / 2, h / 2 - 2, 16, 7), WHITE, 0.7)]
    return els


def blocks(root):
    for n, ((w, h), tone) in enumerate(BLOCKS, 1):
        d = Doc(w, h, "level 18 toy block %d" % n)
        d.add(block_drawing(w, h, tone, STROKE_M))
        d.save(level_path(root, 18, "block_%d.svg" % n))


def goal_line(root):
    d = Doc(540, 40, "level 18 dashed line to reach, a flag at its right end")
    # Dark: the line to reach stands out 3:1 and more from the wall behind it.
    d.add(dashes(Path().M(10, 20).L(480, 20), dash=18, gap=12).el(stroke=OUTLINE, sw=5, opacity=0.8))
    d.add(line(Path().M(500, 36).L(500, 4), 4))
    d.add(Path().poly([(502, 4), (532, 11), (502, 19)]).el(fill=CORAL.base, stroke=OUTLINE, sw=3))
    d.save(level_path(root, 18, "line.svg"))


def floor(root):
    d = Doc(540, 100, "level 18 wooden floor")
    d.add(fill(RRect(0, 0, 540, 100), WOOD.base))
    d.add(fill(RRect(0, 0, 540, 10), WOOD.shade))
    for x in range(0, 540, 90):
        d.add(fill(RRect(x, 10, 3, 90), GRAIN, 0.3))
    d.add(line(Path().M(0, 1).L(540, 1), STROKE_M))
    d.save(level_path(root, 18, "floor.svg"))


def bg(root):
    d = backdrop(18, "a playroom wall with stars", SKY.tint, LEAF.tint)
    for x, y, r in ((80, 160, 14), (420, 120, 10), (300, 260, 8), (140, 420, 9), (460, 380, 12), (60, 620, 8)):
        d.add(fill(star(x, y, r, r * 0.45), WHITE, 0.7))
    vignette(d)
    d.save(level_path(root, 18, "bg.svg"))


def build(root):
    bg(root)
    blocks(root)
    goal_line(root)
    floor(root)


# Every picture of this level but its background, with its size (tools/art/gen_art.py checks them).
PICTURES = dict([("block_%d" % n, size) for n, (size, _) in enumerate(BLOCKS, 1)] +
                [("line", (540, 40)), ("floor", (540, 100))])

LOGO_ABOUT = "three blocks stacked under a flag"


def logo(d):
    """The level's 96x96 logo on the home list (d: its Doc, for gradients)."""
    from common import disc, place
    from palette import STROKE_S as S
    k = 0.4
    els = [disc(SKY)]
    for i, ((w, h), tone) in enumerate(BLOCKS[:3]):
        els.append(place(block_drawing(w, h, tone, S / k), 48 + (i % 2) * 4 - 2, 76 - i * 26, k, w / 2, h / 2))
    els.append(line(Path().M(70, 20).L(70, 4), S))
    els.append(Path().poly([(71, 4), (84, 8), (71, 12)]).el(fill=CORAL.base, stroke=OUTLINE, sw=2))
    return els

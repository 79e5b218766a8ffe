"""Pieces several scenes share: level backdrops, the cartoon glove, sticker borders."""

import math

from palette import OUTLINE, WHITE, CREAM, TEAL, STROKE_M
from svg import Doc, Circle, Ellipse, RRect, Path, g, fill, line, shaded, lipped, translate, scale, fmt


def level_path(root, level, name):
    return "%s/Art/level%d/%s" % (root, level, name)


def backdrop(level, about, top, bottom, mid=None):
    """A 540x960 level background with a vertical wash; decorations are added by the caller.

    Backgrounds carry no outlines and only tints, so the puzzle pieces in front
    always read first.
    """
    d = Doc(540, 960, "level %d background: %s" % (level, about))
    stops = [(0, top), (1, bottom)] if mid is None else [(0, top), (0.5, mid), (1, bottom)]
    d.add(fill(RRect(0, 0, 540, 960), d.linear("wash", 0, 0, 0, 960, stops)))
    return d


def vignette(d, color=OUTLINE, opacity=0.1):
    """A soft darkening toward the corners that keeps the centre bright."""
    d.add(fill(RRect(0, 0, 540, 960), d.radial("vig", 270, 480, 620, [(0.55, color, 0), (1, color, opacity)])))


def glove(cx, cy, sw, pointing=False):
    """A white cartoon glove, fist closed around something vertical at x=cx.

    The fist's top edge is at cy; with pointing=True the index finger points
    up from the fist instead (drawn rotated to press things from above).
    """
    els = []
    cuff = RRect(cx - 26, cy + 58, 52, 24, 10)
    els += lipped(cuff, TEAL, sw, lip=6)
    palm = RRect(cx - 32, cy + 8, 58, 56, 22)
    els += shaded(palm, CREAM, sw, k=0.9)
    if pointing:
        finger = RRect(cx - 8, cy - 50, 22, 66, 11)
        els += shaded(finger, CREAM, sw, k=0.86)
        els.append(line(Path().M(cx - 2, cy - 34).L(cx + 8, cy - 34), sw * 0.6, CREAM.shade))
    # curled fingers stacked down the front, knuckles to the right
    for i in range(1 if pointing else 0, 4):
        els += shaded(RRect(cx - 4, cy + 6 + i * 13, 38, 15, 7.5), CREAM, sw, k=0.86)
    thumb = RRect(cx - 30, cy, 44, 17, 8.5)
    els += shaded(thumb, CREAM, sw, k=0.86)
    return els


def sticker(shape, tone, sw, border=9, details=()):
    """A die-cut sticker: dark outline, white margin, then the coloured shape."""
    return [shape.el(fill=WHITE, stroke=OUTLINE, sw=2 * border + sw),
            shape.el(fill=WHITE, stroke=WHITE, sw=2 * border),
            shaded(shape, tone, 0)] + list(details)


def in_box(els, x, y, k):
    """Place a drawing made at native size into a smaller picture (level logos)."""
    return g(els, transform="%s %s" % (translate(x, y), scale(k)))


def leaf_path(cx, cy, length, width, angle):
    """A pointed leaf along `angle` degrees, centred on (cx, cy)."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    vx, vy = -uy, ux
    tip = (cx + ux * length / 2, cy + uy * length / 2)
    base = (cx - ux * length / 2, cy - uy * length / 2)
    w = width * 0.75
    p = Path().M(*base)
    p.C(base[0] + ux * length * 0.2 + vx * w, base[1] + uy * length * 0.2 + vy * w,
        tip[0] - ux * length * 0.3 + vx * w, tip[1] - uy * length * 0.3 + vy * w, *tip)
    p.C(tip[0] - ux * length * 0.3 - vx * w, tip[1] - uy * length * 0.3 - vy * w,
        base[0] + ux * length * 0.2 - vx * w, base[1] + uy * length * 0.2 - vy * w, *base)
    return p.Z(), base, tip


def soap_bubble(cx, cy, r, sw):
    """A see-through bubble: tinted fill, outline, a white glint."""
    return [Circle(cx, cy, r).el(fill=CREAM.tint, stroke=OUTLINE, sw=sw, opacity=0.85),
            line(Path().arc(cx, cy, r * 0.65, r * 0.65, 200, 250, move=True), max(1.5, sw * 0.8), WHITE)]


def disc(tone):
    """The round tile behind a level logo (96x96)."""
    return fill(Circle(48, 48, 45), tone.tint)


def place(els, cx, cy, k, ox, oy, angle=0):
    """Draw `els` (native coordinates, centre (ox, oy)) scaled by k with its centre at (cx, cy)."""
    t = "translate(%s %s)" % (fmt(cx), fmt(cy))
    if angle:
        t += " rotate(%s)" % fmt(angle)
    t += " scale(%s) translate(%s %s)" % (fmt(k), fmt(-ox), fmt(-oy))
    return g(els, transform=t)

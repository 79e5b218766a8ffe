"""Level 9, the bin shot: throw the can into the open bin inside the target zone."""

from palette import (OUTLINE, WHITE, CREAM, CORAL, TEAL, SUN, SKY, RED, LEAF, STONE, METAL, WOOD,
                     GRAIN, STROKE_M, STROKE_L)
from svg import Doc, Circle, Ellipse, RRect, Path, fill, line, lipped, shaded, shadow, dashes, cloud
from common import level_path, backdrop, vignette
from common import disc, place
from palette import STROKE_S


def can_drawing(sw, x=6, y=6, w=48, h=88):
    """Soda can, 60x100: red body, white wave band, metal rims."""
    cx = x + w / 2
    els = []
    body = RRect(x, y + 8, w, h - 14, 8)
    els.append(fill(body, RED.shade))
    els.append(fill(RRect(x, y + 8, w * 0.72, h - 14, 8), RED.base))
    band = Path().M(x, y + h * 0.46).Q(cx, y + h * 0.36, x + w, y + h * 0.48).L(x + w, y + h * 0.62) \
        .Q(cx, y + h * 0.5, x, y + h * 0.6).Z()
    els.append(fill(band, WHITE))
    els.append(fill(RRect(x + 8, y + 18, 6, h * 0.2, 3), WHITE, 0.55))
    els.append(line(body, sw))
    top = RRect(x + 2, y, w - 4, 12, 6)
    els += [fill(top, METAL.base), fill(RRect(x + 2, y + 7, w - 4, 5, 2.5), METAL.shade), line(top, sw)]
    bottom = RRect(x + 3, y + h - 8, w - 6, 10, 5)
    els += [fill(bottom, METAL.shade), line(bottom, sw)]
    els.append(RRect(cx - 7, y - 4, 14, 7, 3.5).el(fill=METAL.base, stroke=OUTLINE, sw=sw * 0.7))
    return els


def can(root):
    d = Doc(60, 100, "level 9 soda can")
    d.add(can_drawing(STROKE_M * 0.75))
    d.save(level_path(root, 9, "can.svg"))


def bin_drawing(sw):
    """Open-top bin, 160x180: the dark opening is the top ellipse."""
    els = [shadow(80, 174, 62, 6)]
    body = Path().M(10, 40).L(150, 40).L(132, 168).Q(131, 174, 124, 174).L(36, 174).Q(29, 174, 28, 168).Z()
    els.append(fill(body, LEAF.shade))
    els.append(fill(Path().M(10, 40).L(112, 40).L(100, 174).L(36, 174).Q(29, 174, 28, 168).Z(), LEAF.base))
    for x0, x1 in ((46, 54), (80, 80), (114, 106)):
        els.append(line(Path().M(x0, 64).L(x1, 156), sw * 0.8, LEAF.shade))
    els.append(line(body, sw))
    rim = Ellipse(80, 38, 76, 18)
    els.append(rim.el(fill=LEAF.base, stroke=OUTLINE, sw=sw))
    els.append(fill(Ellipse(80, 40, 62, 11), OUTLINE, 0.85))
    els.append(fill(Ellipse(80, 45, 50, 6), LEAF.shade, 0.6))
    return els


# The level's bin, in two pictures: the can falls between them, in front of the inside and
# behind the front wall, so it is seen dropping into the opening.
BIN_W, BIN_H = 210, 230
BIN_CX = BIN_W / 2
RIM = (BIN_CX, 38, 100, 20)      # the rim's ellipse: centre, radii
MOUTH = (BIN_CX, 40, 84, 12.5)   # the dark opening inside it


def bin_inside(sw):
    """What lies behind a can in the bin: the whole rim and the dark opening."""
    cx, cy, rx, ry = MOUTH
    return [Ellipse(*RIM).el(fill=LEAF.base, stroke=OUTLINE, sw=sw),
            fill(Ellipse(cx, cy, rx, ry), OUTLINE, 0.85),
            fill(Ellipse(cx, cy + 5, rx * 0.8, ry * 0.5), LEAF.shade, 0.6)]


def bin_front(sw):
    """What lies in front of a can in the bin: the wall below the opening's near edge, and the
    near half of the rim. The opening itself is left clear."""
    c, b = BIN_CX, BIN_H - 6   # the bottom edge
    mx, my, mrx, mry = MOUTH
    lit_turn = 60   # where the lit side's edge meets the opening, in degrees along its near edge
    els = [shadow(c, b, 82, 6)]
    body = (Path().M(c - 92, 40).L(c - mrx, 40).arc(mx, my, mrx, mry, 180, 0).L(c + 92, 40)
            .L(c + 68, b - 6).Q(c + 67, b, c + 59, b).L(c - 58, b).Q(c - 67, b, c - 68, b - 6).Z())
    els.append(fill(body, LEAF.shade))
    lit = (Path().M(c - 92, 40).L(c - mrx, 40).arc(mx, my, mrx, mry, 180, lit_turn)
           .L(c + 26, b).L(c - 58, b).Q(c - 67, b, c - 68, b - 6).Z())
    els.append(fill(lit, LEAF.base))
    for x0, x1 in ((-45, -34), (0, 0), (45, 34)):
        els.append(line(Path().M(c + x0, 70).L(c + x1, b - 20), sw * 0.8, LEAF.shade))
    els.append(line(body, sw))
    rx_, ry_ = RIM[2], RIM[3]
    near = Path().arc(RIM[0], RIM[1], rx_, ry_, 0, 180, move=True).arc(mx, my, mrx, mry, 180, 0).Z()
    els.append(fill(near, LEAF.base))
    els.append(line(Path().arc(RIM[0], RIM[1], rx_, ry_, 0, 180, move=True), sw))
    els.append(line(Path().arc(mx, my, mrx, mry, 0, 180, move=True), sw * 0.7))
    return els


def trash_can(root):
    d = Doc(BIN_W, BIN_H, "level 9 open bin, its front: the wall and the near rim")
    d.add(bin_front(STROKE_M))
    d.save(level_path(root, 9, "trash_can.svg"))
    d = Doc(BIN_W, BIN_H, "level 9 open bin, its inside: the rim and the dark opening")
    d.add(bin_inside(STROKE_M))
    d.save(level_path(root, 9, "trash_can_inside.svg"))


def chevron(cx, cy, w, h):
    return Path().M(cx - w / 2, cy - h / 2).L(cx, cy + h / 2).L(cx + w / 2, cy - h / 2)


def scope(root):
    # As wide as lets a can let go anywhere on it drop wholly into the bin's opening below.
    d = Doc(70, 150, "level 9 target zone")
    box = RRect(5, 5, 60, 140, 20)
    d.add(fill(box, SUN.tint, 0.45))
    d.add(line(dashes(box, 14, 10), STROKE_M + 2, WHITE, 0.9))
    d.add(line(dashes(box, 14, 10), STROKE_M, OUTLINE, 0.7))
    for i, y in enumerate((48, 76, 104)):
        d.add(line(chevron(35, y, 34, 16), STROKE_M + 4, WHITE, 0.8))
        d.add(line(chevron(35, y, 34, 16), STROKE_M, OUTLINE, 0.45 + 0.15 * i))
    d.save(level_path(root, 9, "scope.svg"))


def floor(root):
    d = Doc(540, 80, "level 9 floor strip")
    d.add(fill(RRect(0, 10, 540, 70), WOOD.base), fill(RRect(0, 10, 540, 10), WOOD.shade))
    for x in range(0, 540, 90):
        d.add(fill(RRect(x, 24, 3, 56), GRAIN, 0.35))
    d.add(line(Path().M(0, 10).L(540, 10), STROKE_M))
    d.save(level_path(root, 9, "floor.svg"))


def bg(root):
    d = backdrop(9, "park by a brick wall", SKY.tint, LEAF.tint)
    for cx, cy, w in ((120, 160, 170), (420, 260, 140)):
        d.add(fill(cloud(cx, cy, w, w * 0.5), WHITE, 0.85))
    for row in range(6):
        for col in range(7):
            x = col * 90 + (45 if row % 2 else 0) - 20
            d.add(fill(RRect(x, 560 + row * 50, 84, 44, 8), CORAL.tint, 0.8))
    d.add(fill(RRect(0, 548, 540, 14), CREAM.shade, 0.7))
    d.add(fill(RRect(0, 860, 540, 100), WOOD.base, 0.5))
    for x, w in ((60, 150), (300, 120), (500, 160)):
        d.add(fill(cloud(x, 836, w, 64), LEAF.base, 0.45))
    vignette(d)
    d.save(level_path(root, 9, "bg.svg"))


def build(root):
    bg(root)
    can(root)
    trash_can(root)
    scope(root)
    floor(root)


# Every picture of this level but its background, with its size (tools/art/gen_art.py checks them).
PICTURES = {"can": (60, 100), "trash_can": (210, 230), "trash_can_inside": (210, 230), "scope": (70, 150),
            "floor": (540, 80)}

LOGO_ABOUT = "can above a bin"


def logo(d):
    """The level's 96x96 logo on the home list (d: its Doc, for gradients)."""
    S = STROKE_S
    k = 0.4
    return [disc(LEAF), place(bin_drawing(S / k), 52, 64, k, 80, 100),
            place(can_drawing(S / k), 30, 24, k, 30, 50, angle=-30),
            line(Path().M(44, 14).Q(58, 12, 62, 26), S, OUTLINE, 0.5)]

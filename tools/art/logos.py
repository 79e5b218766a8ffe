"""Level logos (96x96) for the home screen's level tiles.

Each logo reuses its level's own drawings, shrunk, with the outline width
scaled back up so every logo has the same STROKE_S line. Locked levels are
greyed by the engine, so there is one logo per level.
"""

from palette import (OUTLINE, WHITE, CREAM, CORAL, TEAL, SUN, SKY, RED, LEAF, GRAPE, PINK, WOOD,
                     STONE, METAL, MUD, STROKE_S)
from svg import Doc, Circle, Ellipse, RRect, Path, g, fill, line, lipped, shaded, fmt
from common import soap_bubble, glove
import level1
import level2
import level3
import level4
import level5
import level6
import level7
import level8
import level9
import level10

S = STROKE_S


def place(els, cx, cy, k, ox, oy, angle=0):
    """Draw `els` (native coordinates, centre (ox, oy)) scaled by k with its centre at (cx, cy)."""
    t = "translate(%s %s)" % (fmt(cx), fmt(cy))
    if angle:
        t += " rotate(%s)" % fmt(angle)
    t += " scale(%s) translate(%s %s)" % (fmt(k), fmt(-ox), fmt(-oy))
    return g(els, transform=t)


def disc(tone):
    return fill(Circle(48, 48, 45), tone.tint)


def logo(n, d):
    k = 0.52
    if n == 1:
        return [disc(CORAL), place(level1.push_button(S / k), 48, 50, k, 80, 80)]
    if n == 2:
        k = 0.22
        return [disc(SKY), line(Path().M(48, 12).L(30, 34).M(48, 12).L(66, 30), S),
                place(level2.landscape(d, S / k), 48, 54, k, 180, 140, angle=14),
                Circle(48, 12, 4).el(fill=METAL.base, stroke=OUTLINE, sw=2)]
    if n == 3:
        k = 0.34
        return [disc(LEAF),
                place(level3.note_sticker(160, 160, SUN, S / k), 34, 36, k, 80, 80, angle=-12),
                place(level3.cloud_sticker(200, 140, SKY, S / k), 58, 44, k, 100, 70, angle=8),
                place(level3.leaf_sticker(180, 140, LEAF, -20, S / k), 48, 66, k, 90, 70, angle=-4)]
    if n == 4:
        k = 0.56
        return [disc(SKY), place(level4.sponge_drawing(S / k), 46, 60, k, 70, 55)] + \
            soap_bubble(68, 22, 9, 2.5) + soap_bubble(52, 14, 6, 2.5) + soap_bubble(24, 26, 5, 2.5)
    if n == 5:
        # two planks held by the level's own screws: no padlock, which would read as "locked"
        k = 0.2
        return ([disc(WOOD), place(level5.plank_drawing(S / k), 48, 34, k, 190, 45, angle=-6),
                 place(level5.plank_drawing(S / k), 48, 64, k, 190, 45, angle=5)] +
                level5.screw_head(24, 36, 8, S, 30) + level5.screw_head(70, 31, 8, S, 110) +
                level5.screw_head(26, 62, 8, S, 70) + level5.screw_head(72, 67, 8, S, 150))
    if n == 6:
        k = 0.58
        return [disc(PINK), place(level6.balloon_drawing(RED, S / k), 40, 44, k, 45, 65),
                place(level6.needle_drawing(8, 0, 60, S / k), 70, 70, k, 8, 30, angle=-28)]
    if n == 7:
        k = 0.33
        bar = RRect(14, 78, 68, 12, 6)
        return [disc(GRAPE), place(level7.hold_face(True, S / k), 48, 40, k, 110, 110),
                place(glove(0, 0, S / k, pointing=True), 54, 22, k, 0, 30, angle=180),
                fill(bar, WHITE), fill(RRect(14, 78, 44, 12, 6), TEAL.base), line(bar, S)]
    if n == 8:
        k = 0.46
        return [disc(SUN), place(level8.place_drawing(1, S / k * 0.8), 58, 56, k, 65, 65),
                place(level8.item_drawing(1, S / k), 34, 38, k, 60, 60, angle=-14),
                line(Path().M(38, 70).Q(46, 82, 58, 78), S, OUTLINE, 0.6)]
    if n == 9:
        k = 0.4
        return [disc(LEAF), place(level9.bin_drawing(S / k), 52, 64, k, 80, 100),
                place(level9.can_drawing(S / k), 30, 24, k, 30, 50, angle=-30),
                line(Path().M(44, 14).Q(58, 12, 62, 26), S, OUTLINE, 0.5)]
    k = 0.46
    return [disc(TEAL), place(level10.back_drawing(S / k), 34, 50, k, 55, 75, angle=-12),
            place(level10.back_drawing(S / k), 62, 50, k, 55, 75, angle=10)]


ABOUT = {1: "big red push button", 2: "tilted picture frame", 3: "stack of stickers",
         4: "sponge with bubbles", 5: "two planks held by screws", 6: "balloon and needle",
         7: "finger holding a button, progress bar", 8: "star and its outline",
         9: "can above a bin", 10: "two face-down cards"}


def build(root):
    for n in range(1, 11):
        d = Doc(96, 96, "level %d logo: %s" % (n, ABOUT[n]))
        d.add(logo(n, d))
        d.save("%s/Resources/LogoList/Lv%d.svg" % (root, n))

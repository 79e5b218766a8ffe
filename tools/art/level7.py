"""Level 7, hold the button: keep it pressed until the bar fills."""

import math

from palette import (OUTLINE, WHITE, CREAM, CORAL, TEAL, SUN, GRAPE, STONE, METAL, STROKE_L,
                     SHADOW_OPACITY)
from svg import Doc, Circle, Ellipse, RRect, Path, fill, line, shadow
from common import level_path, backdrop, vignette
from common import disc, place, glove
from palette import STROKE_S


def hold_face(pressed, sw):
    """The big button in a 220x220 box; pressed, the cap sinks and the ring glows."""
    els = [shadow(110, 206, 92, 10)]
    if pressed:
        els.append(fill(Circle(110, 112, 106), SUN.base, 0.5))
    els.append(Circle(110, 116, 96).el(fill=STONE.shade, stroke=OUTLINE, sw=sw))
    els.append(fill(Circle(110, 110, 90), STONE.base))
    els.append(line(Circle(110, 116, 96), sw))
    drop = 12 if pressed else 0
    lip = 6 if pressed else 16
    face = Circle(110, 108 + drop, 74)
    els.append(fill(face, CORAL.shade))
    els.append(fill(Circle(110, 108 + drop - lip / 2, 74 - lip / 2), CORAL.shade if pressed else CORAL.base))
    if pressed:
        els.append(fill(Circle(110, 108 + drop - lip / 2, 60), CORAL.base))
    els.append(line(Circle(110, 108 + drop - lip / 2, 44), 5, WHITE, 0.45))
    els.append(fill(Ellipse(72, 70 + drop, 18, 10, -35), WHITE, 0.35 if pressed else 0.6))
    els.append(line(face, sw))
    return els


def buttons(root):
    d = Doc(220, 220, "level 7 hold button, up")
    d.add(hold_face(False, STROKE_L))
    d.save(level_path(root, 7, "hold_button.svg"))
    d = Doc(220, 220, "level 7 hold button, held down")
    d.add(hold_face(True, STROKE_L))
    d.save(level_path(root, 7, "hold_button_pressed.svg"))


def bg(root):
    d = backdrop(7, "calm lab", GRAPE.tint, CREAM.tint)
    for i, r in enumerate((420, 330, 240, 160)):
        d.add(fill(Circle(270, 480, r), WHITE, 0.16 + 0.04 * i))
    d.add(fill(RRect(0, 0, 540, 24), GRAPE.base, 0.25), fill(RRect(0, 936, 540, 24), GRAPE.base, 0.25))
    vignette(d)
    d.save(level_path(root, 7, "bg.svg"))


def build(root):
    bg(root)
    buttons(root)


# Every picture of this level but its background, with its size (tools/art/gen_art.py checks them).
PICTURES = {"hold_button": (220, 220), "hold_button_pressed": (220, 220)}

LOGO_ABOUT = "finger holding a button, progress bar"


def logo(d):
    """The level's 96x96 logo on the home list (d: its Doc, for gradients)."""
    S = STROKE_S
    k = 0.33
    bar = RRect(14, 78, 68, 12, 6)
    return [disc(GRAPE), place(hold_face(True, S / k), 48, 40, k, 110, 110),
            place(glove(0, 0, S / k, pointing=True), 54, 22, k, 0, 30, angle=180),
            fill(bar, WHITE), fill(RRect(14, 78, 44, 12, 6), TEAL.base), line(bar, S)]

"""Level 12, the singing lamps: watch the lamps light up in turn, then tap them back.

lamp_N.svg is lamp N at rest (150x150), glow_N.svg the same lamp lit, drawn over it; the four
lamps have four colours and, in the game, four notes. mark.svg and mark_done.svg are the three
round marks above them (44x44).
"""

from palette import (OUTLINE, WHITE, CREAM, CORAL, TEAL, SUN, SKY, GRAPE, STONE, METAL, STROKE_L, STROKE_M,
                     STROKE_S)
from svg import Doc, Circle, Ellipse, RRect, Path, g, fill, line, shaded, shadow, faceted_star
from common import level_path, backdrop, vignette, disc, place
from title import sparkle

TONES = [CORAL, TEAL, SUN, SKY]


def lamp_drawing(tone, lit, sw):
    """A round glass lamp on a metal base, in a 150x150 box."""
    els = [shadow(75, 140, 52, 7)]
    base = RRect(40, 112, 70, 24, 10)
    els += shaded(base, METAL, sw)
    dome = Circle(75, 70, 50)
    # Lit and at rest differ in lightness whatever colours a player sees: a bright core and a
    # halo against a dimmed dome.
    if lit:
        els.append(fill(Circle(75, 70, 72), tone.tint, 0.6))
        els += shaded(dome, tone, sw, highlight=True)
        els.append(fill(Circle(75, 70, 30), WHITE, 0.8))
    else:
        els.append(fill(dome, STONE.shade))
        els.append(fill(dome.toward(55, 40, 0.86), tone.shade))
        els.append(fill(dome, OUTLINE, 0.35))
        els.append(fill(Ellipse(56, 48, 10, 6, -35), WHITE, 0.3))
        els.append(line(dome, sw))
    els.append(line(Path().M(60, 96).L(90, 96), sw * 0.6, OUTLINE, 0.5))
    return els


def lamps(root):
    for n, tone in enumerate(TONES, 1):
        d = Doc(150, 150, "level 12 lamp %d at rest" % n)
        d.add(lamp_drawing(tone, False, STROKE_L))
        d.save(level_path(root, 12, "lamp_%d.svg" % n))
        d = Doc(150, 150, "level 12 lamp %d lit" % n)
        d.add(lamp_drawing(tone, True, STROKE_L))
        d.add(sparkle(128, 22, 12, WHITE), sparkle(22, 30, 8, WHITE))
        d.save(level_path(root, 12, "glow_%d.svg" % n))


def marks(root):
    d = Doc(44, 44, "level 12 a round still to repeat")
    d.add(Circle(22, 22, 16).el(fill=GRAPE.tint, stroke=OUTLINE, sw=STROKE_S), fill(Circle(22, 22, 6), GRAPE.shade, 0.5))
    d.save(level_path(root, 12, "mark.svg"))
    d = Doc(44, 44, "level 12 a round repeated")
    d.add(faceted_star(22, 23, 19, SUN, STROKE_S))
    d.save(level_path(root, 12, "mark_done.svg"))


def bg(root):
    d = backdrop(12, "a quiet music room at dusk", GRAPE.tint, CREAM.tint)
    for i, r in enumerate((380, 300, 220)):
        d.add(fill(Circle(270, 560, r), WHITE, 0.12 + 0.05 * i))
    for x, y in ((60, 250), (480, 300), (90, 820), (450, 860)):
        d.add(fill(Path().M(x, y).L(x, y - 34).L(x + 22, y - 40).L(x + 22, y - 8), GRAPE.base, 0.18))
        d.add(fill(Ellipse(x - 6, y, 9, 7, -20), GRAPE.base, 0.18), fill(Ellipse(x + 16, y - 6, 9, 7, -20), GRAPE.base, 0.18))
    vignette(d)
    d.save(level_path(root, 12, "bg.svg"))


def build(root):
    bg(root)
    lamps(root)
    marks(root)


# Every picture of this level but its background, with its size (tools/art/gen_art.py checks them).
PICTURES = dict([("lamp_%d" % n, (150, 150)) for n in range(1, 5)] + [("glow_%d" % n, (150, 150)) for n in range(1, 5)] +
                [("mark", (44, 44)), ("mark_done", (44, 44))])

LOGO_ABOUT = "four lamps, one lit, and a note"


def logo(d):
    """The level's 96x96 logo on the home list (d: its Doc, for gradients)."""
    S = STROKE_S
    k = 0.26
    els = [disc(GRAPE)]
    for i, (x, y) in enumerate(((30, 32), (66, 32), (30, 66), (66, 66))):
        els.append(place(lamp_drawing(TONES[i], i == 1, S / k), x, y, k, 75, 75))
    note = Path().M(80, 8).L(80, 22)
    els += [line(note, S), fill(Ellipse(76, 23, 5, 4, -20), OUTLINE)]
    return els

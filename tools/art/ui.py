"""Shared UI pieces: buttons, panels, the top bar, line icons, switches, sliders."""

import math

from palette import (Tone, OUTLINE, WHITE, CREAM, CORAL, TEAL, STONE, STROKE_L, STROKE_M, STROKE_S,
                     STROKE_ICON, RADIUS_PANEL, SHADOW_OPACITY)
from svg import (Doc, Circle, Ellipse, RRect, Path, fill, line, lipped, shaded, arrow_path,
                 question_mark, star_points)


def out(root, name):
    return "%s/Art/ui/%s" % (root, name)


# ---------------------------------------------------------------- buttons and panels

def round_face(cx, cy, r, tone, sw, lip):
    """A round button face with a darker lip at the bottom."""
    return [fill(Circle(cx, cy, r), tone.shade),
            fill(Circle(cx, cy - lip / 2, r - lip / 2), tone.base),
            fill(Ellipse(cx - r * 0.38, cy - r * 0.5, r * 0.2, r * 0.11, -30), WHITE, 0.6),
            line(Circle(cx, cy, r), sw)]


def button_round(root):
    d = Doc(120, 120, "round button face")
    d.add(fill(Circle(60, 63, 55), OUTLINE, SHADOW_OPACITY))
    d.add(round_face(60, 58, 53, CREAM, STROKE_L, 9))
    d.save(out(root, "button_round.svg"))


def pill(root, name, tone, about):
    d = Doc(320, 96, about)
    d.add(fill(RRect(6, 10, 308, 84, 42), OUTLINE, SHADOW_OPACITY))
    r = RRect(4, 4, 312, 84, 42)
    d.add(lipped(r, tone, STROKE_L, lip=11))
    d.add(line(Path().M(40, 18).L(120, 18), 6, WHITE, 0.5))
    d.save(out(root, name))


def panel(root, name, w, h, about):
    d = Doc(w, h, about)
    d.add(fill(RRect(6, 16, w - 12, h - 20, RADIUS_PANEL), OUTLINE, SHADOW_OPACITY))
    body = RRect(5, 5, w - 10, h - 16, RADIUS_PANEL)
    d.add(lipped(body, CREAM, STROKE_L, lip=14))
    # a quiet inner border line makes the panel read as a card, not a hole
    d.add(line(RRect(20, 20, w - 40, h - 58, RADIUS_PANEL - 12), 3, CREAM.shade))
    d.save(out(root, name))


def bar(root):
    d = Doc(540, 120, "top button bar background")
    # opaque: nothing of the level shows through the bar
    grad = d.linear("barfill", 0, 0, 0, 110, [(0, CREAM.tint, 1), (1, CREAM.base, 1)])
    # a soft scalloped bottom edge, six bumps across the screen
    edge = Path().M(0, 0).L(540, 0).L(540, 100)
    edge_line = Path().M(540, 100)
    for i in range(6):
        x = 540 - 90 * i
        edge.Q(x - 45, 114, x - 90, 100)
        edge_line.Q(x - 45, 114, x - 90, 100)
    edge.L(0, 0).Z()
    d.add(fill(edge.moved(0, 6), OUTLINE, SHADOW_OPACITY))
    d.add(edge.el(fill=grad))
    d.add(line(edge_line, 4, CREAM.shade))
    d.save(out(root, "bar.svg"))


# ---------------------------------------------------------------- icons (64x64, line style)

def icon(root, name, about, *els):
    d = Doc(64, 64, "icon: " + about)
    d.add(*els)
    d.save(out(root, name))


def ink(shape, sw=STROKE_ICON):
    return line(shape, sw)


def ink_fill(shape):
    return shape.el(fill=OUTLINE, stroke=OUTLINE, sw=STROKE_ICON / 2)


def speaker():
    return ink_fill(Path().poly([(10, 25), (20, 25), (32, 14), (32, 50), (20, 39), (10, 39)]))


def phone():
    return [ink(RRect(22, 10, 20, 44, 5)), ink(Path().M(29, 46).L(35, 46), 4)]


def gear(cx, cy, ro, ri, teeth=8):
    points = []
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        half = math.pi / teeth
        for da, r in ((-half * 0.95, ri), (-half * 0.45, ro), (half * 0.45, ro), (half * 0.95, ri)):
            points.append((cx + r * math.cos(a + da), cy + r * math.sin(a + da)))
    return Path().poly(points)


def icons(root):
    icon(root, "icon_back.svg", "back arrow", ink(arrow_path(50, 32, 14, 32, head=16)))
    icon(root, "icon_next.svg", "next / play",
         ink_fill(Path().poly([(22, 13), (50, 32), (22, 51)])))
    hook, dot = question_mark(32, 32, 56)
    icon(root, "icon_question.svg", "question mark", ink(hook, 7), fill(dot, OUTLINE))
    bulb = Path().M(24, 40).C(24, 34, 16, 30, 16, 22).C(16, 13, 23, 7, 32, 7) \
        .C(41, 7, 48, 13, 48, 22).C(48, 30, 40, 34, 40, 40).Z()
    icon(root, "icon_hint.svg", "light bulb", ink(bulb),
         ink(Path().M(25, 48).L(39, 48)), ink(Path().M(28, 56).L(36, 56)),
         ink(Path().M(32, 18).Q(26, 18, 25, 24), 4))
    icon(root, "icon_close.svg", "close cross",
         ink(Path().M(16, 16).L(48, 48).M(48, 16).L(16, 48)))
    icon(root, "icon_home.svg", "house",
         ink(Path().poly([(8, 30), (32, 9), (56, 30)], closed=False)),
         ink(Path().poly([(15, 26), (15, 54), (49, 54), (49, 26)], closed=False)),
         ink(Path().poly([(27, 54), (27, 40), (37, 40), (37, 54)], closed=False)))
    arc = Path().arc(32, 32, 19, 19, -60, 230, move=True)
    a = math.radians(-60)
    tip = (32 + 19 * math.cos(a), 32 + 19 * math.sin(a))
    icon(root, "icon_reset.svg", "circular arrow", ink(arc),
         ink_fill(Path().poly([(tip[0] + 9, tip[1] - 9), (tip[0] + 3, tip[1] + 9), (tip[0] - 9, tip[1] - 4)])))
    icon(root, "icon_skip.svg", "fast forward",
         ink_fill(Path().poly([(8, 16), (28, 32), (8, 48)])),
         ink_fill(Path().poly([(28, 16), (48, 32), (28, 48)])),
         ink(Path().M(54, 16).L(54, 48)))
    icon(root, "icon_settings.svg", "gear", ink(gear(32, 32, 25, 18)), ink(Circle(32, 32, 7)))
    icon(root, "icon_sound_on.svg", "speaker with waves", speaker(),
         ink(Path().arc(32, 32, 10, 10, -45, 45, move=True), 5),
         ink(Path().arc(32, 32, 20, 20, -50, 50, move=True), 5))
    icon(root, "icon_sound_off.svg", "speaker crossed", speaker(),
         ink(Path().M(40, 24).L(54, 40).M(54, 24).L(40, 40), 5))
    icon(root, "icon_vibrate_on.svg", "phone buzzing", phone(),
         ink(Path().poly([(14, 18), (8, 25), (14, 32), (8, 39), (14, 46)], closed=False), 4),
         ink(Path().poly([(50, 18), (56, 25), (50, 32), (56, 39), (50, 46)], closed=False), 4))
    icon(root, "icon_vibrate_off.svg", "phone crossed", phone(),
         ink(Path().M(10, 10).L(54, 54), 5))
    note = [ink_fill(Ellipse(21, 46, 8, 6, -20)), ink_fill(Ellipse(43, 42, 8, 6, -20)),
            ink(Path().M(28, 45).L(28, 14).L(50, 9).L(50, 41), 5)]
    icon(root, "icon_music_on.svg", "two quavers", *note)
    icon(root, "icon_music_off.svg", "two quavers crossed", *note, ink(Path().M(10, 10).L(54, 54), 5))
    spark = ink_fill(Path().poly(star_points(26, 34, 18, 7, n=4, rot=-90)))
    icon(root, "icon_effects_on.svg", "a sparkle with its ring of sound", spark,
         ink(Path().arc(26, 34, 24, 24, -40, 40, move=True), 4), ink(Path().arc(26, 34, 32, 32, -35, 35, move=True), 4))
    icon(root, "icon_effects_off.svg", "a sparkle crossed", spark, ink(Path().M(40, 22).L(56, 40).M(56, 22).L(40, 40), 5))
    letter = lambda x, k: ink(Path().M(x, 52).L(x + 11 * k, 52 - 36 * k).L(x + 22 * k, 52)
                              .M(x + 5 * k, 52 - 13 * k).L(x + 17 * k, 52 - 13 * k), 5)
    icon(root, "icon_text_large.svg", "a small and a large letter A", letter(6, 0.6), letter(26, 1.2))
    icon(root, "icon_text_normal.svg", "a small letter A", letter(21, 0.8))
    icon(root, "icon_motion_still.svg", "a ball at rest on the ground", ink_fill(Circle(32, 30, 13)),
         ink(Path().M(10, 50).L(54, 50)))
    icon(root, "icon_motion_moving.svg", "a ball rolling with speed lines", ink_fill(Circle(40, 30, 13)),
         ink(Path().M(6, 22).L(20, 22).M(4, 31).L(20, 31).M(6, 40).L(20, 40), 4), ink(Path().M(10, 50).L(54, 50)))
    icon(root, "icon_hold_tap.svg", "a fingertip tapping, with two rings", ink_fill(Circle(32, 32, 8)),
         ink(Circle(32, 32, 16), 4), ink(Circle(32, 32, 25), 3))
    icon(root, "icon_hold_press.svg", "a fingertip pressed down, with a long bar", ink_fill(Circle(32, 24, 10)),
         ink(RRect(10, 44, 44, 10, 5), 4), ink_fill(RRect(10, 44, 30, 10, 5)))
    icon(root, "icon_choose.svg", "an arrow pointing into a list",
         ink(Path().poly([(24, 14), (42, 32), (24, 50)], closed=False)))
    lens = [ink(Circle(27, 27, 17)), ink(Path().M(40, 40).L(55, 55), 8)]
    icon(root, "icon_zoom_in.svg", "a magnifier with a plus", *lens, ink(Path().M(19, 27).L(35, 27).M(27, 19).L(27, 35), 5))
    icon(root, "icon_zoom_out.svg", "a magnifier with a minus", *lens, ink(Path().M(19, 27).L(35, 27), 5))
    icon(root, "icon_language.svg", "a globe", ink(Circle(32, 32, 22)), ink(Ellipse(32, 32, 10, 22), 4),
         ink(Path().M(10, 32).L(54, 32).M(15, 21).L(49, 21).M(15, 43).L(49, 43), 4))
    icon(root, "icon_lock.svg", "padlock",
         ink(Path().M(21, 28).L(21, 20).arc(32, 20, 11, 11, 180, 360).L(43, 28)),
         ink_fill(RRect(13, 28, 38, 28, 7)),
         fill(Circle(32, 39, 4), WHITE), fill(RRect(30.5, 40, 3, 9, 1.5), WHITE))
    icon(root, "icon_pass.svg", "check badge",
         ink_fill(Path().poly(star_points(32, 32, 29, 24, n=12, rot=-90))),
         line(Path().poly([(20, 33), (28, 41), (44, 24)], closed=False), 6, WHITE))


# ---------------------------------------------------------------- controls

def switch(root, on):
    d = Doc(120, 64, "toggle switch " + ("on" if on else "off"))
    tone = TEAL if on else STONE
    track = RRect(4, 6, 112, 52, 26)
    d.add(fill(track, tone.shade), fill(RRect(4, 6, 112, 46, 23), tone.base), line(track, STROKE_M))
    kx = 88 if on else 32
    # Not by colour alone: a tick on a switch that is on, a ring on one that is off, each where
    # the knob is not.
    if on:
        d.add(line(Path().poly([(26, 32), (36, 42), (54, 22)], closed=False), 6, OUTLINE))
    else:
        d.add(line(Circle(88, 31, 11), 5, OUTLINE))
    d.add(fill(Circle(kx, 34, 22), OUTLINE, SHADOW_OPACITY))
    d.add(shaded(Circle(kx, 31, 22), CREAM, STROKE_M, k=0.86))
    d.save(out(root, "switch_on.svg" if on else "switch_off.svg"))


def choice(root, selected):
    """A row of the language list: the language chosen, or one to choose."""
    d = Doc(360, 72, "list row, " + ("chosen" if selected else "not chosen"))
    r = RRect(4, 4, 352, 64, 32)
    if selected:
        d.add(lipped(r, CORAL, STROKE_M, lip=8))
        # A tick at its start: the choice made shows by its shape too, not by its colour alone.
        d.add(line(Path().poly([(28, 36), (40, 48), (60, 24)], closed=False), 7, OUTLINE))
    else:
        d.add(fill(r, WHITE, 0.55), line(r, STROKE_M))
    d.save(out(root, "choice_selected.svg" if selected else "choice_unselected.svg"))


def dot(root):
    d = Doc(20, 20, "page dot; white so the engine can tint it")
    d.add(Circle(10, 10, 7.5).el(fill=WHITE, stroke=OUTLINE, sw=STROKE_S))
    d.save(out(root, "dot.svg"))


def sliders(root):
    d = Doc(360, 40, "slider track")
    r = RRect(3, 4, 354, 32, 16)
    d.add(fill(r, STONE.tint), fill(RRect(3, 4, 354, 8, 4), STONE.base, 0.5), line(r, STROKE_M))
    d.save(out(root, "slider_bg.svg"))
    d = Doc(360, 40, "slider fill")
    # The darker teal: the part filled stands out 3:1 from the pale track.
    d.add(lipped(r, Tone(TEAL.shade, OUTLINE, TEAL.tint), STROKE_M, lip=7))
    d.add(line(Path().M(22, 12).L(80, 12), 4, WHITE, 0.5))
    d.save(out(root, "slider_fill.svg"))


def white(root):
    d = Doc(8, 8, "plain white square for tinted fills")
    d.add(fill(RRect(0, 0, 8, 8), WHITE))
    d.save(out(root, "white.svg"))


def build(root):
    button_round(root)
    pill(root, "button_pill_primary.svg", CORAL, "main action pill button")
    pill(root, "button_pill_secondary.svg", TEAL, "secondary pill button")
    panel(root, "panel.svg", 460, 560, "panel")
    panel(root, "panel_small.svg", 460, 360, "small panel")
    bar(root)
    icons(root)
    switch(root, True)
    switch(root, False)
    choice(root, True)
    choice(root, False)
    dot(root)
    sliders(root)
    white(root)

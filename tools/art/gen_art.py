"""Writes every Riddlebox picture, then checks them. Usage: python3 tools/art/gen_art.py [ASSETS_DIR]

ASSETS_DIR defaults to the repo's Assets/; `tools/generate_assets.sh --check`
passes a scratch folder and compares it with the committed files.

The check re-reads each SVG and fails on a missing file, a wrong size, a
missing viewBox or an element nanosvg cannot draw, so the game never meets a
picture it renders wrongly.
"""

import importlib
import os
import re
import struct
import sys
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True   # keep tools/ free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import home  # noqa: E402
import logos  # noqa: E402
import sheet_png  # noqa: E402
import title  # noqa: E402
import ui  # noqa: E402
import win  # noqa: E402
from svg import ALLOWED_TAGS  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def level_modules():
    """(number, module) of every level's art, tools/art/levelN.py, in number order: a level's
    module is the one place that knows its pictures (`build`, `PICTURES`) and its logo (`logo`,
    `LOGO_ABOUT`), so a new level needs nothing here."""
    found = [int(m.group(1)) for m in (re.fullmatch(r"level(\d+)\.py", f) for f in os.listdir(HERE)) if m]
    return [(n, importlib.import_module("level%d" % n)) for n in sorted(found)]


LEVELS = level_modules()


def expected():
    """Every picture the game loads, with its size in design pixels."""
    files = {}
    ui_sizes = {"button_round": (120, 120), "button_pill_primary": (320, 96), "button_pill_secondary": (320, 96),
                "panel": (460, 560), "panel_small": (460, 360), "bar": (540, 120), "switch_on": (120, 64),
                "switch_off": (120, 64), "choice_selected": (360, 72), "choice_unselected": (360, 72),
                "dot": (20, 20), "slider_bg": (360, 40), "slider_fill": (360, 40), "white": (8, 8)}
    for name in ("back", "question", "hint", "close", "home", "next", "reset", "skip", "settings", "sound_on",
                 "sound_off", "vibrate_on", "vibrate_off", "lock", "pass", "music_on", "music_off", "effects_on",
                 "effects_off", "text_large", "text_normal", "motion_still", "motion_moving", "hold_tap", "hold_press",
                 "choose", "language", "zoom_in", "zoom_out"):
        ui_sizes["icon_" + name] = (64, 64)
    for name, size in ui_sizes.items():
        files["Art/ui/%s.svg" % name] = size
    files.update({"Art/title/sky.svg": (540, 960), "Art/title/background.svg": (540, 960),
                  "Art/title/logo.svg": (320, 320), "Art/title/start_button.svg": (240, 240), "Art/home/background.svg": (540, 960),
                  "Art/home/level_button.svg": (110, 110),
                  "Art/home/next_ring.svg": (124, 124), "Art/home/logo_frame.svg": (420, 180)})
    for n, module in LEVELS:
        files["Shelf/LogoList/Lv%d.svg" % n] = (96, 96)
        files["Art/level%d/bg.svg" % n] = (540, 960)
        for name, size in module.PICTURES.items():
            files["Art/level%d/%s.svg" % (n, name)] = size
    for n in range(1, win.FRAMES + 1):
        files["Art/win/frame_%02d.svg" % n] = (300, 300)
    files["Art/win/win_banner.svg"] = (400, 140)
    files["Art/win/sheet.png"] = (400, 300)
    return files


def check(root):
    problems = []
    for rel, (w, h) in sorted(expected().items()):
        path = os.path.join(root, rel)
        if not os.path.exists(path):
            problems.append("missing " + rel)
            continue
        if rel.endswith(".png"):
            with open(path, "rb") as f:
                head = f.read(24)
            if head[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", head[16:24]) != (w, h):
                problems.append("%s is not a %dx%d PNG" % (rel, w, h))
            continue
        svg = ET.parse(path).getroot()
        attrs = (svg.get("width"), svg.get("height"), svg.get("viewBox"))
        if attrs != (str(w), str(h), "0 0 %d %d" % (w, h)):
            problems.append("%s has width/height/viewBox %s, wanted %dx%d" % (rel, attrs, w, h))
        for el in svg.iter():
            tag = el.tag.split("}")[-1]
            if tag not in ALLOWED_TAGS:
                problems.append("%s uses <%s>" % (rel, tag))
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "Assets")
    root = os.path.normpath(root)
    for module in (ui, title, home):
        module.build(root)
    for _, module in LEVELS:
        module.build(root)
    logos.build(root, LEVELS)
    for module in (win, sheet_png):
        module.build(root)
    problems = check(root)
    for p in problems:
        print("art: " + p)
    if problems:
        sys.exit(1)
    print("art: %d pictures written and checked under %s" % (len(expected()), root))


if __name__ == "__main__":
    main()

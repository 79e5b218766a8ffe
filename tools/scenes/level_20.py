"""Level 20: two pictures of one house; tap the three things that differ."""
import os
import sys

from levelscene import *

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
sys.dont_write_bytecode = True
from level20 import DIFFERENCES, ITEMS  # noqa: E402  where the pictures differ

ART = "Assets/Art/level20/"
PIC_W, PIC_H = 460, 300
# What counts for a find: the whole picture of the difference and a fingertip's margin round it,
# and never less than a fingertip across.
MARGIN = 24
FINGERTIP = 64


def spot_size(w, h):
    return max(FINGERTIP, w + 2 * MARGIN), max(FINGERTIP, h + 2 * MARGIN)


def picture(name, second, y):
    spots = [{"name": "Spot_%d" % (i + 1), "rect": center(*spot_size(w, h), x - PIC_W / 2, PIC_H / 2 - sy),
              "children": [{"name": "Ring", "rect": center(max(96, w + 24), max(96, h + 24)), "active": False,
                            "components": [img(ART + "ring.svg", hit=False), {"type": "UIMotion", "onShowHide": True}]}]}
             for i, ((_, x, sy), (_, _, _, (w, h))) in enumerate(zip(DIFFERENCES, ITEMS))]
    items = []
    for (item, in_first, in_second, (w, h)), (_, x, sy) in zip(ITEMS, DIFFERENCES):
        art = in_second if second else in_first
        if art:
            items.append({"name": item, "rect": center(w, h, x - PIC_W / 2, PIC_H / 2 - sy),
                          "components": [img(ART + art + ".svg", hit=False)]})
    return {"name": name, "rect": center(PIC_W, PIC_H, 0, y), "components": [img(ART + "scene.svg", hit=False)],
            "children": items + spots}


def build():
    top, bottom = picture("PictureA", False, 178), picture("PictureB", True, -172)
    caption = text("找出 %d 处不同" % len(DIFFERENCES), "Find %d differences" % len(DIFFERENCES), 30, bold=True,
                   name="Caption", r=center(PIC_W, 44, 0, 3))
    miss = {"name": "Miss", "rect": center(64, 64, 0, 0), "active": False,
            "components": [img(ART + "cross.svg", hit=False), {"type": "UIMotion"}]}
    # Shown only while it pops, at a tap close to a difference: its picture stays cleared.
    near = {"name": "Near", "rect": center(56, 56, 0, 0),
            "components": [img(ART + "near.svg", hit=False), {"type": "UIMotion"}]}
    n = len(DIFFERENCES)
    puzzle = {"name": "Puzzle", "components": [{
        "type": "SpotToWin", "right": "Assets/Audio/right.wav", "wrong": "Assets/Audio/wood.wav",
        "notCounted": "Assets/Audio/nope.wav", "nearMark": "Canvas/Near", "nearMargin": 24,
        "pictures": ["Canvas/PictureA", "Canvas/PictureB"],
        "spotsA": ["Canvas/PictureA/Spot_%d" % (i + 1) for i in range(n)],
        "spotsB": ["Canvas/PictureB/Spot_%d" % (i + 1) for i in range(n)], "missMark": "Canvas/Miss"}]}
    return level_scene(20, "上下两幅画不完全一样，仔细比一比，点出不同的地方。点错一次，上一个找到的就要重新找。",
                       "The two pictures are not quite the same: tap what differs. A wrong tap takes back your last find.",
                       ART + "bg.svg", [top, caption, bottom, miss, near], extra_roots=[puzzle], win_spot="Canvas/PictureB")


if __name__ == "__main__":
    write_level(20, build())

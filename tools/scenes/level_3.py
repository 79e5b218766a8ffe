"""Level 3: stickers pile up over a hidden treasure; clear them all."""
from levelscene import *

# (sticker, x, y, size, angle): overlapping, all over the treasure in the middle.
STICKERS = [(1, -70, 90, 190, -12), (2, 60, 120, 170, 10), (3, -20, -10, 200, 4), (4, 80, -60, 160, -20),
            (5, -90, -90, 170, 16), (6, 10, 40, 150, -6), (7, -40, 200, 150, 24), (8, 40, -160, 170, -14)]


def build():
    content = [{"name": "Treasure", "rect": center(160, 160, 0, 20), "components": [img("Assets/Art/level3/treasure.svg", hit=False)]}]
    stickers = []
    for n, x, y, size, angle in STICKERS:
        stickers.append({"name": "Sticker_%d" % n, "rect": center(size, size, x, y), "transform": {"rotation": angle},
                         # A cleared sticker pops: its picture grows and fades as it goes.
                         "components": [img("Assets/Art/level3/sticker_%d.svg" % n, aspect=True), {"type": "UIMotion"}]})
    content.append({"name": "Stickers", "rect": stretch(), "children": stickers})
    puzzle = {"name": "Puzzle", "components": [{"type": "RemoveToWin", "popSound": "Assets/Audio/pop.wav",
                                                "gameObjects": ["Canvas/Stickers/Sticker_%d" % s[0] for s in STICKERS]}]}
    return level_scene(3, "这堆东西下面，好像藏着什么宝贝。\n一样一样点走它们吧。", "Something precious seems to hide under that pile.\nTap the things away, one by one.",
                       "Assets/Art/level3/bg.svg", content, extra_roots=[puzzle], win_spot="Canvas/Treasure")


if __name__ == "__main__":
    write_level(3, build())

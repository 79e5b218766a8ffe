"""Level 14: a square of lanterns, each tap switching a lantern and its four neighbours."""
from levelscene import *

SIDE, STEP = 5, 96
# Pressed from all lit to make the start: two dark crosses and a dark corner, none touching another.
START = [1 * SIDE + 1, 3 * SIDE + 3, 0 * SIDE + 4]


def build():
    lanterns = [{"name": "Lantern_%d_%d" % (r, c), "rect": center(84, 84, (c - 2) * STEP, (2 - r) * STEP),
                 "components": [img("Assets/Art/level14/lantern_on.svg"), {"type": "UIButton"}]}
                for r in range(SIDE) for c in range(SIDE)]
    square = {"name": "Lanterns", "rect": center(480, 480, 0, -60), "children": lanterns}
    puzzle = {"name": "Puzzle", "components": [{
        "type": "ToggleToWin", "lanterns": ["Canvas/Lanterns/" + o["name"] for o in lanterns], "side": SIDE,
        "startPresses": START, "litSprite": "Assets/Art/level14/lantern_on.svg",
        "darkSprite": "Assets/Art/level14/lantern_off.svg", "toggle": "Assets/Audio/card_flip.wav",
        "done": "Assets/Audio/right.wav"}]}
    return level_scene(14, "每一盏灯都连着它的邻居。\n把它们全都点亮吧。", "Every lantern is tied to its neighbours.\nLight them all.",
                       "Assets/Art/level14/bg.svg", [square], extra_roots=[puzzle], win_spot="Canvas/Lanterns")


if __name__ == "__main__":
    write_level(14, build())

"""Level 12: four lamps light up in turn; tap them back in the same order."""
from levelscene import *

LAMPS = [(-110, 40), (110, 40), (-110, -180), (110, -180)]


def build():
    lamps = {"name": "Lamps", "rect": stretch(), "children": [
        {"name": "Lamp_%d" % n, "rect": center(150, 150, x, y),
         # a lamp tapped while the round is shown dims for a moment
         "components": [img("Assets/Art/level12/lamp_%d.svg" % n), {"type": "UIButton"}, {"type": "UIMotion"}],
         "children": [{"name": "Glow", "rect": stretch(), "components": [img("Assets/Art/level12/glow_%d.svg" % n, hit=False), {"type": "UIMotion", "onShowHide": True}]}]}
        for n, (x, y) in enumerate(LAMPS, 1)]}
    rounds = {"name": "Rounds", "rect": stretch(), "children": [
        {"name": "Round_%d" % n, "rect": center(44, 44, (n - 2) * 64, 240),
         "components": [img("Assets/Art/level12/mark.svg", hit=False)],
         "children": [{"name": "Done", "rect": stretch(), "components": [img("Assets/Art/level12/mark_done.svg", hit=False), {"type": "UIMotion", "onShowHide": True}]}]}
        for n in (1, 2, 3)]}
    puzzle = {"name": "Puzzle", "components": [{
        "type": "RepeatToWin", "lamps": ["Canvas/Lamps/Lamp_%d" % n for n in (1, 2, 3, 4)],
        "notes": ["Assets/Audio/note_%d.wav" % n for n in (1, 2, 3, 4)], "wrong": "Assets/Audio/wood.wav", "notYet": "Assets/Audio/nope.wav",
        "roundMarks": ["Canvas/Rounds/Round_%d" % n for n in (1, 2, 3)]}]}
    return level_scene(12, "仔细看，仔细听……\n再照着顺序点亮这些灯。", "Watch closely, listen closely...\nthen tap the lamps in the same order.",
                       "Assets/Art/level12/bg.svg", [rounds, lamps], extra_roots=[puzzle], win_spot="Canvas/Lamps")


if __name__ == "__main__":
    write_level(12, build())

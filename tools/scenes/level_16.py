"""Level 16: a rug lies over a trapdoor. Slide the rug aside, open the trapdoor, take the gem."""
import os
import sys

from levelscene import *

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
sys.dont_write_bytecode = True
from level16 import BUMP_H, BUMP_W, BUMP_X as HATCH_X, HATCH, RUG_H, RUG_W  # noqa: E402  the trapdoor lies under the bump

ART = "Assets/Art/level16/"
FLOOR_Y = -180


def build():
    # The rug starts in the middle, wholly over the trapdoor, and slides along the floor, which
    # spans the playfield: only a slide most of the way to the left lays the trapdoor bare.
    track = {"name": "Floor", "rect": center(540, 260, 0, FLOOR_Y)}
    # The closed trapdoor rattles when it is tapped while the rug still holds it down.
    hatch = {"name": "Hatch", "rect": center(HATCH, HATCH, HATCH_X, FLOOR_Y),
             "components": [img(ART + "hatch.svg", hit=False), {"type": "UIMotion"}]}
    hatch_open = {"name": "HatchOpen", "rect": center(HATCH, HATCH, HATCH_X, FLOOR_Y), "active": False,
                  "components": [img(ART + "hatch_open.svg", hit=False)],
                  "children": [{"name": "Gem", "rect": center(84, 84, 0, 0),
                                "components": [img(ART + "gem.svg", hit=False), {"type": "UIMotion"}]}]}
    # The bump stays over the trapdoor while the rug slides, cut to the cloth (the rug but its
    # fringe: tools/art/level16.py draws the cloth 16 in from its sides, 8 from the top, 12 from
    # the bottom).
    cloth = {"name": "Cloth", "rect": rect([0, 0], [1, 1], [0.5, 0.5], [-32, -20], [0, 2]),
             "components": [{"type": "UIClip"}],
             "children": [{"name": "Bump", "rect": center(BUMP_W, BUMP_H, HATCH_X, -2),
                           "components": [img(ART + "bump.svg", hit=False)]}]}
    rug = {"name": "Rug", "rect": center(RUG_W, RUG_H, 0, FLOOR_Y), "components": [img(ART + "rug.svg", hit=False)],
           "children": [cloth]}
    puzzle = {"name": "Puzzle", "components": [{
        "type": "RugToWin", "slide": "Assets/Audio/pickup.wav", "open": "Assets/Audio/wood.wav", "rattle": "Assets/Audio/rattle.wav", "beside": "Assets/Audio/nope.wav",
        "right": "Assets/Audio/right.wav", "rug": "Canvas/Rug", "track": "Canvas/Floor", "hatch": "Canvas/Hatch",
        "hatchOpen": "Canvas/HatchOpen", "gem": "Canvas/HatchOpen/Gem", "bump": "Canvas/Rug/Cloth/Bump"}]}
    return level_scene(16, "地毯怎么鼓起来一块？把它挪开，看看下面藏着什么。",
                       "Why is there a bump in the rug? Slide it aside and see what hides under it.",
                       ART + "bg.svg", [track, hatch, hatch_open, rug], extra_roots=[puzzle],
                       win_spot="Canvas/HatchOpen/Gem")


if __name__ == "__main__":
    write_level(16, build())

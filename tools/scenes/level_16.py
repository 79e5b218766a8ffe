"""Level 16: a rug lies over a trapdoor. Slide the rug aside, open the trapdoor, take the gem."""
from levelscene import *

ART = "Assets/Art/level16/"
FLOOR_Y = -180
HATCH_X = 150


def build():
    # The rug slides along the floor within the track; it starts wholly over the trapdoor.
    track = {"name": "Floor", "rect": center(520, 260, 0, FLOOR_Y)}
    hatch = {"name": "Hatch", "rect": center(170, 170, HATCH_X, FLOOR_Y), "components": [img(ART + "hatch.svg", hit=False)]}
    hatch_open = {"name": "HatchOpen", "rect": center(170, 170, HATCH_X, FLOOR_Y), "active": False,
                  "components": [img(ART + "hatch_open.svg", hit=False)],
                  "children": [{"name": "Gem", "rect": center(96, 96, 0, 0),
                                "components": [img(ART + "gem.svg", hit=False), {"type": "UIMotion"}]}]}
    rug = {"name": "Rug", "rect": center(300, 240, 110, FLOOR_Y), "components": [img(ART + "rug.svg", hit=False)]}
    puzzle = {"name": "Puzzle", "components": [{
        "type": "RugToWin", "slide": "Assets/Audio/pickup.wav", "open": "Assets/Audio/wood.wav",
        "right": "Assets/Audio/right.wav", "rug": "Canvas/Rug", "track": "Canvas/Floor", "hatch": "Canvas/Hatch",
        "hatchOpen": "Canvas/HatchOpen", "gem": "Canvas/HatchOpen/Gem"}]}
    return level_scene(16, "地毯怎么鼓起来一块？下面好像藏着什么。",
                       "Why is there a bump in the rug? Something seems to be hiding under it.",
                       ART + "bg.svg", [track, hatch, hatch_open, rug], extra_roots=[puzzle],
                       win_spot="Canvas/HatchOpen/Gem")


if __name__ == "__main__":
    write_level(16, build())

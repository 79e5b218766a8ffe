"""Level 2: a picture hangs crooked; turn it straight."""
from levelscene import *


def build():
    # Far from straight: random flicks near its centre rarely straighten it by chance.
    board = {"name": "Board", "rect": center(360, 280, 0, 20), "transform": {"rotation": 160},
             "components": [img("Assets/Art/level2/board.svg"),
                            {"type": "RotateToWin", "targetAngle": 0, "tolerance": 5,
                             "woodenSound": "Assets/Audio/creak_loop.wav", "grabSound": "Assets/Audio/pickup.wav"}],
             "children": [{"name": "Nail", "rect": center(24, 24), "components": [img("Assets/Art/level2/nail.svg", hit=False)]}]}
    return level_scene(2, "墙上这幅画，看着总觉得哪里别扭……\n转一转，把它摆正吧。",
                       "Something about that picture on the wall feels off...\nTurn it until it hangs straight.",
                       "Assets/Art/level2/bg.svg", [board], win_spot="Canvas/Board")


if __name__ == "__main__":
    write_level(2, build())

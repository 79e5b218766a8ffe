"""Level 6: balloons float away; pop every one with the needle."""
from levelscene import *

# The needle rests at x = 0 (0.1 wide) and a balloon is 0.84 wide: every balloon rises clear of it,
# so none bursts before the player moves the hand.
BALLOONS = [("red", -1.9, -1.0), ("blue", -0.8, 0.8), ("yellow", 0.75, -2.2), ("green", 1.9, 1.8), ("purple", 1.3, 2.75)]


def build():
    world = [world_background("Assets/Art/level6/bg.svg")]
    for i, (colour, x, y) in enumerate(BALLOONS, 1):
        world.append(sprite("Balloon_%d" % i, "Assets/Art/level6/balloon_%s.svg" % colour, [x, y, 0], order=i,
                            components=[circle(0.42, (0, 0.18))],
                            children=[
                                sprite("blast", "Assets/Art/level6/blast.svg", [0, 0.2, 0], order=30),
                                sprite("String", "Assets/Art/level6/string_piece.svg", [0, -0.6, 0], order=i),
                            ]))
    needle = {"name": "needle", "transform": {"position": [0, 0.62, 0]}, "components": [box(0.1, 0.3)]}
    world.append(sprite("Hand", "Assets/Art/level6/hand.svg", [0, -3.2, 0], order=40,
                        components=[box(1.1, 1.5)], children=[needle]))
    puzzle = {"name": "Puzzle", "components": [{
        "type": "BalloonToWin", "hand": "Hand", "popSound": "Assets/Audio/pop.wav",
        "gameObjects": ["Balloon_%d" % i for i in range(1, len(BALLOONS) + 1)]}]}
    return level_scene(6, "气球越飘越高，手里那根针可不是摆设。\n拖着手，把气球全都扎破！", "The balloons drift higher. That needle isn't just for show.\nDrag the hand and pop every balloon!",
                       None, [], extra_roots=world + [puzzle], camera=main_camera(), win_spot="Hand/needle")


if __name__ == "__main__":
    write_level(6, build())

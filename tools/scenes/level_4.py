"""Level 4: wipe every stain off the plate with the sponge."""
from levelscene import *

STAINS = [(1, -0.9, 1.5), (2, 0.8, 1.7), (3, -1.2, 0.2), (4, 1.1, 0.3), (5, -0.3, -0.8), (6, 0.6, -0.6)]


def build():
    world = [world_background("Assets/Art/level4/bg.svg"),
             sprite("Plate", "Assets/Art/level4/plate.svg", [0, 0.5, 0], order=-10)]
    for n, x, y in STAINS:
        world.append(sprite("Stain_%d" % n, "Assets/Art/level4/stain_%d.svg" % n, [x, y, 0], order=n, components=[box(0.8, 0.8)]))
    world.append(sprite("Cleaner", "Assets/Art/level4/sponge.svg", [0, -3.0, 0], order=20, components=[box(1.4, 1.0)]))
    puzzle = {"name": "Puzzle", "components": [{
        "type": "CleanToWin", "cleaner": "Cleaner", "cleanSound": "Assets/Audio/clean_loop.wav",
        "gameObjects": ["Stain_%d" % s[0] for s in STAINS]}]}
    return level_scene(4, "这盘子脏兮兮的，谁来帮它洗个澡？\n拿起海绵，把污渍都擦掉。", "This plate is filthy. Who will give it a bath?\nTake the sponge and scrub every stain away.",
                       None, [], extra_roots=world + [puzzle], camera=main_camera(), win_spot="Cleaner")


if __name__ == "__main__":
    write_level(4, build())

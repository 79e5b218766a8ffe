"""Level 18: toy blocks on the floor; stack them until the tower reaches the line."""
from levelscene import *

ART = "Assets/Art/level18/"
FLOOR_TOP = -3.6
# A block in the hand goes through anything and shoves what it meets, as far as the pointer
# reaches (a view beyond each edge): the floor and the walls are thicker than that reach, so
# that a block shoved into them always leaves them on the playfield's side.
SOLID = 30.0
GOAL_Y = -1.35
# (width, height, x) in world units: the pictures of tools/art/level18.py at 100 pixels a unit
# Each at least 0.66 tall: 66 points, 50 dp, under a fingertip.
BLOCKS = [(1.3, 0.66, -2.0), (1.15, 0.66, -0.6), (1.0, 0.66, 0.7), (0.85, 0.66, 1.95)]


def build():
    world = [world_background(ART + "bg.svg"),
             sprite("Goal", ART + "line.svg", [0, GOAL_Y, 0], order=-2),
             sprite("Floor", ART + "floor.svg", [0, FLOOR_TOP - 0.5, 0], order=-5,
                    components=[box(2 * SOLID, SOLID, (0, 0.5 - SOLID / 2))]),
             # Walls from the playfield's sides outwards keep the blocks on it, tall enough that
             # nothing shoved flies over them.
             {"name": "WallLeft", "transform": {"position": [-2.7 - SOLID / 2, 0, 0]}, "components": [box(SOLID, 2 * SOLID)]},
             {"name": "WallRight", "transform": {"position": [2.7 + SOLID / 2, 0, 0]}, "components": [box(SOLID, 2 * SOLID)]}]
    for n, (w, h, x) in enumerate(BLOCKS, 1):
        world.append(sprite("Block_%d" % n, ART + "block_%d.svg" % n, [x, FLOOR_TOP + h / 2, 0], order=n,
                            components=[box(w, h), {"type": "PhysicsBody", "bodyType": "Dynamic"}]))
    puzzle = {"name": "Puzzle", "components": [{
        "type": "StackToWin", "pickUp": "Assets/Audio/pickup.wav", "drop": "Assets/Audio/wood.wav",
        "right": "Assets/Audio/right.wav", "blocks": ["Block_%d" % n for n in range(1, len(BLOCKS) + 1)],
        "goal": "Goal", "floor": "Floor"}]}
    return level_scene(18, "小旗子在上面等着呢。\n把积木一块一块叠起来，叠到那条线上！",
                       "The little flag is waiting up there.\nStack the blocks one on another, up to its line!",
                       None, [], extra_roots=world + [puzzle], camera=main_camera(), win_spot="Goal")


if __name__ == "__main__":
    write_level(18, build())

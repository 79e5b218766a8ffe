"""Level 9: throw the can into the bin, from the right spot."""
from levelscene import *


def build():
    world = [world_background("Assets/Art/level9/bg.svg"),
             sprite("Floor", "Assets/Art/level9/floor.svg", [0, -4.4, 0], order=-5),
             # Both zones are triggers. A solid scope would shove the released can out of itself
             # instead of letting it drop from rest; a solid bin would hold it up on the collision
             # skin, a hair above the bin's box, so that the two boxes never met.
             # Narrow enough that a can let go anywhere on it (the can a tenth larger than its
             # picture) falls wholly into the bin's opening.
             sprite("Scope", "Assets/Art/level9/scope.svg", [0.9, 2.0, 0], order=-1,
                    components=[dict(box(0.45, 1.4), sensor=True)]),
             # The can drops between the bin's inside and its front, and is met low in the bin,
             # once the front wall hides it: it is seen falling in, not vanishing at the rim.
             sprite("TrashCanInside", "Assets/Art/level9/trash_can_inside.svg", [0.9, -2.85, 0], order=5),
             sprite("TrashCan", "Assets/Art/level9/trash_can.svg", [0.9, -2.85, 0], order=15,
                    components=[dict(box(1.6, 0.4, (0, -0.87)), sensor=True)]),
             # Drawn and taken a tenth larger than its picture: 66 points wide, 50 dp.
             sprite("PopCan", "Assets/Art/level9/can.svg", [-1.5, -3.35, 0], order=10, scale=[1.1, 1.1, 1],
                    components=[box(0.6, 1.0), {"type": "PhysicsBody", "bodyType": "Kinematic", "gravityScale": 2.0}])]
    puzzle = {"name": "Puzzle", "components": [{
        "type": "MoveToWin", "pickUp": "Assets/Audio/pickup.wav", "trow": "Assets/Audio/throw.wav",
        "trashCan": "TrashCan", "popCan": "PopCan", "scope": "Scope"}]}
    return level_scene(9, "随手乱扔可不好，找准位置再松手。\n把罐子拖进垃圾桶上方的虚线框。", "No littering! Find the right spot before you let go:\ndrag the can into the dashed box above the bin.",
                       None, [], extra_roots=world + [puzzle], camera=main_camera(), win_spot="TrashCanInside")


if __name__ == "__main__":
    write_level(9, build())

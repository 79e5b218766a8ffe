"""Level 5: five boards screwed to the wall; hold each screw until it comes loose."""
from levelscene import *

# (board y, lock x on the board). Each lock has a column of its own, more than a lock's width
# (0.7) from the others: an open lock drops straight to the bottom edge and never lands on a lock
# that is still screwed in, nor on one already lying there.
BOARDS = [(2.5, 1.5), (1.3, -1.5), (0.1, 0.75), (-1.1, -0.75), (-2.3, 0)]


def build():
    world = [world_background("Assets/Art/level5/bg.svg")]
    for i, (y, lx) in enumerate(BOARDS, 1):
        lock = sprite("lock", "Assets/Art/level5/screw_lock.svg", [lx, 0, 0], order=10,
                      components=[circle(0.35), {"type": "PhysicsBody", "bodyType": "Kinematic", "gravityScale": 1.5}])
        world.append(sprite("Board_%d" % i, "Assets/Art/level5/plank.svg", [0, y, 0], order=i, children=[lock],
                            components=[{"type": "PhysicsBody", "bodyType": "Kinematic", "gravityScale": 1.5}]))
    puzzle = {"name": "Puzzle", "components": [{
        "type": "LockToWin", "gameObjects": ["Board_%d" % i for i in range(1, len(BOARDS) + 1)],
        "turningSound": "Assets/Audio/turning_loop.wav", "woodSound": "Assets/Audio/wood.wav",
        "screwSound": "Assets/Audio/screw.wav"}]}
    return level_scene(5, "螺丝拧得太紧了。\n按住一颗螺丝别松手，它就会慢慢转松。",
                       "Those screws are tight.\nPress and hold a screw, and keep holding until it turns loose.",
                       None, [], extra_roots=world + [puzzle], camera=main_camera(), win_spot="Camera")


if __name__ == "__main__":
    write_level(5, build())

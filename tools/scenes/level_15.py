"""Level 15: pipe pieces to turn until the water runs from the tap to the flower."""
from levelscene import *

SIDE, STEP, TILE = 4, 98, 96
Y = -60   # the board's centre
STRAIGHT, CORNER, TEE = 1, 2, 3
# Row by row from the top left. The way through: into (1,0) from the tap, down, right, up,
# right, up, right, then down the last column to (3,3) and out to the flower.
KINDS = [STRAIGHT, CORNER, CORNER, CORNER,
         CORNER, CORNER, CORNER, STRAIGHT,
         CORNER, CORNER, STRAIGHT, STRAIGHT,
         TEE, STRAIGHT, CORNER, CORNER]
TURNS = [1, 2, 3, 0,
         3, 0, 2, 1,
         2, 1, 0, 1,
         1, 0, 3, 1]
SOURCE_ROW, DRAIN_ROW = 1, 3
NAMES = ["straight", "corner", "tee"]


def row_y(r):
    return Y + (1.5 - r) * STEP


def build():
    pieces = [{"name": "Pipe_%d_%d" % (r, c), "rect": center(TILE, TILE, (c - 1.5) * STEP, row_y(r) - Y),
               "components": [img("Assets/Art/level15/pipe_%s.svg" % NAMES[KINDS[r * SIDE + c] - 1]), {"type": "UIButton"}]}
              for r in range(SIDE) for c in range(SIDE)]
    board = {"name": "Pipes", "rect": center(SIDE * STEP, SIDE * STEP, 0, Y), "children": pieces}
    tap = {"name": "Tap", "rect": center(70, 77, -2 * STEP - 35, row_y(SOURCE_ROW)),
           "components": [img("Assets/Art/level15/tap.svg", hit=False)]}
    # The pot's pipe mouth is 110 of the picture's 150 down: level with the last row.
    flower = {"name": "Flower", "rect": center(77, 105, 2 * STEP + 33, row_y(DRAIN_ROW) + 105 * (110 / 150.0 - 0.5)),
              "components": [img("Assets/Art/level15/flower.svg", hit=False)],
              "children": [{"name": "Bloom", "rect": stretch(), "components": [img("Assets/Art/level15/flower_bloom.svg", hit=False), {"type": "UIMotion", "onShowHide": True}]}]}
    puzzle = {"name": "Puzzle", "components": [{
        "type": "PipeToWin", "pieces": ["Canvas/Pipes/" + p["name"] for p in pieces], "side": SIDE,
        "kinds": KINDS, "turns": TURNS, "sourceRow": SOURCE_ROW, "drainRow": DRAIN_ROW,
        "drySprites": ["Assets/Art/level15/pipe_%s.svg" % n for n in NAMES],
        "wetSprites": ["Assets/Art/level15/pipe_%s_wet.svg" % n for n in NAMES],
        "flower": "Canvas/Flower", "turn": "Assets/Audio/screw.wav", "flow": "Assets/Audio/right.wav"}]}
    return level_scene(15, "花渴坏了。\n让水从水龙头一路流到它那里。", "The flower is so thirsty.\nLet the water run all the way from the tap to it.",
                       "Assets/Art/level15/bg.svg", [tap, flower, board], extra_roots=[puzzle], win_spot="Canvas/Flower")


if __name__ == "__main__":
    write_level(15, build())

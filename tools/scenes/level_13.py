"""Level 13: a sliding picture of nine pieces, one missing."""
from levelscene import *


def build():
    pieces = [{"name": "Piece_%d" % n, "rect": center(116, 116),
               "components": [img("Assets/Art/level13/piece_%d.svg" % n), {"type": "UIButton"}] +
               # the missing piece comes in when the rest are in place
               ([{"type": "UIMotion", "onShowHide": True}] if n == 9 else [])} for n in range(1, 10)]
    board = {"name": "Board", "rect": center(400, 400, 0, -90),
             "components": [img("Assets/Art/level13/board.svg", hit=False)], "children": pieces}
    preview = {"name": "Preview", "rect": center(150, 150, 0, 250), "components": [img("Assets/Art/level13/preview.svg", hit=False)]}
    puzzle = {"name": "Puzzle", "components": [{
        "type": "SlideToWin", "pieces": ["Canvas/Board/Piece_%d" % n for n in range(1, 10)], "cellSize": 120,
        "shuffleMoves": 40, "fewestSlides": 20, "slide": "Assets/Audio/wood.wav", "done": "Assets/Audio/right.wav"}]}
    return level_scene(13, "照着上面的小图，\n把每一块推回它的位置。", "Follow the little picture above\nand push every piece back where it belongs.",
                       "Assets/Art/level13/bg.svg", [preview, board], extra_roots=[puzzle], win_spot="Canvas/Board")


if __name__ == "__main__":
    write_level(13, build())

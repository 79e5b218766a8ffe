"""Level 10: a memory game of sixteen cards."""
from levelscene import *


def build():
    template = {"name": "PockerItem", "rect": center(110, 150), "children": [
        {"name": "Poker", "rect": stretch(), "components": [img("Assets/Art/level10/card_face.svg", hit=False)]},
        {"name": "BG", "rect": stretch(), "components": [img("Assets/Art/level10/card_back.svg"), {"type": "UIButton"}]},
    ]}
    board = {"name": "PockerList", "rect": center(476, 642, 0, -40),
             "components": [{"type": "UIGridLayout", "cellSize": [110, 150], "cellSpacing": [12, 14], "columns": 4}],
             "children": [template]}
    puzzle = {"name": "Puzzle", "components": [{
        "type": "PokerToWin", "right": "Assets/Audio/pair.wav", "pokerClick": "Assets/Audio/card_flip.wav",
        "pockerList": "Canvas/PockerList", "pockerItem": "Canvas/PockerList/PockerItem",
        "pockerImages": ["Assets/Art/level10/card_%d.svg" % n for n in range(1, 9)]}]}
    return level_scene(10, "记住翻开的每一张，找出所有成对的牌。", "Remember every card you turn, and find all the pairs.",
                       "Assets/Art/level10/bg.svg", [board], extra_roots=[puzzle], win_spot="Canvas/PockerList")


if __name__ == "__main__":
    write_level(10, build())

"""Level 19: count the ducks on the pond and enter the number on the keypad."""
import os
import sys

from levelscene import *

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
sys.dont_write_bytecode = True
from level19 import DUCKS  # noqa: E402  where the ducks swim

ART = "Assets/Art/level19/"
KEY_W, KEY_H = 100, 96
COLUMNS = [-110, 0, 110]
ROWS = [-98, -200, -302, -404]
LAYOUT = [["1", "2", "3"], ["4", "5", "6"], ["7", "8", "9"], ["Clear", "0", "Enter"]]


def key(label, x, y):
    if label == "Clear":
        return {"name": "Key_Clear", "rect": center(KEY_W, KEY_H, x, y),
                "components": [img(ART + "key_clear.svg"), {"type": "UIButton"}]}
    if label == "Enter":
        return {"name": "Key_Enter", "rect": center(KEY_W, KEY_H, x, y),
                "components": [img(ART + "key_ok.svg"), {"type": "UIButton"}]}
    return {"name": "Key_" + label, "rect": center(KEY_W, KEY_H, x, y),
            "components": [img(ART + "key.svg"), {"type": "UIButton"}],
            "children": [text(label, label, 44, bold=True, name="Digit", r=center(KEY_W, KEY_H, 0, 4))]}


def build():
    # Each duck a picture of its own on the pond, facing the nearer bank.
    ducks = [{"name": "Duck_%d" % (i + 1), "rect": center(90 * k, 64 * k, x - 250, 130 - y),
              "components": [img(ART + ("duck.svg" if x < 250 else "duck_left.svg"), hit=False)]}
             for i, (x, y, k) in enumerate(DUCKS)]
    pond = {"name": "Pond", "rect": center(500, 260, 0, 210), "components": [img(ART + "pond.svg", hit=False)],
            "children": ducks}
    # Short enough to stay on its line a quarter larger too.
    question = text("池塘里有几只鸭子？", "How many ducks?", 30, bold=True, name="Question",
                    r=center(480, 44, 0, 56))
    display = {"name": "Display", "rect": center(320, 76, 0, -6),
               "components": [img(ART + "display.svg", hit=False), {"type": "UIMotion"}],
               "children": [{"name": "Digits", "rect": stretch(),
                             "components": [{"type": "UIText", "text": "-", "fontSize": 48, "color": INK, "bold": True}]}]}
    keypad = {"name": "Keypad", "rect": stretch(), "children": [
        key(label, COLUMNS[c], ROWS[r]) for r, row in enumerate(LAYOUT) for c, label in enumerate(row)]}
    puzzle = {"name": "Puzzle", "components": [{
        "type": "CountToWin", "press": "Assets/Audio/ui_click.wav", "right": "Assets/Audio/right.wav",
        "wrong": "Assets/Audio/wood.wav", "refuse": "Assets/Audio/nope.wav", "answer": len(DUCKS),
        "digitKeys": ["Canvas/Keypad/Key_%d" % d for d in range(10)], "clearKey": "Canvas/Keypad/Key_Clear",
        "enterKey": "Canvas/Keypad/Key_Enter", "display": "Canvas/Display"}]}
    return level_scene(19, "一只一只慢慢数，小不点也算哦。", "Count them one by one. The little ones count too.",
                       ART + "bg.svg", [pond, question, display, keypad], extra_roots=[puzzle],
                       win_spot="Canvas/Display")


if __name__ == "__main__":
    write_level(19, build())

"""Level 1: a box with a big red button. One tap wins."""
from levelscene import *


def build():
    panel = {"name": "Panel", "rect": stretch(), "children": [
        {"name": "Image1", "rect": center(360, 360, 0, 40), "components": [img("Assets/Art/level1/box.svg", hit=False)],
         "children": [
             # Pressed once for good: it stays in while the box takes its second to open.
             {"name": "Button", "rect": center(160, 160, 0, 30),
              "components": [img("Assets/Art/level1/button.svg"), {"type": "UIButton", "pressScale": 0.86, "staysDown": True}]},
         ]},
        {"name": "Image2", "rect": center(360, 360, 0, 40), "components": [img("Assets/Art/level1/box_open.svg", hit=False)]},
    ]}
    return level_scene(
        1, "这么大的一个红按钮……\n你知道该怎么做。", "Such a big red button...\nYou know what to do.",
        "Assets/Art/level1/bg.svg", [panel],
        extra_roots=[{"name": "Puzzle", "components": [{"type": "ClickToWin", "mySound": "Assets/Audio/tap_ding.wav"}]}],
        win_spot="Canvas/Panel/Image1/Button")


if __name__ == "__main__":
    write_level(1, build())

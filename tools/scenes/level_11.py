"""Level 11: a tiny picture to spread until its hidden key can be tapped."""
import os
import sys

from levelscene import *

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
sys.dont_write_bytecode = True
from level11 import KEY, KEY_TAP  # noqa: E402  the key's place and tap area on the picture


def build():
    # The key's tap area is wider than its picture: a fingertip finds it from the first size the
    # key shows at (the reveal scale).
    key = {"name": "Key", "rect": center(KEY_TAP, KEY_TAP, *KEY),
           "components": [img(None, "#00000000"), {"type": "UIButton"}],
           "children": [{"name": "Art", "rect": center(44, 44), "components": [img("Assets/Art/level11/key.svg", hit=False)]},
                        {"name": "Shine", "rect": center(96, 96), "components": [img("Assets/Art/level11/shine.svg", hit=False), {"type": "UIMotion", "onShowHide": True}]}]}
    photo = {"name": "Photo", "rect": center(480, 480, 0, -40),
             "components": [img("Assets/Art/level11/photo.svg", hit=False)], "children": [key]}
    # One finger (or a mouse with one button) spreads the picture too, a step a tap.
    zoom_in = round_button("ZoomIn", "Assets/Art/ui/icon_zoom_in.svg", center(96, 96, 70, -392))
    zoom_out = round_button("ZoomOut", "Assets/Art/ui/icon_zoom_out.svg", center(96, 96, -70, -392))
    puzzle = {"name": "Puzzle", "components": [{
        "type": "SpreadToWin", "picture": "Canvas/Photo", "detail": "Canvas/Photo/Key",
        "zoomIn": "Canvas/ZoomIn", "zoomOut": "Canvas/ZoomOut",
        "startScale": 0.25, "maxScale": 1.0, "revealScale": 0.75, "found": "Assets/Audio/right.wav",
        "grow": "Assets/Audio/pickup.wav"}]}
    return level_scene(11, "这张小画里藏着什么，可它太小了。\n用两根手指把它撑大，或者点放大镜，再仔细找找！",
                       "Something hides in this tiny picture.\nSpread it with two fingers, or tap the magnifier, "
                       "then look closely!",
                       "Assets/Art/level11/bg.svg", [photo, zoom_out, zoom_in], extra_roots=[puzzle],
                       win_spot="Canvas/Photo/Key")


if __name__ == "__main__":
    write_level(11, build())

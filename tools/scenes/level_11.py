"""Level 11: a tiny picture to spread until its hidden key can be tapped."""
import os
import sys

from levelscene import *

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
sys.dont_write_bytecode = True
from level11 import KEY  # noqa: E402  the key's place on the picture


def build():
    key = {"name": "Key", "rect": center(44, 44, *KEY),
           "components": [img("Assets/Art/level11/key.svg"), {"type": "UIButton"}],
           "children": [{"name": "Shine", "rect": center(96, 96), "components": [img("Assets/Art/level11/shine.svg", hit=False), {"type": "UIMotion", "onShowHide": True}]}]}
    photo = {"name": "Photo", "rect": center(480, 480, 0, -40),
             "components": [img("Assets/Art/level11/photo.svg", hit=False)], "children": [key]}
    puzzle = {"name": "Puzzle", "components": [{
        "type": "SpreadToWin", "picture": "Canvas/Photo", "detail": "Canvas/Photo/Key",
        "startScale": 0.25, "maxScale": 1.0, "revealScale": 0.85, "found": "Assets/Audio/right.wav"}]}
    return level_scene(11, "这张小画里好像藏着什么，\n可它实在太小了，看不清……",
                       "Something seems to hide in this little picture,\nbut it is far too small to see...",
                       "Assets/Art/level11/bg.svg", [photo], extra_roots=[puzzle], win_spot="Canvas/Photo/Key")


if __name__ == "__main__":
    write_level(11, build())

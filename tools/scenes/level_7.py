"""Level 7: hold the button until the bar is full."""
from levelscene import *


def build():
    slider = {"name": "Slider", "rect": center(360, 40, 0, 220),
              "components": [img("Assets/Art/ui/slider_bg.svg", hit=False),
                             {"type": "UISlider", "fill": "Canvas/Slider/Fill"}],
              "children": [{"name": "Fill", "rect": rect([0, 0], [0, 1], [0, 0.5], [0, 0], [0, 0]),
                            "components": [img("Assets/Art/ui/slider_fill.svg", hit=False)]}]}
    button = {"name": "HoldButton", "rect": center(220, 220, 0, -80),
              "components": [img("Assets/Art/level7/hold_button.svg"), {"type": "UIButton"}]}
    puzzle = {"name": "Puzzle", "components": [{"type": "LongPressToWin", "slider": "Canvas/Slider",
                                                "button": "Canvas/HoldButton", "popSound": "Assets/Audio/press_loop.wav"}]}
    return level_scene(7, "有些事急不得，耐心一点。\n按住按钮，直到进度条满。", "Some things can't be rushed. Be patient:\nhold the button down until the bar is full.",
                       "Assets/Art/level7/bg.svg", [slider, button], extra_roots=[puzzle], win_spot="Canvas/HoldButton")


if __name__ == "__main__":
    write_level(7, build())

"""The level UI template every level scene shares."""
from scenelib import *

PANEL = "Assets/Art/ui/panel_small.svg"
# Panels grow and fade in as they open and fade out as they close; only their picture moves.
# The hint text's box is the hint panel less this much height (the title above it, a margin
# below), lowered by HINT_TEXT_DROP under the title.
HINT_PADDING, HINT_TEXT_DROP = 200, -34
PANEL_MOTION = {"type": "UIMotion", "onShowHide": True, "scaleChildrenOnly": True}
# The bar's title sits between the back button (its right edge 112 from the left) and the hint
# button (its left edge 220 from the right), 12 clear of each.
TITLE_LEFT, TITLE_RIGHT = 124, 540 - 220 - 12


def frame(title_cn, title_en):
    return {"name": "Frame", "rect": center(460, 400), "components": [img(PANEL, hit=False)],
            "children": [text(title_cn, title_en, 40, INK, True, name="Title",
                              r=rect([0, 1], [1, 1], [0.5, 1], [-40, 70], [0, -28]))]}


def build():
    ui = {
        "name": "LevelUI",
        "components": [
            canvas(drawOrder=10),
            {"type": "LevelUIManager", "winSound": "Assets/Audio/win.wav"},
            {"type": "BackKey", "screen": "Level"},
        ],
        "children": [
            {"name": "ButtonPanel", "rect": rect([0, 1], [1, 1], [0.5, 1], [0, 120], [0, 0], safe=True),
             "components": [img("Assets/Art/ui/bar.svg", hit=False), {"type": "UIMotion", "onShowHide": True, "fadeOnly": True}],
             "children": [
                 round_button("BackButton", "Assets/Art/ui/icon_back.svg", rect([0, 0.5], [0, 0.5], [0.5, 0.5], [96, 96], [64, 0])),
                 text("第 1 关", "Level 1", 34, INK, True, align="Left", name="LevelName",
                      r=rect([0, 0.5], [0, 0.5], [0, 0.5], [TITLE_RIGHT - TITLE_LEFT, 60], [TITLE_LEFT, 0])),
                 round_button("HintButton", "Assets/Art/ui/icon_hint.svg", rect([1, 0.5], [1, 0.5], [0.5, 0.5], [96, 96], [-172, 0])),
                 round_button("QusButton", "Assets/Art/ui/icon_question.svg", rect([1, 0.5], [1, 0.5], [0.5, 0.5], [96, 96], [-64, 0])),
             ]},
            {"name": "BackPanel", "rect": stretch(), "components": [img(None, BACKDROP), PANEL_MOTION],
             "children": [
                 frame("暂停一下", "Paused"),
                 round_button("CloseButton", "Assets/Art/ui/icon_close.svg", center(96, 96, 200, 170)),
                 pill("HomeButton", False, "Assets/Art/ui/icon_home.svg", "回到主页", "Home", center(320, 96, 0, 15)),
                 pill("SkipButton", True, "Assets/Art/ui/icon_skip.svg", "跳过本关", "Skip level", center(320, 96, 0, -110)),
             ]},
            {"name": "QusPanel", "rect": stretch(), "components": [img(None, BACKDROP), PANEL_MOTION],
             "children": [
                 frame("需要帮忙吗？", "Need a hand?"),
                 round_button("CloseButton", "Assets/Art/ui/icon_close.svg", center(96, 96, 200, 170)),
                 pill("HintButton", False, "Assets/Art/ui/icon_hint.svg", "看看提示", "Show hint", center(320, 96, 0, 15)),
                 pill("SkipButton", True, "Assets/Art/ui/icon_skip.svg", "跳过本关", "Skip level", center(320, 96, 0, -110)),
             ]},
            {"name": "HintTextPanel", "rect": stretch(), "components": [img(None, BACKDROP), PANEL_MOTION],
             "children": [
                 # As tall as its hint needs: the words in a panel made for them.
                 {"name": "BgImage", "rect": center(460, 420),
                  "components": [img("Assets/Art/ui/panel.svg", hit=False),
                                 {"type": "UISizeToText", "text": "LevelUI/HintTextPanel/BgImage/HintText",
                                  "padding": HINT_PADDING, "minHeight": 280, "maxHeight": 760}],
                  "children": [
                      round_button("CloseButton", "Assets/Art/ui/icon_close.svg", rect([1, 1], [1, 1], [0.5, 0.5], [96, 96], [-30, -30])),
                      text("", "", 36, INK, False, name="HintText",
                           r=rect([0, 0], [1, 1], [0.5, 0.5], [-60, -HINT_PADDING], [0, HINT_TEXT_DROP])),
                      text("提示", "Hint", 42, INK, True, name="TitleText", r=rect([0, 1], [1, 1], [0.5, 1], [-120, 70], [0, -30])),
                  ]},
             ]},
            # Behind the win panel: it bursts over the level's win spot (LevelUIManager.winSpot,
            # set by each level), then over the banner, where it is laid out, with the panel. The frame hook drops
            # the time past each interval, so 36 a second shows every second frame at 60 Hz:
            # 30 pictures a second (tools/art/win.py draws 24, a loop of 0.8 s).
            {"name": "UI_FrameAni", "rect": center(360, 360, 0, 300),
             "components": [img("Assets/Art/win/frame_01.svg"), {"type": "UIMotion", "onShowHide": True},
                            {"type": "UISpriteFrameAni", "fps": 36, "loop": True, "autoPlay": False,
                             "frames": ["Assets/Art/win/frame_%02d.svg" % i for i in range(1, 25)]}]},
            {"name": "WinPanel", "rect": stretch(), "components": [img(None, "#1e163099"), PANEL_MOTION],
             "children": [
                 {"name": "Frame", "rect": center(460, 460, 0, -60), "components": [img("Assets/Art/ui/panel.svg", hit=False)],
                  "children": [
                      {"name": "Banner", "rect": rect([0.5, 1], [0.5, 1], [0.5, 0.5], [400, 140], [0, 0]),
                       "components": [img("Assets/Art/win/win_banner.svg", hit=False)],
                       # Between the two stars on the band.
                       # The whole band, the stars sit on the tails: room for large text.
                       "children": [text("过关啦！", "Level clear!", 36, INK, True, name="Title",
                                         r=rect([0, 0], [1, 1], [0.5, 0.5], [-124, -50], [0, 14]))]},
                  ]},
                 pill("NextButton", True, "Assets/Art/ui/icon_next.svg", "下一关", "Next level", center(320, 96, 0, 0)),
                 pill("ResetButton", False, "Assets/Art/ui/icon_reset.svg", "再玩一次", "Play again", center(320, 96, 0, -120)),
                 round_button("HomeButton", "Assets/Art/ui/icon_home.svg", center(96, 96, 0, -230)),
             ]},
        ],
    }
    # The panels' backdrops cover the whole screen; what is on them keeps to the safe area.
    for child in ui["children"]:
        if child["name"] == "UI_FrameAni":
            safe(child)
        elif child["name"] != "ButtonPanel":
            for part in child.get("children", []):
                safe(part)
    return ui


if __name__ == "__main__":
    write("../../Assets/Templates/LevelUI.template",
          "The level UI every level scene shares: button bar, back, question, hint and win panels. "
          "Made by tools/scenes/levelui.py.", bind_button_graphics(build()))

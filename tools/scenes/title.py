"""The title scene: the first of the build, and home of the persistent services."""
from scenelib import *


# The title comes in part by part: the background at once, then the name, the button and the hint.
# What waits is made ready in the frames before it shows, so the first frame comes sooner.
def comes_in(delay, fade_only=False):
    motion = {"type": "UIMotion", "onShowHide": True, "appearDelay": delay}
    if fade_only:
        motion["fadeOnly"] = True
    return motion


TITLE_CN, SUBTITLE_CN = "谜题盒子", "一盒小谜题，等你来解开"
TITLE_EN, SUBTITLE_EN = "Riddlebox", "A box of little puzzles to crack"


def title_picture(name, title, subtitle, localised=False):
    """The Chinese picture, or the other one, which speaks every other language (`localised`)."""
    def words(name, text, english, r, size, color, bold):
        comps = [dict({"type": "UIText", "text": text, "fontSize": size, "color": color}, **({"bold": True} if bold else {}))]
        if localised:
            comps.append({"type": "UILanguageText", "cn": {TITLE_EN: TITLE_CN, SUBTITLE_EN: SUBTITLE_CN}[english],
                          "en": english})
        return {"name": name, "rect": r, "components": comps}
    return {"name": name, "rect": center(480, 520, 0, 150), "components": [comes_in(0.12)], "children": [
        {"name": "Logo", "rect": center(300, 300, 0, 90), "components": [img("Assets/Art/title/logo.svg", hit=False, aspect=True)]},
        words("Title", title, title, center(480, 110, 0, -120), 76, INK, True),
        words("Subtitle", subtitle, subtitle, center(480, 50, 0, -195), 30, SOFT_INK, False),
    ]}


def build():
    tap_hint = text("轻触开始", "Tap to start", 30, SOFT_INK, name="TapHint", r=center(400, 50, 0, -400))
    tap_hint["components"].append(comes_in(0.45, fade_only=True))
    root = {
        "name": "Canvas",
        "components": [
            canvas(),
            {"type": "HomeUIAnimation", "startButton": "Canvas/StartButton",
             "titleImage_cn": "Canvas/TitleImage_cn", "titleImage_en": "Canvas/TitleImage_en"},
        ],
        "children": [
            background("Assets/Art/title/sky.svg", name="Sky"),
            background("Assets/Art/title/background.svg"),
            safe(title_picture("TitleImage_cn", TITLE_CN, SUBTITLE_CN)),
            safe(title_picture("TitleImage_en", TITLE_EN, SUBTITLE_EN, localised=True)),
            safe({"name": "StartButton", "rect": center(180, 180, 0, -215),
                  "components": [img("Assets/Art/title/start_button.svg"), {"type": "UIButton"}, comes_in(0.3)]}),
            safe(tap_hint),
        ],
    }
    return {"objects": [
        {"name": "GameManager", "components": [{"type": "GameManager"}, {"type": "AdsManager"}, {"type": "LevelManager"},
                                                {"type": "BackKey", "screen": "Title"}]},
        {"name": "AudioManager", "components": [{"type": "AudioManager", "uiClick": "Assets/Audio/ui_click.wav", "uiVolume": 0.8}]},
        {"name": "LanguageManager", "components": [{"type": "LanguageManager"}]},
        event_system(),
        bind_button_graphics(root),
    ]}


if __name__ == "__main__":
    write("../../Assets/Scenes/TitleScene.scene",
          "The first scene of the build; the persistent services live here. Made by tools/scenes/title.py.", build())

"""The home scene: the title sign, the level list in swipeable pages, the page indicator and the
settings panel. HomeManager finds everything here by name, so the names are fixed."""
from scenelib import *

CLEAR = "#00000000"
SOFT_INK = "#6b5a7b"
VIEW_H = 560          # the calm band of the background, behind the level grid
CELL = [110, 130]     # one level button: a 110x110 tile with its number below


def top(w, h, x, y, safe=False):
    """Anchored to the top edge: y is the distance of the centre below it."""
    return rect([0.5, 1], [0.5, 1], [0.5, 0.5], [w, h], [x, -y], safe)


def level_button():
    """The template the list copies once per level (LevelButton finds its parts by name)."""
    tile = "HomeCanvas/Templates/LevelButton/Tile"
    logo = rect([0.5, 1], [0.5, 1], [0.5, 0.5], [78, 78], [0, -56])
    return {"name": "LevelButton", "rect": center(*CELL),
            # The whole cell takes the tap; the press tints the tile. A locked one shakes (UIMotion).
            "components": [img(None, CLEAR), {"type": "UIButton", "tintTarget": tile}, {"type": "LevelButton"},
                           {"type": "UIMotion"}],
            "children": [
                # Around the tile of the next level to play, behind it.
                {"name": "NextMark", "rect": rect([0.5, 1], [0.5, 1], [0.5, 0.5], [124, 124], [0, -55]), "active": False,
                 "components": [img("Assets/Art/home/next_ring.svg", hit=False), {"type": "UIMotion", "onShowHide": True}]},
                {"name": "Tile", "rect": rect([0.5, 1], [0.5, 1], [0.5, 1], [110, 110], [0, 0]),
                 "components": [img("Assets/Art/home/level_button.svg", hit=False)]},
                # Levels without a logo of their own keep this question mark.
                {"name": "LevelImage", "rect": logo,
                 "components": [img("Assets/Art/ui/icon_question.svg", hit=False, aspect=True)]},
                {"name": "LevelImage_gray", "rect": logo, "active": False,
                 "components": [img("Assets/Art/ui/icon_question.svg", "#c9c2bd", hit=False, aspect=True, gray=True)]},
                {"name": "LockedIcon", "rect": rect([0.5, 1], [0.5, 1], [0.5, 0.5], [44, 44], [30, -82]), "active": False,
                 "components": [img("Assets/Art/ui/icon_lock.svg", hit=False, aspect=True)]},
                {"name": "PassIcon", "rect": rect([0.5, 1], [0.5, 1], [0.5, 0.5], [40, 40], [38, -18]), "active": False,
                 "components": [img("Assets/Art/ui/icon_pass.svg", hit=False, aspect=True)]},
                {"name": "Text", "rect": rect([0, 0], [1, 0], [0.5, 0], [0, 28], [0, -2]),
                 "components": [{"type": "UIText", "text": "1", "fontSize": 24, "color": INK, "bold": True}]},
            ]}


def level_page():
    """One page: sixteen buttons in a 4x4 grid, one viewport wide (the Content row sizes it)."""
    return {"name": "LevelList", "rect": rect([0, 0], [0, 1], [0, 1], [540, 0], [0, 0]),
            "components": [{"type": "UIGridLayout", "cellSize": CELL, "cellSpacing": [12, 6], "columns": 4}]}


def page_dots():
    dot = lambda name, x: {"name": name, "rect": center(18, 18, x, 0),
                           "components": [img("Assets/Art/ui/dot.svg", SOFT_INK, hit=False)]}
    # At the bottom edge of the safe area, where it sits on a 9:16 screen.
    return {"name": "PageDots", "rect": rect([0.5, 0], [0.5, 0], [0.5, 0.5], [320, 64], [0, 108]), "children": [
        dot("Dot1", -104), dot("Dot2", -70),
        {"name": "NumText", "rect": center(64, 64), "components": [img("Assets/Art/ui/button_round.svg", hit=False)],
         "children": [{"name": "Text", "rect": stretch(),
                       "components": [{"type": "UIText", "text": "1", "fontSize": 30, "color": INK, "bold": True}]}]},
        dot("Dot3", 70), dot("Dot4", 104),
    ]}


def level_panel():
    sv = "HomeCanvas/Panel/Scroll View"
    return {"name": "Panel", "rect": stretch(safe=True), "children": [
        {"name": "Scroll View", "rect": center(540, VIEW_H, 0, -50),
         # A clear image so that a drag between the buttons still moves the list.
         "components": [img(None, CLEAR),
                        {"type": "UIScrollView", "content": sv + "/Viewport/Content", "viewport": sv + "/Viewport",
                         "horizontal": True, "vertical": False}],
         "children": [
             {"name": "Viewport", "rect": stretch(), "components": [{"type": "UIClip"}], "children": [
                 {"name": "Content", "rect": rect([0, 0], [0, 1], [0, 1], [540, 0], [0, 0]),
                  "components": [{"type": "UIRowLayout", "horizontal": True, "stretchChildren": True}]},
             ]},
         ]},
        page_dots(),
        round_button("SettingButton", "Assets/Art/ui/icon_settings.svg", rect([1, 1], [1, 1], [0.5, 0.5], [96, 96], [-60, -60])),
    ]}


def switch(name, art, iconpath, x):
    """One state of an on/off switch; its icon sits at the row's left edge and shows the state."""
    return {"name": name, "rect": center(124, 96, x, 0),
            "components": [img(art, aspect=True), {"type": "UIButton"}],
            "children": [{"name": "Icon", "rect": center(56, 56, -306, 0),
                          "components": [img(iconpath, hit=False, aspect=True)]}]}


def switch_row(name, cn, en, on_icon, off_icon, y):
    return {"name": name, "rect": top(400, 96, 0, y), "children": [
        text(cn, en, 34, INK, True, "Left", name="Name", r=center(190, 60, -30, 0)),
        switch("OnBtn", "Assets/Art/ui/switch_on.svg", on_icon, 138),
        switch("OffBtn", "Assets/Art/ui/switch_off.svg", off_icon, 138),
    ]}


def choice(name, word, x, y):
    """A language as chosen (Select) and as a choice to tap (Unselect). Each language keeps its own
    name in both languages, so a player can always find theirs."""
    return {"name": name, "rect": center(180, 96, x, y), "children": [
        {"name": "Select", "rect": stretch(), "components": [img("Assets/Art/ui/choice_selected.svg", hit=False, aspect=True)],
         "children": [text(word, word, 30, "#ffffff", True)]},
        {"name": "Unselect", "rect": stretch(),
         "components": [img("Assets/Art/ui/choice_unselected.svg", aspect=True), {"type": "UIButton"}],
         "children": [text(word, word, 30, INK, False)]},
    ]}


def setting_panel():
    return {"name": "SettingPanel", "rect": stretch(),
            "components": [img(None, BACKDROP), {"type": "UIMotion", "onShowHide": True, "scaleChildrenOnly": True}],
            "children": [
        {"name": "BgImage", "rect": center(460, 560, safe=True), "components": [img("Assets/Art/ui/panel.svg", hit=False)],
         "children": [
             round_button("CloseButton", "Assets/Art/ui/icon_close.svg", rect([1, 1], [1, 1], [0.5, 0.5], [96, 96], [-30, -30])),
             text("设置", "Settings", 42, INK, True, name="Text", r=top(300, 70, 0, 65)),
             switch_row("Sound", "声音", "Sound", "Assets/Art/ui/icon_sound_on.svg", "Assets/Art/ui/icon_sound_off.svg", 165),
             switch_row("Shake", "振动", "Vibration", "Assets/Art/ui/icon_vibrate_on.svg",
                        "Assets/Art/ui/icon_vibrate_off.svg", 275),
             {"name": "Language", "rect": top(400, 170, 0, 420), "children": [
                 text("语言", "Language", 34, INK, True, "Left", name="Name", r=center(380, 60, 0, 55)),
                 choice("China", "中文", -98, -30),
                 choice("English", "English", 98, -30),
             ]},
         ]},
    ]}


def title_sign():
    return {"name": "Title", "rect": top(380, 163, 0, 160, safe=True),
            "components": [img("Assets/Art/home/logo_frame.svg", hit=False)],
            "children": [text("谜题盒子", "Riddlebox", 48, INK, True, name="Text",
                              r=rect([0, 0], [1, 1], [0.5, 0.5], [-70, -95], [0, -8]))]}


def build():
    root = {
        "name": "HomeCanvas",
        "components": [canvas()],
        "children": [
            background("Assets/Art/home/background.svg"),
            title_sign(),
            level_panel(),
            setting_panel(),
            # Copied by the level list; never shown themselves.
            {"name": "Templates", "rect": stretch(), "active": False, "children": [level_page(), level_button()]},
        ],
    }
    return {"objects": [
        {"name": "HomeManager", "components": [
            {"type": "HomeManager", "bgMusic": "Assets/Audio/home_music.wav",
             "levelButton": "HomeCanvas/Templates/LevelButton", "levelList": "HomeCanvas/Templates/LevelList"},
            {"type": "BackKey", "screen": "Home"}]},
        bind_button_graphics(root),
        event_system(),
    ]}


if __name__ == "__main__":
    write("../../Assets/Scenes/HomeScene.scene",
          "The home scene: level list, page indicator, settings panel. Made by tools/scenes/home.py.", build())

"""The home scene: the title sign, the level list in swipeable pages, the page indicator and the
settings panel. HomeManager finds everything here by name, so the names are fixed."""
from scenelib import *

CLEAR = "#00000000"
VIEW_H = 566          # the calm band of the background, behind the level grid
# One level button: a 104x104 tile with its number below, 32 points (24 dp) and room for it a
# quarter larger; four rows fill the band between the title sign and the page dots.
CELL = [110, 140]
TILE = 104


def top(w, h, x, y, safe=False):
    """Anchored to the top edge: y is the distance of the centre below it."""
    return rect([0.5, 1], [0.5, 1], [0.5, 0.5], [w, h], [x, -y], safe)


def level_button():
    """The template the list copies once per level (LevelButton finds its parts by name)."""
    tile = "HomeCanvas/Templates/LevelButton/Tile"
    logo = rect([0.5, 1], [0.5, 1], [0.5, 0.5], [74, 74], [0, -53])
    return {"name": "LevelButton", "rect": center(*CELL),
            # The whole cell takes the tap; the press tints the tile. A locked one shakes (UIMotion).
            "components": [img(None, CLEAR), {"type": "UIButton", "tintTarget": tile}, {"type": "LevelButton"},
                           {"type": "UIMotion"}],
            "children": [
                # Around the tile of the next level to play, behind it.
                {"name": "NextMark", "rect": rect([0.5, 1], [0.5, 1], [0.5, 0.5], [118, 118], [0, -52]), "active": False,
                 "components": [img("Assets/Art/home/next_ring.svg", hit=False), {"type": "UIMotion", "onShowHide": True}]},
                {"name": "Tile", "rect": rect([0.5, 1], [0.5, 1], [0.5, 1], [TILE, TILE], [0, 0]),
                 "components": [img("Assets/Art/home/level_button.svg", hit=False)]},
                # Levels without a logo of their own keep this question mark.
                {"name": "LevelImage", "rect": logo,
                 "components": [img("Assets/Art/ui/icon_question.svg", hit=False, aspect=True)]},
                {"name": "LevelImage_gray", "rect": logo, "active": False,
                 "components": [img("Assets/Art/ui/icon_question.svg", "#c9c2bd", hit=False, aspect=True, gray=True)]},
                {"name": "LockedIcon", "rect": rect([0.5, 1], [0.5, 1], [0.5, 0.5], [44, 44], [28, -78]), "active": False,
                 "components": [img("Assets/Art/ui/icon_lock.svg", hit=False, aspect=True)]},
                {"name": "PassIcon", "rect": rect([0.5, 1], [0.5, 1], [0.5, 0.5], [40, 40], [36, -17]), "active": False,
                 "components": [img("Assets/Art/ui/icon_pass.svg", hit=False, aspect=True)]},
                {"name": "Text", "rect": rect([0, 0], [1, 0], [0.5, 0], [0, 44], [0, 0]),
                 "components": [{"type": "UIText", "text": "1", "fontSize": 32, "color": INK, "bold": True}]},
            ]}


def level_page():
    """One page: sixteen buttons in a 4x4 grid, one viewport wide (the Content row sizes it)."""
    return {"name": "LevelList", "rect": rect([0, 0], [0, 1], [0, 1], [540, 0], [0, 0]),
            "components": [{"type": "UIGridLayout", "cellSize": CELL, "cellSpacing": [12, 2], "columns": 4}]}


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


# The settings panel: a title, a column of rows (a label at the left, the control at the right)
# and a language row that opens the list of languages. Each control is at least 48 dp (63 design
# points) each way; the labels leave room for large text (a quarter larger) in both languages.
PANEL_W = 500
ROW_W, ROW_H, ROW_STEP, FIRST_ROW = 452, 76, 80, 140
LABEL = (268, 60, -30)            # width, height and centre x of a row's label
SWITCH = (112, 72, 170)           # width, height and centre x of a switch
ICON_X = -200                     # centre x of a row's icon
# (row, Chinese, English, icon while on, icon while off). Sound, Shake and Language are the
# panel's first three settings; the rows between them are the ones a player may need to play.
SWITCH_ROWS = [
    ("Sound", "声音", "Sound", "sound_on", "sound_off"),
    ("Music", "音乐", "Music", "music_on", "music_off"),
    ("Effects", "音效", "Effects", "effects_on", "effects_off"),
    ("Shake", "振动", "Vibration", "vibrate_on", "vibrate_off"),
    ("TextSize", "大字号", "Large text", "text_large", "text_normal"),
    ("Motion", "减少动态", "Reduce motion", "motion_still", "motion_moving"),
    ("HoldAssist", "长按辅助", "Hold assist", "hold_tap", "hold_press"),
]
# The setting each new row's SettingSwitch keeps (Sound and Shake are HomeManager's own).
ROW_SETTING = {"Music": "Music", "Effects": "Effects", "TextSize": "LargeText", "Motion": "ReduceMotion",
               "HoldAssist": "HoldAssist"}
LANGUAGE_Y = FIRST_ROW + ROW_STEP * len(SWITCH_ROWS)
PANEL_H = LANGUAGE_Y + ROW_H // 2 + 46
# Each language by its own name, in its own script: a player finds theirs in any language.
GAME_FONT = "Assets/Fonts/Game.otf"
# (row, its language's own name, the face of that name: the glyph forms of its own script,
# whatever the language in use; game/share/manager/LanguageRegistry.cpp holds the same).
LANGUAGES = [
    ("China", "简体中文", GAME_FONT), ("English", "English", GAME_FONT),
    ("Japanese", "日本語", "Assets/Fonts/LanguageName-ja.otf"), ("Korean", "한국어", "Assets/Fonts/LanguageName-ko.otf"),
    ("TraditionalChinese", "繁體中文", "Assets/Fonts/LanguageName-zh-Hant.otf"), ("Spanish", "Español", GAME_FONT),
    ("French", "Français", GAME_FONT), ("German", "Deutsch", GAME_FONT), ("Portuguese", "Português", GAME_FONT),
    ("Russian", "Русский", GAME_FONT),
]
# The list of languages: a card over the panel with one row per language; ten rows at this step
# still fit the design height.
LIST_W, LIST_ROW_H, LIST_STEP, LIST_TOP = 440, 68, 76, 132


def icon_url(name):
    return "Assets/Art/ui/icon_%s.svg" % name


def switch(name, art, iconpath):
    """One state of an on/off switch; its icon sits at the row's left edge and shows the state."""
    w, h, x = SWITCH
    return {"name": name, "rect": center(w, h, x, 0),
            "components": [img(art, aspect=True), {"type": "UIButton"}],
            "children": [{"name": "Icon", "rect": center(52, 52, ICON_X - x, 0),
                          "components": [img(iconpath, hit=False, aspect=True)]}]}


def label(cn, en, width=LABEL[0], x=LABEL[2]):
    return text(cn, en, 28, INK, True, "Left", name="Name", r=center(width, LABEL[1], x, 0))


def switch_row(name, cn, en, on_icon, off_icon, y):
    row = {"name": name, "rect": top(ROW_W, ROW_H, 0, y), "children": [
        label(cn, en),
        switch("OnBtn", "Assets/Art/ui/switch_on.svg", icon_url(on_icon)),
        switch("OffBtn", "Assets/Art/ui/switch_off.svg", icon_url(off_icon)),
    ]}
    if name in ROW_SETTING:
        row["components"] = [{"type": "SettingSwitch", "setting": ROW_SETTING[name]}]
    return row


def own_name(word, font, bold):
    """A language's own name: the same in every language, in the face of its own script."""
    t = text(word, word, 30, INK, bold, r=rect([0, 0], [1, 1], [0.5, 0.5], [-100, 0], [10, 0]))
    t["components"][0]["font"] = font
    return t


def choice(name, word, font, y):
    """A language as chosen (Select) and as a choice to tap (Unselect), a row of the list."""
    return {"name": name, "rect": center(LIST_W - 80, LIST_ROW_H, 0, y), "active": False, "children": [
        {"name": "Select", "rect": stretch(), "components": [img("Assets/Art/ui/choice_selected.svg", hit=False)],
         "children": [own_name(word, font, True)]},
        {"name": "Unselect", "rect": stretch(),
         "components": [img("Assets/Art/ui/choice_unselected.svg"), {"type": "UIButton"}],
         "children": [own_name(word, font, False)]},
    ]}


def language_row():
    """The language row: the language in use, a tap opens the list. The list's parts are the row's
    own children (HomeManager finds the choices under it) laid over the panel's middle."""
    middle = LANGUAGE_Y - PANEL_H / 2  # the panel's middle, from the row's centre (y up)
    card_h = LIST_TOP + LIST_STEP * len(LANGUAGES) + 24
    card_top = middle + card_h / 2
    # The label as wide as "Language" in large text; the choice takes the rest of the row, room
    # for the longest own name (Português) in large text beside its arrow.
    label_w = 170
    choice_w = ROW_W // 2 - (ICON_X + 26 + 6 + label_w + 4)
    row = {"name": "Language", "rect": top(ROW_W, ROW_H, 0, LANGUAGE_Y), "children": [
        {"name": "Icon", "rect": center(52, 52, ICON_X, 0), "components": [img(icon_url("language"), hit=False, aspect=True)]},
        label("语言", "Language", label_w, ICON_X + 26 + 6 + label_w // 2),
        {"name": "Choice", "rect": center(choice_w, ROW_H - 4, ROW_W // 2 - choice_w // 2, 0),
         "components": [img("Assets/Art/ui/choice_unselected.svg"), {"type": "UIButton"}],
         "children": [
             {"name": "Text", "rect": rect([0, 0], [1, 1], [0.5, 0.5], [-48, 0], [-20, 0]),
              "components": [{"type": "UIText", "text": "简体中文", "fontSize": 26, "color": INK, "bold": True,
                              "font": GAME_FONT}]},
             {"name": "Icon", "rect": rect([1, 0.5], [1, 0.5], [0.5, 0.5], [32, 32], [-24, 0]),
              "components": [img(icon_url("choose"), hit=False, aspect=True)]}]},
        # Over the whole view whatever its shape, behind the card: a tap beside the card does nothing.
        {"name": "List", "rect": center(3000, 3000, 0, middle), "active": False,
         "components": [img(None, BACKDROP), {"type": "UIMotion", "onShowHide": True, "scaleChildrenOnly": True}],
         "children": [
             {"name": "Card", "rect": center(LIST_W, card_h), "components": [img("Assets/Art/ui/panel.svg", hit=False)],
              "children": [
                  text("语言", "Language", 36, INK, True, name="Text", r=top(LIST_W - 200, 60, 0, 58)),
                  round_button("CloseButton", "Assets/Art/ui/icon_close.svg",
                               rect([1, 1], [1, 1], [0.5, 0.5], [88, 88], [-30, -30])),
              ]},
         ]},
    ]}
    for i, (name, word, font) in enumerate(LANGUAGES):
        row["children"].append(choice(name, word, font, card_top - LIST_TOP - LIST_STEP * i))
    return row


def setting_panel():
    rows = [switch_row(name, cn, en, on, off, FIRST_ROW + ROW_STEP * i)
            for i, (name, cn, en, on, off) in enumerate(SWITCH_ROWS)]
    return {"name": "SettingPanel", "rect": stretch(),
            "components": [img(None, BACKDROP), {"type": "UIMotion", "onShowHide": True, "scaleChildrenOnly": True}],
            "children": [
        {"name": "BgImage", "rect": center(PANEL_W, PANEL_H, safe=True), "components": [img("Assets/Art/ui/panel.svg", hit=False)],
         "children": [
             round_button("CloseButton", "Assets/Art/ui/icon_close.svg", rect([1, 1], [1, 1], [0.5, 0.5], [88, 88], [-34, -34])),
             text("设置", "Settings", 42, INK, True, name="Text", r=top(300, 70, 0, 62)),
         ] + rows + [language_row()]},  # the language row last: its list is drawn over the rest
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

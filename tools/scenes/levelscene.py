"""What every level scene shares: its canvas, the event system, the level UI and the hint."""
from scenelib import *
from scenelib import background as scenelib_background


def level_scene(number, hint_cn, hint_en, background, content, extra_roots=(), camera=None, win_spot=None):
    """`content`: the children of the level's canvas (drawn over its background). `win_spot`: the
    path of the object the win animation bursts over (where the level's action is)."""
    # World levels draw their background as a sprite: a canvas is drawn over the world.
    backdrop = [scenelib_background(background)] if background else []
    # The puzzle keeps to the safe area; its playfield is the design size (see docs/architecture.md).
    root = {
        "name": "Canvas",
        "components": [canvas()],
        "children": backdrop + [safe(c) for c in content],
    }
    roots = []
    if camera:
        roots.append(camera)
    # The level's own canvas comes first: puzzles find "the canvas of their scene" as the first one.
    roots.append(bind_button_graphics(root))
    roots.extend(extra_roots)
    roots.append(event_system())
    roots.append({
        "template": "Assets/Templates/LevelUI.template",
        "name": "LevelUI",
        "overrides": {
            "": {"components": {"LevelUIManager": dict({"hintCn": hint_cn, "hintEn": hint_en},
                                                       **({"winSpot": win_spot} if win_spot else {}))}},
            "ButtonPanel/LevelName": {"components": {
                "UIText": {"text": "第 %d 关" % number},
                "UILanguageText": {"cn": "第 %d 关" % number, "en": "Level %d" % number}}},
        },
    })
    return {"objects": roots}


# The world of a level: the design size at 100 pixels a unit, the level bar over its top 1.2.
PLAYFIELD = [DESIGN[0] / 100, DESIGN[1] / 100]


def main_camera(size=4.8, color="#fdf3e1", playfield=PLAYFIELD):
    return {"name": "Camera", "transform": {"position": [0, 0, -10]},
            "components": [{"type": "Camera", "halfHeight": size, "playfield": list(playfield),
                            "backgroundColor": color}]}


def write_level(number, doc):
    write("../../Assets/Scenes/Levels/Level_%d.scene" % number,
          "Level %d. Made by tools/scenes/level_%d.py." % (number, number), doc)


def sprite(name, path, pos, order=0, children=(), components=(), scale=None, cover=False):
    """A world object drawn by a SpriteRenderer (100 pixels per unit)."""
    t = {"position": pos}
    if scale:
        t["scale"] = scale
    drawn = {"type": "SpriteRenderer", "sprite": path, "drawOrder": order}
    if cover:
        drawn["coverView"] = True
    o = {"name": name, "transform": t, "components": [drawn] + list(components)}
    if children:
        o["children"] = list(children)
    return o


def box(w, h, offset=(0, 0)):
    return {"type": "BoxCollider", "size": [w, h], "offset": list(offset)}


def circle(r, offset=(0, 0)):
    return {"type": "CircleCollider", "radius": r, "offset": list(offset)}


def world_background(path):
    return sprite("Backdrop", path, [0, 0, 0], order=-100, cover=True)

"""Level 17: a pan balance with a watermelon on the left. Put weights on the pans until they balance."""
from levelscene import *

ART = "Assets/Art/level17/"
PIVOT_Y = 110
ARM = 160
HANG = 70
SHELF_TOP = -306
# (mass, picture width, height, x on the shelf): the pictures of tools/art/level17.py
WEIGHTS = [(1, 84, 74, -180), (2, 92, 82, -60), (3, 100, 90, 60), (5, 112, 100, 180)]
LOAD_MASS = 7


def pan(name, x):
    # The drop zone rides with its pan: a weight let go over it lands in the pan.
    return {"name": name, "rect": center(200, 150, x, PIVOT_Y - HANG), "components": [img(ART + "pan.svg", hit=False)],
            "children": [{"name": "DropZone", "rect": center(220, 240, 0, 30)}]}


def weight(mass, w, h, x):
    return {"name": "Weight_%d" % mass, "rect": center(w, h, x, SHELF_TOP + h / 2),
            "components": [img(ART + "weight_%d.svg" % mass, hit=False)],
            "children": [text(str(mass), str(mass), 34, bold=True, name="Mass",
                              r=center(w * 0.6, h * 0.6, 0, -h * 0.12))]}  # room for large text


def build():
    scale = {"name": "Scale", "rect": stretch(), "children": [
        {"name": "Stand", "rect": center(120, 320, 0, PIVOT_Y - 140), "components": [img(ART + "stand.svg", hit=False)]},
        {"name": "Beam", "rect": center(360, 40, 0, PIVOT_Y), "components": [img(ART + "beam.svg", hit=False)]},
        pan("PanLeft", -ARM), pan("PanRight", ARM),
        {"name": "Load", "rect": center(120, 96, -ARM, PIVOT_Y - HANG), "components": [img(ART + "melon.svg", hit=False)]},
        {"name": "Shelf", "rect": center(520, 60, 0, SHELF_TOP - 24), "components": [img(ART + "shelf.svg", hit=False)]},
    ] + [weight(*w) for w in WEIGHTS]}
    puzzle = {"name": "Puzzle", "components": [{
        "type": "BalanceToWin", "pickUp": "Assets/Audio/pickup.wav", "drop": "Assets/Audio/screw.wav",
        "right": "Assets/Audio/right.wav", "beam": "Canvas/Scale/Beam",
        "pans": ["Canvas/Scale/PanLeft", "Canvas/Scale/PanRight"],
        "dropZones": ["Canvas/Scale/PanLeft/DropZone", "Canvas/Scale/PanRight/DropZone"],
        "load": "Canvas/Scale/Load", "loadMass": LOAD_MASS,
        "weights": ["Canvas/Scale/Weight_%d" % w[0] for w in WEIGHTS], "masses": [w[0] for w in WEIGHTS],
        "armLength": ARM, "hangDepth": HANG, "panSurface": -45}]}
    return level_scene(17, "西瓜有多重？秤杆摆平的时候，你就知道了。",
                       "How heavy is the watermelon? When the beam hangs level, you will know.",
                       ART + "bg.svg", [scale], extra_roots=[puzzle], win_spot="Canvas/Scale/Beam")


if __name__ == "__main__":
    write_level(17, build())

"""Level 8: put every item back in its own place on the shelf."""
from levelscene import *

PLACES = [(-165, 222), (-55, 222), (55, 222), (165, 222)]
# Items start shuffled on the table, none over its own place.
ITEMS = [(120, -200), (-130, -120), (20, -300), (-60, -210)]


def build():
    shelf = {"name": "Shelf", "rect": center(500, 200, 0, 150), "components": [img("Assets/Art/level8/shelf.svg", hit=False)]}
    places = {"name": "Places", "rect": stretch(), "children": [
        {"name": "Place_%d" % (i + 1), "rect": center(96, 96, x, y), "components": [img("Assets/Art/level8/place_%d.svg" % (i + 1), hit=False)]}
        for i, (x, y) in enumerate(PLACES)]}
    items = {"name": "Items", "rect": stretch(), "children": [
        {"name": "Item_%d" % (i + 1), "rect": center(96, 96, x, y), "components": [img("Assets/Art/level8/item_%d.svg" % (i + 1))]}
        for i, (x, y) in enumerate(ITEMS)]}
    puzzle = {"name": "Puzzle", "components": [{
        "type": "RecoverToWin", "pickUp": "Assets/Audio/pickup.wav", "right": "Assets/Audio/right.wav",
        "locations": ["Canvas/Places/Place_%d" % (i + 1) for i in range(4)],
        "bottonImages": ["Canvas/Items/Item_%d" % (i + 1) for i in range(4)]}]}
    return level_scene(8, "东西都乱了套，让它们各回各家吧。\n把每样东西拖到架子上它的影子里。", "Everything got mixed up. Send each thing back home:\ndrag it onto its outline on the shelf.",
                       "Assets/Art/level8/bg.svg", [shelf, places, items], extra_roots=[puzzle], win_spot="Canvas/Shelf")


if __name__ == "__main__":
    write_level(8, build())

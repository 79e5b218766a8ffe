"""Level logos (96x96) for the home screen's level tiles.

Each level's own module draws its logo (`logo(d)` and `LOGO_ABOUT` in tools/art/levelN.py),
reusing its level's drawings shrunk, with the outline width scaled back up so every logo has
the same STROKE_S line. Locked levels are greyed by the engine, so there is one logo per level.
"""

from svg import Doc


def build(root, levels):
    """`levels`: (number, module) of every level's art module."""
    for n, module in levels:
        d = Doc(96, 96, "level %d logo: %s" % (n, module.LOGO_ABOUT))
        d.add(module.logo(d))
        d.save("%s/Shelf/LogoList/Lv%d.svg" % (root, n))

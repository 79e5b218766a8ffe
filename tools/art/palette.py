"""The one palette and the drawing constants every Riddlebox picture uses.

Each colour family has three tones: `base` (the lit face), `shade` (the
two-tone shadow side, about 15% darker) and `tint` (a pale wash for
backgrounds and panels). Pictures never invent colours of their own: add a
family here, then document it in docs/art.md (`python3 tools/art/palette.py`
prints the table).
"""

from collections import namedtuple

Tone = namedtuple("Tone", "base shade tint")

# The single dark outline colour: a warm plum-brown, softer than black.
OUTLINE = "#3D2C3E"
WHITE = "#FFFFFF"

CREAM = Tone("#FFF4E0", "#F2DDBA", "#FFFAF1")   # neutral light: panels, round buttons, card faces
CORAL = Tone("#FF7F5C", "#E0603F", "#FFE3D8")   # main action colour
TEAL = Tone("#3DBDB0", "#2A9A8F", "#D3F1EC")    # secondary action, switches "on"
SUN = Tone("#FFCB47", "#F0A830", "#FFF1C9")     # stars, gold, sun, highlights
RED = Tone("#F2545B", "#C93A44", "#FFDADB")     # push buttons, apples, balloons
SKY = Tone("#62B6EF", "#3F8FCC", "#D8EEFB")     # sky, water, blue things
LEAF = Tone("#7CCB6B", "#55A64B", "#E0F3D6")    # grass, leaves, green things
GRAPE = Tone("#A47FD9", "#7F5CB8", "#EAE0F7")   # purple things, card backs
PINK = Tone("#FF9EC0", "#E77CA0", "#FFE3EE")    # hearts, cheeks, sweets
WOOD = Tone("#D39A62", "#AE7543", "#F3E1CC")    # planks, frames, shelves
MUD = Tone("#8E6A4E", "#6D4E38", "#D9C7B6")     # stains, soil
STONE = Tone("#C4BCC4", "#9C939D", "#ECE8EC")   # neutral grey, "off" states, bins
METAL = Tone("#CDD3DC", "#9FA8B6", "#EEF1F5")   # screws, nails, needles, cans' rims

# Wood grain lines and other darker-than-shade details of a family.
GRAIN = "#8C5A33"

FAMILIES = [
    ("cream", CREAM), ("coral", CORAL), ("teal", TEAL), ("sun", SUN),
    ("red", RED), ("sky", SKY), ("leaf", LEAF), ("grape", GRAPE),
    ("pink", PINK), ("wood", WOOD), ("mud", MUD), ("stone", STONE),
    ("metal", METAL),
]

# Outline widths, by how big the picture is drawn in the 540x960 design space.
STROKE_L = 6      # pictures of 200 px and more, backgrounds' shapes
STROKE_M = 4      # pictures of 90-200 px
STROKE_S = 3      # small pictures: level logos, tiny props
STROKE_ICON = 6   # 64x64 line icons (round caps and joins)

# Corner radii.
RADIUS_PANEL = 28
RADIUS_TILE = 22
RADIUS_CARD = 14

# Opacity of soft ground shadows (outline colour).
SHADOW_OPACITY = 0.14


def markdown_table():
    rows = ["| family | base | shade | tint |", "| --- | --- | --- | --- |"]
    for name, tone in FAMILIES:
        rows.append("| %s | `%s` | `%s` | `%s` |" % (name, tone.base, tone.shade, tone.tint))
    return "\n".join(rows)


if __name__ == "__main__":
    print("outline `%s`, white `%s`, grain `%s`\n" % (OUTLINE, WHITE, GRAIN))
    print(markdown_table())

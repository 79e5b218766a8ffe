#!/usr/bin/python3
# Cuts Noto Sans CJK SC down to the characters the game shows and writes Assets/Fonts/Game.otf.
#
# The characters are every character of every JSON string value in Assets/Scenes/**/*.scene and
# Assets/Prefabs/*.prefab, plus printable ASCII (the engine draws level and page numbers itself)
# and the common full-width punctuation, so new punctuation in a text needs no new cut.
#
#   tools/fonts/subset_font.py           write Assets/Fonts/Game.otf
#   tools/fonts/subset_font.py --check   exit 1 when the committed font is not what the scenes need
#   tools/fonts/subset_font.py --sizes   print the size of the source face and of the cut
#
# Runs on Debian's python3 (python3-fonttools), hence the fixed interpreter path: a python3 from
# PATH may be another install without fontTools. The output is the same bytes for the same scenes
# and the same fontTools, so the committed font can be checked for staleness byte by byte.
import argparse
import io
import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SOURCE_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
SOURCE_FACE = 2  # Noto Sans CJK SC: the Simplified Chinese glyph forms
OUTPUT = os.path.join("Assets", "Fonts", "Game.otf")

ASCII = {chr(c) for c in range(0x20, 0x7F)}
# Full-width and CJK punctuation a writer reaches for; cheap to carry (a few KB).
PUNCTUATION = set("，。、；：？！…—～·“”‘’（）《》〈〉【】「」『』〔〕　％＋－＝／０１２３４５６７８９")

# name records that carry the copyright and the licence (OFL 1.1 asks for both to travel with
# the font) besides the usual family/style/version ones.
NAME_IDS = [0, 1, 2, 3, 4, 5, 6, 7, 13, 14]


def StripComments(text):
    """JSON with // and /* */ comments (as the engine's reader accepts) -> plain JSON."""
    out = []
    i, n = 0, len(text)
    inString = False
    while i < n:
        c = text[i]
        if inString:
            out.append(c)
            if c == "\\" and i + 1 < n:
                out.append(text[i + 1])
                i += 2
                continue
            if c == '"':
                inString = False
            i += 1
        elif c == '"':
            inString = True
            out.append(c)
            i += 1
        elif text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            if end < 0:
                raise ValueError("unclosed /* comment")
            i = end + 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def SceneFiles(assets):
    files = []
    for folder, ext in (("Scenes", ".scene"), ("Prefabs", ".prefab")):
        root = os.path.join(assets, folder)
        for dirpath, dirnames, filenames in os.walk(root):
            dirnames.sort()
            files += [os.path.join(dirpath, f) for f in sorted(filenames) if f.endswith(ext)]
    return sorted(files)


def StringValues(node):
    if isinstance(node, str):
        yield node
    elif isinstance(node, dict):
        for value in node.values():
            yield from StringValues(value)
    elif isinstance(node, list):
        for value in node:
            yield from StringValues(value)


def SceneCharacters(assets):
    """Every character the scenes and prefabs spell, with the first file that uses it."""
    chars = {}
    for path in SceneFiles(assets):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        try:
            doc = json.loads(StripComments(text))
        except ValueError as e:
            sys.exit(f"subset_font: {path}: not valid JSON: {e}")
        for s in StringValues(doc):
            for ch in s:
                chars.setdefault(ch, path)
    return chars


def WantedCharacters(assets):
    chars = SceneCharacters(assets)
    wanted = {ch for ch in chars if ord(ch) >= 0x20 and ch != "\x7f"}  # line breaks are layout, not glyphs
    return wanted | ASCII | PUNCTUATION, chars


def LoadSource(source, face):
    return TTFont(source, fontNumber=face, recalcTimestamp=False, lazy=False)


def BuildSubset(assets, source, face):
    """The cut font as bytes."""
    wanted, usedBy = WantedCharacters(assets)
    font = LoadSource(source, face)
    cmap = font.getBestCmap()
    missing = sorted(ch for ch in wanted if ord(ch) not in cmap)
    sceneMissing = [ch for ch in missing if ch in usedBy]
    if sceneMissing:
        lines = [f"  U+{ord(ch):04X} {ch!r} in {os.path.relpath(usedBy[ch], REPO)}" for ch in sceneMissing]
        sys.exit("subset_font: the source font has no glyph for:\n" + "\n".join(lines))

    options = subset.Options()
    options.name_IDs = NAME_IDS
    options.name_languages = [0x409]
    # Horizontal text only: vertical metrics and baseline tables are dead weight.
    options.drop_tables += ["vhea", "vmtx", "VORG", "BASE"]
    # fontTools keeps the features HarfBuzz applies by default; the vertical ones are of no use here.
    options.layout_features = [f for f in options.layout_features if f not in ("vert", "vrt2", "vkrn", "vpal", "valt")]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted({ord(ch) for ch in wanted if ord(ch) in cmap}))
    subsetter.subset(font)

    # Same input, same bytes: pin the dates to the source's own instead of "now".
    head = font["head"]
    head.created = head.modified = LoadSource(source, face)["head"].created
    buffer = io.BytesIO()
    font.save(buffer, reorderTables=True)
    return buffer.getvalue()


def SourceFaceSize(source, face):
    """Bytes of the one face inside the collection (its tables), not of the whole .ttc."""
    font = TTFont(source, fontNumber=face, lazy=True)
    return sum(entry.length for entry in font.reader.tables.values())


def Main():
    parser = argparse.ArgumentParser(description="Cut the game font down to the characters the scenes use.")
    parser.add_argument("--assets", default=os.path.join(REPO, "Assets"), help="the Assets folder to read")
    parser.add_argument("--source", default=SOURCE_FONT, help="the font collection to cut from")
    parser.add_argument("--face", type=int, default=SOURCE_FACE, help="the face number in the collection")
    parser.add_argument("--output", default=None, help="where to write (default Assets/Fonts/Game.otf)")
    parser.add_argument("--check", action="store_true", help="compare with the existing output instead of writing")
    parser.add_argument("--sizes", action="store_true", help="print the sizes of the source and of the output")
    args = parser.parse_args()
    output = args.output or os.path.join(args.assets, "Fonts", "Game.otf")

    if args.sizes:
        have = os.path.getsize(output) if os.path.exists(output) else 0
        print(f"font before: {os.path.getsize(args.source)} bytes ({os.path.basename(args.source)}), "
              f"{SourceFaceSize(args.source, args.face)} bytes for face {args.face} alone")
        print(f"font after:  {have} bytes ({os.path.relpath(output, REPO)})")
        return 0

    data = BuildSubset(args.assets, args.source, args.face)
    if args.check:
        try:
            with open(output, "rb") as f:
                current = f.read()
        except OSError:
            current = None
        if current != data:
            print(f"subset_font: {os.path.relpath(output, REPO)} is not the cut the scenes need; "
                  f"run tools/fonts/subset_font.py and commit the result", file=sys.stderr)
            return 1
        print(f"subset_font: {os.path.relpath(output, REPO)} is up to date ({len(data)} bytes)")
        return 0

    os.makedirs(os.path.dirname(output), exist_ok=True)
    with open(output, "wb") as f:
        f.write(data)
    print(f"subset_font: wrote {os.path.relpath(output, REPO)} ({len(data)} bytes)")
    return 0


if __name__ == "__main__":
    sys.exit(Main())

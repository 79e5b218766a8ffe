#!/usr/bin/python3
# Cuts the Noto Sans CJK faces down to the characters the game shows in them, regular and bold
# (the engine draws bold text with the -Bold file beside a font):
#
#   Game.otf           Noto Sans CJK SC: the scenes' texts (Chinese and English), and Spanish,
#                      French, German, Brazilian Portuguese and Russian (its Latin and Cyrillic)
#   Game-ja.otf        Noto Sans CJK JP: Japanese, with Japanese glyph forms
#   Game-ko.otf        Noto Sans CJK KR: Korean
#   Game-zh-Hant.otf   Noto Sans CJK TC: Traditional Chinese, with its own glyph forms
#   LanguageName-ja.otf, -ko, -zh-Hant: only the texts that name a font of their own (a language's
#                      own name on the settings panel), in the face of that language
#
# A language's characters are those of its translations (Assets/Text/<code>.po); a scene text
# with a font of its own goes to that font's cut, every other scene text to Game.otf. The cuts
# that draw a whole language also get printable ASCII (the game writes level and page numbers at
# run time, and shows the English of a text still untranslated) and the common full-width
# punctuation, so new punctuation in a text needs no new cut. Both faces of a cut get the same
# characters: a text may be bold in one scene and plain in another.
#
#   tools/fonts/subset_font.py           write every cut
#   tools/fonts/subset_font.py --check   exit 1 when a committed cut is not what the texts need
#   tools/fonts/subset_font.py --sizes   print the size of each source face and of its cut
#
# Runs on Debian's python3 (python3-fonttools), hence the fixed interpreter path: a python3 from
# PATH may be another install without fontTools. The output is the same bytes for the same texts
# and the same fontTools, so the committed fonts can be checked for staleness byte by byte.
import argparse
import importlib.util
import io
import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "scenes"))
import scenelib  # noqa: E402  (the one reader of scene files with comments)
NOTO = "/usr/share/fonts/opentype/noto/"
# The faces of the collections, each with its region's glyph forms.
JP_FACE, KR_FACE, SC_FACE, TC_FACE = 0, 1, 2, 3
WEIGHTS = [("", NOTO + "NotoSansCJK-Regular.ttc"), ("-Bold", NOTO + "NotoSansCJK-Bold.ttc")]
# (the cut's name under Assets/Fonts, its face, the languages it draws whole, whether the scene
# texts without a font of their own are drawn with it)
FONTS = [
    ("Game", SC_FACE, ["es", "fr", "de", "pt-BR", "ru"], True),
    ("Game-ja", JP_FACE, ["ja"], False),
    ("Game-ko", KR_FACE, ["ko"], False),
    ("Game-zh-Hant", TC_FACE, ["zh-Hant"], False),
    ("LanguageName-ja", JP_FACE, [], False),
    ("LanguageName-ko", KR_FACE, [], False),
    ("LanguageName-zh-Hant", TC_FACE, [], False),
]
CUTS = [(name + weight + ".otf", source, face) for name, face, _, _ in FONTS for weight, source in WEIGHTS]

ASCII = {chr(c) for c in range(0x20, 0x7F)}
# Full-width and CJK punctuation a writer reaches for; cheap to carry (a few KB).
PUNCTUATION = set("，。、；：？！…—～·“”‘’（）《》〈〉【】「」『』〔〕　％＋－＝／０１２３４５６７８９")

# name records that carry the copyright and the licence (OFL 1.1 asks for both to travel with
# the font) besides the usual family/style/version ones.
NAME_IDS = [0, 1, 2, 3, 4, 5, 6, 7, 13, 14]


def SceneFiles(assets):
    files = []
    for folder, ext in (("Scenes", ".scene"), ("Templates", ".template")):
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


def FontName(path):
    """"Assets/Fonts/LanguageName-ja.otf" -> "LanguageName-ja"."""
    return os.path.splitext(os.path.basename(path))[0]


# The fields of a component that hold words to draw.
TEXT_FIELDS = ("text", "cn", "en")


def SortStrings(node, into, default="Game"):
    """Adds each string below `node` to into[font]: the words of an object whose components name
    a font of their own go to that font, every other string to `default`."""
    if isinstance(node, dict) and isinstance(node.get("components"), list):
        own = [c["font"] for c in node["components"] if isinstance(c, dict) and isinstance(c.get("font"), str)]
        for key, value in node.items():
            if key == "components" and own:
                for c in value:
                    if isinstance(c, dict):
                        into.setdefault(FontName(own[0]), []).extend(
                            c[f] for f in TEXT_FIELDS if isinstance(c.get(f), str))
            else:
                SortStrings(value, into, default)
    elif isinstance(node, dict):
        for value in node.values():
            SortStrings(value, into, default)
    elif isinstance(node, list):
        for value in node:
            SortStrings(value, into, default)
    elif isinstance(node, str):
        into.setdefault(default, []).append(node)


def CatalogueTexts(assets, code):
    """The translations of a language's catalogue (tools/text/catalogues.py reads it the same way)."""
    spec = importlib.util.spec_from_file_location("catalogues", os.path.join(REPO, "tools", "text", "catalogues.py"))
    catalogues = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(catalogues)
    path = os.path.join(assets, "Text", code + ".po")
    if not os.path.exists(path):
        sys.exit(f"subset_font: {os.path.relpath(path, REPO)} is missing")
    _, entries = catalogues.read_po(path)
    return [msgstr for msgstr, fuzzy, notes, obsolete in entries.values() if not obsolete]


def FontCharacters(assets, name):
    """Every character the font `name` draws, with the first file that asks for it."""
    chars = {}
    for path in SceneFiles(assets):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        try:
            doc = json.loads(scenelib.strip_comments(text))
        except ValueError as e:
            sys.exit(f"subset_font: {path}: not valid JSON: {e}")
        sorted_strings = {}
        SortStrings(doc, sorted_strings)
        for font in sorted_strings:
            if font not in [f[0] for f in FONTS]:
                sys.exit(f"subset_font: {path} draws a text with {font}, which is none of the cuts")
        for s in sorted_strings.get(name, []):
            for ch in s:
                chars.setdefault(ch, path)
    for font, face, languages, scenes in FONTS:
        if font == name:
            for code in languages:
                for s in CatalogueTexts(assets, code):
                    for ch in s:
                        chars.setdefault(ch, os.path.join(assets, "Text", code + ".po"))
    return chars


def WantedCharacters(assets, name):
    chars = FontCharacters(assets, name)
    wanted = {ch for ch in chars if ord(ch) >= 0x20 and ch != "\x7f"}  # line breaks are layout, not glyphs
    draws_languages = any(font == name and (languages or scenes) for font, _, languages, scenes in FONTS)
    if draws_languages:
        wanted |= ASCII | PUNCTUATION
    return wanted, chars


def LoadSource(source, face):
    return TTFont(source, fontNumber=face, recalcTimestamp=False, lazy=False)


def BuildSubset(assets, name, source, face):
    """The cut font as bytes."""
    wanted, usedBy = WantedCharacters(assets, name)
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
    # The engine draws through FreeType without a shaper: no layout table is ever read, and
    # keeping their features would keep every alternate glyph they reach. Text is drawn large
    # enough on every screen that the outlines need no hints. Both halve the cut, which the
    # browser downloads.
    options.layout_features = []
    options.drop_tables += ["GSUB", "GPOS", "GDEF"]
    options.hinting = False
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


def Cuts(args):
    """The cuts to make: (output file, the font's name, source collection, face)."""
    fonts = os.path.join(args.assets, "Fonts")
    if args.source or args.output:
        if not (args.source and args.output):
            sys.exit("subset_font: --source and --output go together")
        return [(args.output, args.font, args.source, args.face)]
    return [(os.path.join(fonts, file), FontName(file).replace("-Bold", ""), source, face) for file, source, face in CUTS]


def Main():
    parser = argparse.ArgumentParser(description="Cut the game fonts down to the characters the game shows in them.")
    parser.add_argument("--assets", default=os.path.join(REPO, "Assets"), help="the Assets folder to read")
    parser.add_argument("--source", default=None, help="cut only this font collection (with --output)")
    parser.add_argument("--face", type=int, default=SC_FACE, help="the face number in --source")
    parser.add_argument("--font", default="Game", help="whose characters --source is cut to (Game, Game-ja ...)")
    parser.add_argument("--output", default=None, help="where to write the cut of --source")
    parser.add_argument("--check", action="store_true", help="compare with the existing output instead of writing")
    parser.add_argument("--sizes", action="store_true", help="print the sizes of the sources and of the output")
    args = parser.parse_args()

    status = 0
    for output, name, source, face in Cuts(args):
        shown = os.path.relpath(output, REPO)
        if args.sizes:
            have = os.path.getsize(output) if os.path.exists(output) else 0
            print(f"font before: {os.path.getsize(source)} bytes ({os.path.basename(source)}), "
                  f"{SourceFaceSize(source, face)} bytes for face {face} alone")
            print(f"font after:  {have} bytes ({shown})")
            continue

        data = BuildSubset(args.assets, name, source, face)
        if args.check:
            try:
                with open(output, "rb") as f:
                    current = f.read()
            except OSError:
                current = None
            if current != data:
                print(f"subset_font: {shown} is not the cut the texts need; "
                      f"run /usr/bin/python3 tools/fonts/subset_font.py (tools/scenes/make_all.sh runs it) and commit the result", file=sys.stderr)
                status = 1
            else:
                print(f"subset_font: {shown} is up to date ({len(data)} bytes)")
            continue

        os.makedirs(os.path.dirname(output), exist_ok=True)
        with open(output, "wb") as f:
            f.write(data)
        print(f"subset_font: wrote {shown} ({len(data)} bytes)")
    return status


if __name__ == "__main__":
    sys.exit(Main())

#!/usr/bin/env python3
"""Keeps the translators' catalogues, Assets/Text/<code>.po, in step with the game's English texts.

The English texts are those the game shows in Chinese and English side by side: every "cn"/"en"
pair of a localised text and every "hintCn"/"hintEn" pair of a level in the scenes and templates
(overrides too), every LanguageManager GetText("中文", "English") in game/ and app/, and the page's
notices (the NOTICES table in app/web/pre.js; the page's other words come from GetText in
app/web/WebMain.cpp). A pair whose two words are the same (a number, a
language's own name) is the same in every language and has no entry. Texts that differ only in
one number ("Level 1" ... "Level 20") share one entry, "Level %d".

    tools/text/catalogues.py            add the English that a catalogue lacks (an empty msgstr,
                                        for its translator), keep every translation, and move
                                        entries whose English is gone to the end as obsolete (#~)
    tools/text/catalogues.py --drop-obsolete   the same, and leave out the obsolete entries
    tools/text/catalogues.py --check    exit 1, naming them, when a catalogue lacks a translation
                                        or holds a stale one
    tools/text/catalogues.py --list     print the English texts and where each is shown

Each entry carries the Chinese beside the English (#. zh:) and where it is shown (#:), so that a
translator working alone sees both meanings and the place. The C++ test
tests/package/CatalogueTest.cpp holds the game to the same rules.
"""
import argparse
import json
import os
import re
import sys

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "scenes"))
import scenelib  # noqa: E402  (the one reader of scene files with comments)
TEXT = os.path.join(REPO, "Assets", "Text")
# The eight languages with a catalogue (Chinese and English are written in the scenes).
LANGUAGES = [
    ("ja", "Japanese"), ("ko", "Korean"), ("zh-Hant", "Traditional Chinese"), ("es", "Spanish"),
    ("fr", "French"), ("de", "German"), ("pt-BR", "Brazilian Portuguese"), ("ru", "Russian"),
]
NUMBER = re.compile(r"[0-9]+")


def scene_files():
    with open(os.path.join(REPO, "Assets", "build.json"), encoding="utf-8") as f:
        files = [os.path.join(REPO, p) for p in json.load(f)["scenes"]]
    for folder, ext in (("Scenes", ".scene"), ("Templates", ".template")):
        for dirpath, dirnames, filenames in sorted(os.walk(os.path.join(REPO, "Assets", folder))):
            dirnames.sort()
            for name in sorted(filenames):
                path = os.path.join(dirpath, name)
                if name.endswith(ext) and path not in files:
                    files.append(path)
    return files


def pairs_in(node, where, out):
    """(chinese, english, where) of every localised pair below `node`; `where` is its object path."""
    if isinstance(node, dict):
        for cn, en, what in (("cn", "en", ""), ("hintCn", "hintEn", " (the level's hint)")):
            if isinstance(node.get(cn), str) and isinstance(node.get(en), str):
                out.append((node[cn], node[en], where + what))
        name = node.get("name")
        here = where + "/" + name if isinstance(name, str) and where else name if isinstance(name, str) else where
        for key, value in node.items():
            if key == "overrides" and isinstance(value, dict):
                for path, override in value.items():
                    pairs_in(override, here + ("/" + path if path else ""), out)
            else:
                pairs_in(value, here, out)
    elif isinstance(node, list):
        for value in node:
            pairs_in(value, where, out)


GET_TEXT = re.compile(r'GetText\(\s*"((?:[^"\\]|\\.)*)"\s*,\s*"((?:[^"\\]|\\.)*)"\s*\)')
NOTICE = re.compile(r'\{\s*zh:\s*\'((?:[^\'\\]|\\.)*)\'\s*,\s*en:\s*\'((?:[^\'\\]|\\.)*)\'\s*\}')


def unescape(s):
    return s.encode("utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


def code_pairs(out):
    for folder in ("game", "app"):
        for dirpath, dirnames, filenames in sorted(os.walk(os.path.join(REPO, folder))):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(".cpp") or name.endswith(".h"):
                    path = os.path.join(dirpath, name)
                    with open(path, encoding="utf-8") as f:
                        for m in GET_TEXT.finditer(f.read()):
                            out.append((unescape(m.group(1)), unescape(m.group(2)), os.path.relpath(path, REPO)))
    page = os.path.join(REPO, "app", "web", "pre.js")
    if os.path.exists(page):
        with open(page, encoding="utf-8") as f:
            for m in NOTICE.finditer(f.read()):
                out.append((unescape(m.group(1)), unescape(m.group(2)), "app/web/pre.js (a page notice)"))


def english_texts():
    """{english: {"zh": chinese, "where": [places]}} in the order the game first shows them."""
    found = []
    for path in scene_files():
        with open(path, encoding="utf-8") as f:
            doc = json.loads(scenelib.strip_comments(f.read()))
        here = []
        pairs_in(doc, "", here)
        rel = os.path.relpath(path, REPO)
        found += [(cn, en, rel + " " + where) for cn, en, where in here]
    code_pairs(found)
    texts = {}
    for cn, en, where in found:
        if not en or cn == en:
            continue
        entry = texts.setdefault(en, {"zh": cn, "where": []})
        entry["where"].append(where)
    return texts


def keys_of(texts):
    """The catalogue's keys: a text's own words, or "... %d ..." for texts that differ in one number."""
    groups = {}
    for en in texts:
        runs = NUMBER.findall(en)
        if len(runs) == 1:
            groups.setdefault(NUMBER.sub("%d", en), []).append(en)
    keys = {}
    for en, entry in texts.items():
        runs = NUMBER.findall(en)
        pattern = NUMBER.sub("%d", en) if len(runs) == 1 else None
        if pattern and len(groups[pattern]) > 1:
            key = keys.setdefault(pattern, {"zh": NUMBER.sub("%d", entry["zh"]), "where": []})
            key["where"] += entry["where"]
        else:
            keys[en] = entry
    return keys


# The gettext catalogue format, as far as the game reads it (engine/assets/TextCatalogue).
def po_quote(s):
    s = s.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    if "\n" not in s:
        return '"' + s + '"'
    parts = s.split("\n")
    lines = [p + "\\n" for p in parts[:-1]] + ([parts[-1]] if parts[-1] else [])
    return '""\n' + "\n".join('"' + p + '"' for p in lines)


def po_unquote(s):
    out, i = [], 0
    while i < len(s):
        if s[i] == "\\":
            out.append({"n": "\n", "t": "\t", '"': '"', "\\": "\\"}[s[i + 1]])
            i += 2
        else:
            out.append(s[i])
            i += 1
    return "".join(out)


def read_po(path):
    """(header lines, {msgid: (msgstr, fuzzy, translator comment lines, obsolete)}) of a catalogue."""
    entries, header = {}, []
    if not os.path.exists(path):
        return header, entries
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    block = []
    for line in lines + [""]:
        if line.strip():
            block.append(line)
            continue
        if not block:
            continue
        msgid, msgstr, fuzzy, notes, field = "", "", False, [], None
        obsolete = all(l.startswith("#~") for l in block if not l.startswith("# "))
        for l in block:
            if l.startswith("#~ "):
                l = l[3:]
            if l.startswith("#,"):
                fuzzy = fuzzy or "fuzzy" in l
            elif l.startswith("# ") or l == "#":
                notes.append(l)
            elif l.startswith("msgid "):
                field, msgid = "id", po_unquote(l[7:-1])
            elif l.startswith("msgstr "):
                field, msgstr = "str", po_unquote(l[8:-1])
            elif l.startswith('"') and field == "id":
                msgid += po_unquote(l[1:-1])
            elif l.startswith('"') and field == "str":
                msgstr += po_unquote(l[1:-1])
        if any(l.startswith("msgid ") for l in block):
            if msgid == "":
                header = block
            else:
                entries[msgid] = (msgstr, fuzzy, notes, obsolete)
        block = []
    return header, entries


def write_po(code, name, keys, old_header, old, keep_obsolete=True):
    header = old_header or [
        "# %s texts of Riddlebox, one entry per English text of the game (tools/text/catalogues.py)." % name,
        "# Each entry has the Chinese beside the English (#. zh:) and where it is shown (#:).",
        "# Keep it short, warm and playful; a hint must give the same clue as the English.",
        'msgid ""',
        'msgstr ""',
        '"Language: %s\\n"' % code,
        '"MIME-Version: 1.0\\n"',
        '"Content-Type: text/plain; charset=UTF-8\\n"',
        '"Content-Transfer-Encoding: 8bit\\n"',
    ]
    out = ["\n".join(header)]
    for en, entry in keys.items():
        msgstr, fuzzy, notes, _ = old.get(en, ("", False, [], False))
        lines = list(notes)
        lines += ["#. zh: " + z for z in entry["zh"].split("\n")]
        # A text shown in many places (the level bar's title) names a few of them.
        places = entry["where"]
        lines += ["#: " + w for w in places[:3]]
        if len(places) > 3:
            lines.append("#: ... and %d more places" % (len(places) - 3))
        if fuzzy:
            lines.append("#, fuzzy")
        lines.append("msgid " + po_quote(en))
        lines.append("msgstr " + po_quote(msgstr))
        out.append("\n".join(lines))
    # Gone from the game, kept for a text that may come back; gettext's tools read them so too.
    for en, (msgstr, fuzzy, notes, _) in old.items():
        if en in keys or not msgstr or not keep_obsolete:
            continue
        lines = list(notes)
        for field, value in (("msgid", en), ("msgstr", msgstr)):
            quoted = po_quote(value).split("\n")
            lines += ["#~ %s %s" % (field, quoted[0])] + ["#~ " + l for l in quoted[1:]]
        out.append("\n".join(lines))
    return "\n\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="report what is missing or stale, change nothing")
    parser.add_argument("--list", action="store_true", help="print the English texts and where they are shown")
    parser.add_argument("--drop-obsolete", action="store_true", help="leave out the entries the game no longer shows")
    args = parser.parse_args()
    keys = keys_of(english_texts())
    if args.list:
        for en, entry in keys.items():
            print(json.dumps(en, ensure_ascii=False), "|", json.dumps(entry["zh"], ensure_ascii=False), "|",
                  "; ".join(entry["where"]))
        return 0
    status = 0
    for code, name in LANGUAGES:
        path = os.path.join(TEXT, code + ".po")
        header, old = read_po(path)
        if args.check:
            missing = [en for en in keys if en not in old or not old[en][0] or old[en][1] or old[en][3]]
            stale = [en for en in old if en not in keys and old[en][0] and not old[en][3]]
            for en in missing:
                print(f"catalogues: {code}.po has no translation of {json.dumps(en, ensure_ascii=False)}")
            for en in stale:
                print(f"catalogues: {code}.po translates {json.dumps(en, ensure_ascii=False)}, which the game no longer shows")
            status |= 1 if missing or stale else 0
            continue
        os.makedirs(TEXT, exist_ok=True)
        text = write_po(code, name, keys, header, old, keep_obsolete=not args.drop_obsolete)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        todo = sum(1 for en in keys if en not in old or not old[en][0] or old[en][1])
        print(f"catalogues: wrote Assets/Text/{code}.po ({len(keys)} texts, {todo} to translate)")
    return status


if __name__ == "__main__":
    sys.exit(main())

import json
def dumps(v, indent=0):
    sp = "  " * indent
    if isinstance(v, dict):
        flat = json.dumps(v, ensure_ascii=False)
        if len(flat) + len(sp) <= 140 and not any(isinstance(x, (dict, list)) and x and isinstance(x, list) and isinstance(x[0], dict) for x in v.values()):
            return flat
        items = [sp + "  " + json.dumps(k, ensure_ascii=False) + ": " + dumps(x, indent + 1) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + sp + "}"
    if isinstance(v, list):
        flat = json.dumps(v, ensure_ascii=False)
        if len(flat) + len(sp) <= 140 and not any(isinstance(x, dict) for x in v):
            return flat
        items = [sp + "  " + dumps(x, indent + 1) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + sp + "]"
    return json.dumps(v, ensure_ascii=False)

# Shared pieces of every scene: rectangles, images, localised texts, buttons.
INK = "#3b2c4a"
# The quieter ink of subtitles and hints: still 4.5:1 on the palest backgrounds.
SOFT_INK = "#5a4a6c"
BACKDROP = "#1e1630b3"


def rect(amin, amax, pivot, size, pos, safe=False):
    r = {"anchorLow": amin, "anchorHigh": amax, "pivot": pivot, "extraSize": size, "offset": pos}
    if safe:
        r["insideSafeArea"] = True
    return r


def center(w, h, x=0, y=0, safe=False):
    return rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [w, h], [x, y], safe)


def stretch(inset=0, safe=False):
    return rect([0, 0], [1, 1], [0.5, 0.5], [-2 * inset, -2 * inset], [0, 0], safe)


def img(sprite, color=None, hit=True, aspect=False, gray=False, cover=False):
    c = {"type": "UIImage", "sprite": sprite}
    if color:
        c["color"] = color
    if not hit:
        c["hitTest"] = False
    if aspect:
        c["keepAspect"] = True
    if gray:
        c["grayscale"] = True
    if cover:
        c["coverView"] = True
    return c


def text(cn, en, size=30, color=INK, bold=False, align=None, name="Text", r=None):
    """A plain text that follows the language: a UIText with a UILanguageText."""
    comps = [{"type": "UIText", "text": cn, "fontSize": size, "color": color, "bold": bold}]
    if align:
        comps[0]["alignment"] = align
    comps.append({"type": "UILanguageText", "cn": cn, "en": en})
    return {"name": name, "rect": r or stretch(), "components": comps}


def icon(path, size=64, name="Icon"):
    return {"name": name, "rect": center(size, size), "components": [img(path, hit=False, aspect=True)]}


def round_button(name, iconpath, r):
    return {"name": name, "rect": r, "components": [img("Assets/Art/ui/button_round.svg"), {"type": "UIButton"}],
            "children": [icon(iconpath)]}


def pill(name, primary, iconpath, cn, en, r):
    art = "Assets/Art/ui/button_pill_primary.svg" if primary else "Assets/Art/ui/button_pill_secondary.svg"
    # Dark labels on both: white on the orange face would stand out only 2.5:1.
    col = INK
    kids = []
    if iconpath:
        kids.append({"name": "Icon", "rect": rect([0, 0.5], [0, 0.5], [0.5, 0.5], [56, 56], [52, 0]),
                     "components": [img(iconpath, hit=False, aspect=True)]})
    inner = rect([0, 0], [1, 1], [0.5, 0.5], [-90 if iconpath else -20, 0], [30 if iconpath else 0, 0])
    kids.append(text(cn, en, 32, col, True, r=inner))
    return {"name": name, "rect": r, "components": [img(art), {"type": "UIButton"}], "children": kids}


def bind_button_graphics(o, path=""):
    """Every UIButton shows its presses on the image of its own object."""
    p = path + "/" + o["name"] if path else o["name"]
    comps = o.get("components", [])
    if any(c.get("type") == "UIButton" for c in comps) and any(c.get("type") == "UIImage" for c in comps):
        for c in comps:
            if c.get("type") == "UIButton":
                c.setdefault("tintTarget", p)
    for ch in o.get("children", []):
        if "template" not in ch:
            bind_button_graphics(ch, p)
    return o


# Every screen is laid out for this size, the whole of which shows on any screen shape.
DESIGN = [540, 960]


def canvas(**fields):
    """A root canvas that fits the design size inside the screen's safe area."""
    c = {"type": "UICanvas", "scale": "Fit"}
    c.update(fields)
    return c


def background(sprite, name="Background"):
    """A full-screen picture made at the design size: grown to reach every edge of the screen."""
    return {"name": name, "rect": center(*DESIGN), "components": [img(sprite, hit=False, cover=True)]}


def safe(o):
    """Lays an element out inside the screen's safe area (clear of notches and system bars)."""
    o["rect"] = dict(o["rect"], insideSafeArea=True)
    return o


def event_system():
    return {"name": "UIDispatcher", "components": [{"type": "UIEventDispatcher"}, {"type": "PersistentEventSystem"}]}


def write(path, header, doc):
    with open(path, "w", encoding="utf-8") as f:
        f.write("// " + header + "\n" + dumps(doc) + "\n")


def strip_comments(text):
    """JSON with // and /* */ comments (as the engine's reader accepts) -> plain JSON."""
    out = []
    i, n = 0, len(text)
    in_string = False
    while i < n:
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\" and i + 1 < n:
                out.append(text[i + 1])
                i += 2
                continue
            if c == '"':
                in_string = False
            i += 1
        elif c == '"':
            in_string = True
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

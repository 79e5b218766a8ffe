#!/usr/bin/env python3
"""Finishes the page beside the linked game: index.html and sw.js carry the build's id (a hash of
the game's files), the manifest and the icons (the title logo on the page's colour) go beside them.
The page's first picture is the given SVGs, topmost first, drawn as PNGs and laid over each other
as CSS backgrounds.
Usage: make-page.py TEMPLATE_FOLDER PAGE_FOLDER LOGO_SVG [FIRST_PICTURE_SVG ...]"""
import base64
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

GAME_FILES = ["riddlebox.js", "riddlebox.wasm", "riddlebox.data"]
ICONS = [("icon-192.png", 192, 1.0), ("icon-512.png", 512, 1.0), ("icon-maskable-512.png", 512, 0.7)]
BACKGROUND = "#FFF3D6"


def icon(logo, out, size, fill):
    # The logo's own drawing nested in a square of the page's colour; the maskable icon keeps it
    # inside the circle a launcher may cut out.
    inner = round(size * fill)
    pad = (size - inner) // 2
    with open(logo, encoding="utf-8") as f:
        art = re.sub(r"<\?xml[^>]*\?>", "", f.read())
    art = re.sub(r"<svg\b([^>]*?)\swidth=\"[^\"]*\"\s+height=\"[^\"]*\"",
                 rf'<svg\1 x="{pad}" y="{pad}" width="{inner}" height="{inner}"', art, count=1)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}">'
           f'<rect width="100%" height="100%" fill="{BACKGROUND}"/>{art}</svg>')
    wrapper = out + ".svg"
    with open(wrapper, "w", encoding="utf-8") as f:
        f.write(svg)
    try:
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", out, wrapper], check=True)
    finally:
        os.remove(wrapper)


def later_files(page):
    """The files the page fetches when a language is first wanted (Assets/ beside the game)."""
    found = []
    for dirpath, dirnames, filenames in os.walk(os.path.join(page, "Assets")):
        dirnames.sort()
        found += [os.path.relpath(os.path.join(dirpath, f), page) for f in sorted(filenames)]
    return found


def css_picture(svg_path):
    # An SVG as a CSS url() of a PNG drawn at the density the game draws it at (its root's
    # data-raster-scale): a browser decodes a PNG off its main thread, an SVG on it, where the
    # game is starting.
    with open(svg_path, encoding="utf-8") as f:
        root = re.search(r"<svg\b[^>]*>", f.read()).group(0)
    size = lambda name: float(re.search(name + r'="([0-9.]+)', root).group(1))
    scale = float((re.search(r'data-raster-scale="([0-9.]+)"', root) or re.search("()", "")).group(1) or 1)
    png = subprocess.run(["rsvg-convert", "-w", str(max(1, round(size("width") * scale))),
                          "-h", str(max(1, round(size("height") * scale))), svg_path],
                         check=True, capture_output=True).stdout
    return 'url("data:image/png;base64,%s")' % base64.b64encode(png).decode()


def main(templates, page, logo, *first_picture):
    digest = hashlib.sha256()
    later = later_files(page)
    for name in GAME_FILES + later:
        with open(os.path.join(page, name), "rb") as f:
            digest.update(name.encode())
            digest.update(f.read())
    for name in ["index.html", "sw.js", "manifest.webmanifest"]:
        with open(os.path.join(templates, name), "rb") as f:
            digest.update(f.read())
    build = digest.hexdigest()[:16]

    for size_name, size, fill in ICONS:
        icon(os.path.abspath(logo), os.path.join(page, size_name), size, fill)
    shutil.copyfile(os.path.join(templates, "manifest.webmanifest"), os.path.join(page, "manifest.webmanifest"))

    versioned = [f"{name}?v={build}" for name in GAME_FILES]
    # The large icons are the launcher's business, fetched when the game is installed.
    plain = ["./", "index.html", "manifest.webmanifest", "icon-192.png"]
    with open(os.path.join(templates, "index.html"), encoding="utf-8") as f:
        html = f.read().replace("@BUILD@", build)
    # The title's backdrop, topmost layer first, as the page's first picture.
    html = html.replace("@FIRST_PICTURE@", ", ".join(css_picture(p) for p in first_picture) or "none")
    with open(os.path.join(templates, "sw.js"), encoding="utf-8") as f:
        sw = (f.read().replace("@BUILD@", build).replace("@VERSIONED@", json.dumps(versioned))
              .replace("@PLAIN@", json.dumps(plain)).replace("@LATER@", json.dumps(later)))
    with open(os.path.join(page, "sw.js"), "w", encoding="utf-8") as f:
        f.write(sw)
    # Written last: the build system takes index.html as the sign that the page is complete.
    with open(os.path.join(page, "index.html"), "w", encoding="utf-8") as f:
        f.write(html)
    with open(os.path.join(page, "build-id.txt"), "w", encoding="utf-8") as f:
        f.write(build + "\n")


if __name__ == "__main__":
    main(*sys.argv[1:])

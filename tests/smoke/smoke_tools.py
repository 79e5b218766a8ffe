#!/usr/bin/env python3
"""Helpers of the desktop smoke test, standard library only.

  smoke_tools.py centre DUMP PATH [TEXT]   centre of an object of a --dump-tree file, "x y" in view
                                           pixels from the top left; with TEXT, the first object at
                                           PATH whose child "Text" shows TEXT (a level button)
  smoke_tools.py click-at W H X Y          window point of view point X Y (the view is letterboxed)
  smoke_tools.py count TRACE EVENT [MEMBER=VALUE...]
                                           lines of the trace of that event with those members, so
                                           far (the game may be writing it: an unfinished last line
                                           is not counted)
  smoke_tools.py check-trace TRACE SCENE.. the trace is well formed, has no error lines and
                                           activated exactly these scenes in this order
  smoke_tools.py picture XWD PNG REF [OTHER...]
                                           writes the window dump as PNG, prints its distinct colours,
                                           which reference PNG it looks most like and the distances
  smoke_tools.py check-prefs FILE          the preference file parses as the game writes it
  smoke_tools.py same-picture XWD REF_XWD TOLERANCE
                                           the two window dumps have one size and no channel differs by
                                           more than TOLERANCE; prints the size and the largest difference
"""
import json
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "png"))
sys.dont_write_bytecode = True  # keeps the source tree clean
import rgbpng  # noqa: E402
from rgbpng import write_png  # noqa: E402

VIEW_W, VIEW_H = 540, 960


def find(dump, path):
    """Every object at a slash path, scene by scene, then among the persistent objects."""
    first, _, rest = path.partition("/")
    roots = [o for s in dump["scenes"] for o in s["objects"]] + dump.get("persistent", [])
    found = [o for o in roots if o["name"] == first]
    for part in rest.split("/") if rest else []:
        found = [c for o in found for c in o["children"] if c["name"] == part]
    return found


def centre(dump_file, path, text=None):
    dump = json.load(open(dump_file, encoding="utf-8"))
    if text is None:
        candidates = find(dump, path)
    else:
        candidates = [o for o in find(dump, path)
                      if any(c["name"] == "Text" and c.get("text") == text for c in o["children"])]
    candidates = [o for o in candidates if "rect" in o]
    if not candidates:
        sys.exit(f"smoke_tools: no {path}{' showing ' + repr(text) if text else ''} in {dump_file}")
    x, y, w, h = candidates[0]["rect"]
    # Dump rectangles have their origin bottom left; windows count from the top.
    print(f"{x + w / 2:.1f} {VIEW_H - (y + h / 2):.1f}")


def click_at(win_w, win_h, x, y):
    scale = min(win_w / VIEW_W, win_h / VIEW_H)
    off_x, off_y = (win_w - VIEW_W * scale) / 2, (win_h - VIEW_H * scale) / 2
    print(f"{round(off_x + x * scale)} {round(off_y + y * scale)}")


def trace_lines(trace_file, growing=False):
    """(line number, object) of every line; with growing, a last line without its newline is one
    the game is still writing and is left out."""
    lines = []
    for number, text in enumerate(open(trace_file, encoding="utf-8"), 1):
        if growing and not text.endswith("\n"):
            break
        if not text.strip():
            continue
        try:
            line = json.loads(text)
        except ValueError as error:
            sys.exit(f"smoke_tools: {trace_file}:{number}: not JSON ({error})")
        if not isinstance(line, dict) or not isinstance(line.get("frame"), int) or not isinstance(line.get("event"), str):
            sys.exit(f"smoke_tools: {trace_file}:{number}: no whole \"frame\" and text \"event\": {text.strip()}")
        lines.append((number, line))
    return lines


def count(trace_file, event, members):
    wanted = dict(m.split("=", 1) for m in members)
    print(sum(1 for _, line in trace_lines(trace_file, growing=True)
              if line["event"] == event and all(str(line.get(k)) == v for k, v in wanted.items())))


def check_trace(trace_file, expected):
    lines = trace_lines(trace_file)
    problems = []
    last = 0
    for number, line in lines:
        if line["frame"] < last:
            problems.append(f"line {number}: frame {line['frame']} after frame {last}")
        last = max(last, line["frame"])
        if line["event"] == "log" and line.get("level") == "error":
            problems.append(f"line {number}: error logged: {line.get('text')}")
    activated = [line["scene"] for _, line in lines if line["event"] == "scene_activated"]
    if activated != expected:
        problems.append(f"activated scenes {activated}, expected {expected}")
    loaded = [line["scene"] for _, line in lines if line["event"] == "scene_loaded"]
    if loaded != expected:
        problems.append(f"loaded scenes {loaded}, expected {expected}")
    if problems:
        sys.exit("smoke_tools: trace " + trace_file + ":\n  " + "\n  ".join(problems))
    print(f"{len(lines)} lines, frames 1..{last}, scenes {' -> '.join(activated)}")


# ---- pictures: (width, height, rgb) with rgb the rows' bytes, 3 a pixel, top row first ----

def read_xwd(path):
    """A ZPixmap window dump of 24 or 32 bits a pixel."""
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, _, pixmap_format, depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks, ncolors = fields[14:17], fields[19]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32):
        sys.exit(f"smoke_tools: {path}: unsupported window dump (format {pixmap_format}, {bits_per_pixel} bits)")
    pixels = data[header_size + 12 * ncolors:]
    step = bits_per_pixel // 8
    if len(pixels) < height * bytes_per_line:
        sys.exit(f"smoke_tools: {path}: {len(pixels)} bytes of pixels, {height * bytes_per_line} expected")
    plane = b"".join(pixels[y * bytes_per_line:y * bytes_per_line + width * step] for y in range(height))
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    rgb = bytearray(width * height * 3)
    if all(m == 0xFF << s and s % 8 == 0 for m, s in zip(masks, shifts)):
        # Whole bytes (Xvfb's usual 24-bit visual): each channel is every step-th byte.
        for channel, s in enumerate(shifts):
            at = s // 8 if byte_order == 0 else step - 1 - s // 8
            rgb[channel::3] = plane[at::step]
    else:
        endian = "little" if byte_order == 0 else "big"
        for i in range(width * height):
            v = int.from_bytes(plane[i * step:(i + 1) * step], endian)
            rgb[i * 3:i * 3 + 3] = bytes(((v & m) >> s) * 255 // ((m >> s) or 1) for m, s in zip(masks, shifts))
    return width, height, bytes(rgb)


def read_png(path):
    try:
        return rgbpng.read_png(path)
    except ValueError as e:
        sys.exit(f"smoke_tools: {e}")


def view_samples(width, height, rgb, columns=54, lines=96):
    """A coarse grid over the letterboxed game view, so pictures of different sizes compare."""
    scale = min(width / VIEW_W, height / VIEW_H)
    off_x, off_y = (width - VIEW_W * scale) / 2, (height - VIEW_H * scale) / 2
    out = []
    for j in range(lines):
        for i in range(columns):
            x = min(int(off_x + (i + 0.5) * VIEW_W / columns * scale), width - 1)
            y = min(int(off_y + (j + 0.5) * VIEW_H / lines * scale), height - 1)
            out.append(rgb[(y * width + x) * 3:(y * width + x) * 3 + 3])
    return out


def reference_samples(png_file):
    """The samples of a reference picture, kept beside it: a wait compares against it many times."""
    cache = png_file + ".samples"
    try:
        return [bytes.fromhex(h) for h in open(cache).read().split()]
    except OSError:
        samples = view_samples(*read_png(png_file))
        with open(cache + ".new", "w") as f:
            f.write(" ".join(px.hex() for px in samples))
        os.replace(cache + ".new", cache)
        return samples


def picture(xwd_file, png_file, references):
    width, height, rgb = read_xwd(xwd_file)
    write_png(png_file, width, height, rgb)
    colours = len({rgb[i:i + 3] for i in range(0, len(rgb), 3)})
    mine = view_samples(width, height, rgb)
    distances = []
    for ref in references:
        other = reference_samples(ref)
        distances.append(sum(abs(a - b) for p, q in zip(mine, other) for a, b in zip(p, q)) / (3 * len(mine)))
    nearest = references[distances.index(min(distances))] if references else ""
    print(f"{colours} {nearest} " + " ".join(f"{d:.1f}" for d in distances))


def same_picture(xwd_file, reference_file, tolerance):
    width, height, rgb = read_xwd(xwd_file)
    ref_width, ref_height, ref = read_xwd(reference_file)
    if (width, height) != (ref_width, ref_height):
        sys.exit(f"smoke_tools: {xwd_file} is {width}x{height}, {reference_file} {ref_width}x{ref_height}")
    largest = 0 if rgb == ref else max(abs(a - b) for a, b in zip(rgb, ref))
    beyond = 0 if largest <= tolerance else sum(1 for a, b in zip(rgb, ref) if abs(a - b) > tolerance)
    print(f"{width}x{height}, largest difference {largest}, {beyond} of {len(rgb)} channels beyond {tolerance}")
    if beyond:
        sys.exit(1)


def check_prefs(path):
    doc = json.load(open(path, encoding="utf-8"))
    if doc.get("version") != 1 or not isinstance(doc.get("values"), dict):
        sys.exit(f"smoke_tools: {path} is not a preference file of version 1")
    print(f"{len(doc['values'])} values")


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    command, args = argv[1], argv[2:]
    if command == "centre" and len(args) in (2, 3):
        centre(*args)
    elif command == "click-at" and len(args) == 4:
        click_at(*map(float, args))
    elif command == "count" and len(args) >= 2 and all("=" in m for m in args[2:]):
        count(args[0], args[1], args[2:])
    elif command == "check-trace" and len(args) >= 2:
        check_trace(args[0], args[1:])
    elif command == "picture" and len(args) >= 2:
        picture(args[0], args[1], args[2:])
    elif command == "same-picture" and len(args) == 3:
        same_picture(args[0], args[1], int(args[2]))
    elif command == "check-prefs" and len(args) == 1:
        check_prefs(args[0])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)

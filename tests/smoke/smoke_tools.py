#!/usr/bin/env python3
"""Helpers of the desktop smoke test, standard library only.

  smoke_tools.py centre DUMP PATH [TEXT]   centre of an object of a --dump-tree file, "x y" in view
                                           pixels from the top left; with TEXT, the first object at
                                           PATH whose child "Text" shows TEXT (a level button)
  smoke_tools.py click-at W H X Y          window point of view point X Y (the view is letterboxed)
  smoke_tools.py scenes TRACE              names of the activated scenes, one a line
  smoke_tools.py check-trace TRACE SCENE.. the trace is well formed, has no error lines and
                                           activated exactly these scenes in this order
  smoke_tools.py picture XWD PNG REF [OTHER...]
                                           writes the window dump as PNG, prints its distinct colours
                                           and which reference PNG it looks most like
  smoke_tools.py check-prefs FILE          the preference file parses as the game writes it
"""
import json
import struct
import sys
import zlib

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


def trace_lines(trace_file):
    lines = []
    for number, text in enumerate(open(trace_file, encoding="utf-8"), 1):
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


def scenes(trace_file):
    for _, line in trace_lines(trace_file):
        if line["event"] == "scene_activated":
            print(line["scene"])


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


# ---- pictures ----

def read_xwd(path):
    """A ZPixmap window dump of 24 or 32 bits a pixel: (width, height, rows of (r, g, b))."""
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, _, pixmap_format, depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask, ncolors = fields[14], fields[15], fields[16], fields[19]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32):
        sys.exit(f"smoke_tools: {path}: unsupported window dump (format {pixmap_format}, {bits_per_pixel} bits)")
    pixels = data[header_size + 12 * ncolors:]
    step = bits_per_pixel // 8
    order = "<" if byte_order == 0 else ">"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    shifts = [(m, shift(m)) for m in (red_mask, green_mask, blue_mask)]
    rows = []
    for y in range(height):
        row = pixels[y * bytes_per_line:y * bytes_per_line + width * step]
        if step == 4:
            values = struct.unpack(f"{order}{width}I", row)
        else:
            values = [int.from_bytes(row[i:i + 3], "little" if order == "<" else "big") for i in range(0, len(row), 3)]
        rows.append([tuple((v & m) >> s for m, s in shifts) for v in values])
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def read_png(path):
    """An 8-bit RGB or RGBA PNG, not interlaced: (width, height, rows of (r, g, b))."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"smoke_tools: {path} is not a PNG")
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, bits, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    if bits != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"smoke_tools: {path}: only 8-bit RGB(A) PNGs without interlacing")
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = previous[i]
            up_left = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else up_left)) & 0xFF
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def view_samples(width, height, rows, columns=54, lines=96):
    """A coarse grid over the letterboxed game view, so pictures of different sizes compare."""
    scale = min(width / VIEW_W, height / VIEW_H)
    off_x, off_y = (width - VIEW_W * scale) / 2, (height - VIEW_H * scale) / 2
    out = []
    for j in range(lines):
        for i in range(columns):
            x = int(off_x + (i + 0.5) * VIEW_W / columns * scale)
            y = int(off_y + (j + 0.5) * VIEW_H / lines * scale)
            out.append(rows[min(y, height - 1)][min(x, width - 1)])
    return out


def picture(xwd_file, png_file, references):
    width, height, rows = read_xwd(xwd_file)
    write_png(png_file, width, height, rows)
    colours = len({px for row in rows for px in row})
    mine = view_samples(width, height, rows)
    distances = []
    for ref in references:
        other = view_samples(*read_png(ref))
        distances.append(sum(abs(a - b) for p, q in zip(mine, other) for a, b in zip(p, q)) / (3 * len(mine)))
    nearest = references[distances.index(min(distances))] if references else ""
    print(f"{colours} {nearest} " + " ".join(f"{d:.1f}" for d in distances))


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
    elif command == "scenes" and len(args) == 1:
        scenes(args[0])
    elif command == "check-trace" and len(args) >= 2:
        check_trace(args[0], args[1:])
    elif command == "picture" and len(args) >= 2:
        picture(args[0], args[1], args[2:])
    elif command == "check-prefs" and len(args) == 1:
        check_prefs(args[0])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)

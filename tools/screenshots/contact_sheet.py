"""Lays screenshots out as one contact sheet (scripts/screenshots makes docs/screenshots/shapes.png).

    contact_sheet.py OUT ROW [ROW ...]

Each ROW is "FRAME:FILE,FILE,..." (FRAME is WxH, or 0 for the picture's own size). Every picture
is shown at half its size; in a frame it sits centred on black, as a letterboxed view does in
its window. Plain Python: PNG in and out with zlib, nothing else to install.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "png"))
sys.dont_write_bytecode = True  # keeps the source tree clean
from rgbpng import read_png, write_png  # noqa: E402

PAPER = (247, 241, 234)
GAP, MARGIN = 12, 16


def read_rows(path):
    """(width, height, rows) of a PNG, each row its RGB bytes."""
    width, height, rgb = read_png(path)
    stride = width * 3
    return width, height, [rgb[y * stride:(y + 1) * stride] for y in range(height)]


def half(width, height, rows):
    out = []
    for y in range(0, height - 1, 2):
        a, b = rows[y], rows[y + 1]
        out.append(bytes((a[i] + a[i + 3] + b[i] + b[i + 3] + 2) // 4
                         for x in range(0, width - 1, 2) for i in range(x * 3, x * 3 + 3)))
    return width // 2, height // 2, out


def framed(picture, frame):
    if not frame:
        return picture
    w, h, rows = picture
    fw, fh = frame
    left, top = (fw - w) // 2, (fh - h) // 2
    black = bytes(3)
    out = []
    for y in range(fh):
        py = y - top
        inner = rows[py] if 0 <= py < h else black * w
        out.append(black * left + inner + black * (fw - w - left))
    return fw, fh, out


def main(args):
    out, specs = args[0], args[1:]
    rows = []
    for spec in specs:
        frame_text, files = spec.split(":", 1)
        frame = tuple(int(v) for v in frame_text.split("x")) if frame_text != "0" else None
        rows.append([framed(half(*read_rows(f)), frame) for f in files.split(",")])
    width = max(sum(w for w, _, _ in row) + GAP * (len(row) - 1) for row in rows) + 2 * MARGIN
    blank = bytes(PAPER)
    canvas = [blank * width for _ in range(MARGIN)]
    for n, row in enumerate(rows):
        height = max(h for _, h, _ in row)
        for y in range(height):
            line = blank * MARGIN
            for k, (w, h, pic) in enumerate(row):
                line += pic[y] if y < h else blank * w
                if k < len(row) - 1:
                    line += blank * GAP
            canvas.append(line + blank * (width - len(line) // 3))
        canvas.extend(blank * width for _ in range(GAP if n < len(rows) - 1 else MARGIN))

    write_png(out, width, len(canvas), b"".join(canvas), level=9)
    print(out)


if __name__ == "__main__":
    main(sys.argv[1:])

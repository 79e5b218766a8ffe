"""Lays screenshots out as one contact sheet (scripts/screenshots makes docs/screenshots/shapes.png).

    contact_sheet.py OUT ROW [ROW ...]

Each ROW is "FRAME:FILE,FILE,..." (FRAME is WxH, or 0 for the picture's own size). Every picture
is shown at half its size; in a frame it sits centred on black, as a letterboxed view does in
its window. Plain Python: PNG in and out with zlib, nothing else to install.
"""
import struct
import sys
import zlib

PAPER = (247, 241, 234)
GAP, MARGIN = 12, 16


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, bits, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    assert bits == 8 and colour in (2, 6) and not interlace, f"{path}: only 8-bit RGB(A) without interlacing"
    bpp = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 2:
            line = bytearray((a + b) & 0xFF for a, b in zip(line, previous))
        elif kind:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                up, up_left = previous[i], previous[i - bpp] if i >= bpp else 0
                if kind == 1:
                    line[i] = (line[i] + left) & 0xFF
                elif kind == 3:
                    line[i] = (line[i] + (left + up) // 2) & 0xFF
                else:
                    p = left + up - up_left
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                    line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else up_left)) & 0xFF
        rows.append(bytes(line[x * bpp + c] for x in range(width) for c in range(3)))
        previous = line
    return width, height, rows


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
        rows.append([framed(half(*read_png(f)), frame) for f in files.split(",")])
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

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + line for line in canvas)
    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(canvas), 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    print(out)


if __name__ == "__main__":
    main(sys.argv[1:])

"""The hopping-rabbit sprite sheet: Assets/Art/win/sheet.png, 400x300, 4x3 cells of 100x100.

Frames run left to right, top to bottom (12 frames, one hop, loops). The PNG
is drawn by a small anti-aliased ellipse rasteriser and written with zlib and
struct, so no imaging library is needed.
"""

import math
import os
import struct
import zlib

from palette import OUTLINE, WHITE, CREAM, PINK, SHADOW_OPACITY

CELL = 100
COLS, ROWS = 4, 3
FRAMES = COLS * ROWS
GROUND = 93
LINE = 2.6


def rgb(hexcolor):
    h = hexcolor.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


class Canvas:
    """Straight-alpha RGBA floats, composited with 'over'."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def ellipse(self, cx, cy, rx, ry, color, angle=0.0, alpha=1.0, clip=None):
        """Filled ellipse; coverage from an estimate of the signed distance to its edge."""
        r, g, b = rgb(color)
        c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        ext = max(rx, ry) + 1.5
        x0, x1 = max(0, int(cx - ext)), min(self.w - 1, int(cx + ext) + 1)
        y0, y1 = max(0, int(cy - ext)), min(self.h - 1, int(cy + ext) + 1)
        if clip:
            x0, y0 = max(x0, clip[0]), max(y0, clip[1])
            x1, y1 = min(x1, clip[2] - 1), min(y1, clip[3] - 1)
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                u = (dx * c + dy * s) / rx
                v = (-dx * s + dy * c) / ry
                q = math.sqrt(u * u + v * v)
                if q == 0:
                    cover = 1.0
                else:
                    gu, gv = u / rx, v / ry
                    grad = math.sqrt(gu * gu + gv * gv) / q
                    cover = min(1.0, max(0.0, 0.5 - (q - 1) / grad))
                if cover > 0:
                    self._over(x, y, r, g, b, cover * alpha)

    def _over(self, x, y, r, g, b, a):
        p = self.px[y * self.w + x]
        out_a = a + p[3] * (1 - a)
        if out_a <= 0:
            return
        for i, c in enumerate((r, g, b)):
            p[i] = (c * a + p[i] * p[3] * (1 - a)) / out_a
        p[3] = out_a

    def png(self):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                p = self.px[y * self.w + x]
                raw.extend(int(round(min(1.0, max(0.0, v)) * 255)) for v in p)
        return _png_bytes(self.w, self.h, bytes(raw))


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def _png_bytes(w, h, raw):
    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) +
            _chunk(b"IDAT", zlib.compress(raw, 9)) + _chunk(b"IEND", b""))


def hop(t):
    """Height above ground, squash (>1 is flatter) and ear swing for time t in [0, 1)."""
    if t < 0.17:                       # crouch before the jump
        k = t / 0.17
        return 0.0, 1.0 + 0.16 * math.sin(math.pi * k), 0.0
    if t < 0.75:                       # in the air
        k = (t - 0.17) / 0.58
        height = 19 * math.sin(math.pi * k)
        stretch = 1.0 - 0.1 * math.cos(math.pi * k)   # long going up, round at the top
        return height, stretch, 18 * math.cos(math.pi * k)
    k = (t - 0.75) / 0.25              # land and settle
    return 0.0, 1.0 + 0.2 * math.sin(math.pi * k), -8 * math.sin(math.pi * k)


def rabbit(cv, ox, oy, t):
    height, squash, ears = hop(t)
    clip = (ox, oy, ox + CELL, oy + CELL)
    cx = ox + 48
    # shadow shrinks as the rabbit rises
    shadow = 1.0 - height / 40
    cv.ellipse(cx, oy + GROUND + 2, 26 * shadow, 4.5 * shadow, OUTLINE, alpha=SHADOW_OPACITY * 1.6, clip=clip)
    by = oy + GROUND - 17 / squash - height
    brx, bry = 21 * squash ** 0.5, 17 / squash
    hx, hy = cx + 13, by - bry * 0.9 - 6
    parts = [  # (cx, cy, rx, ry, angle)
        ("ear", hx - 6, hy - 17, 5.2, 14, -14 - ears),
        ("ear", hx + 5, hy - 17, 5.2, 14, 14 - ears * 0.6),
        ("foot", cx - 12, oy + GROUND - 4 - height, 9, 4.5, 0),
        ("body", cx, by, brx, bry, 0),
        ("tail", cx - brx + 1, by - 2, 6.5, 6.5, 0),
        ("head", hx, hy, 15, 13.5, 0),
        ("foot", cx + 10, oy + GROUND - 4 - height, 8, 4.2, 0),
    ]
    # one outline around the whole silhouette: all outlines first, then all fills
    for _, x, y, rx, ry, a in parts:
        cv.ellipse(x, y, rx + LINE, ry + LINE, OUTLINE, a, clip=clip)
    for kind, x, y, rx, ry, a in parts:
        cv.ellipse(x, y, rx, ry, CREAM.shade, a, clip=clip)
        lit = 0.84 if kind in ("body", "head") else 0.78
        cv.ellipse(x - rx * 0.08, y - ry * 0.14, rx * lit, ry * lit, CREAM.base if kind != "tail" else WHITE, a, clip=clip)
        if kind == "ear":
            cv.ellipse(x, y + 1, rx * 0.45, ry * 0.7, PINK.base, a, clip=clip)
    # face
    cv.ellipse(hx + 6, hy - 2, 2.4, 2.9, OUTLINE, clip=clip)
    cv.ellipse(hx + 6.8, hy - 3, 0.9, 0.9, WHITE, clip=clip)
    cv.ellipse(hx + 13.5, hy + 3, 2.2, 1.8, PINK.shade, clip=clip)
    cv.ellipse(hx + 3, hy + 5, 3.6, 2.4, PINK.base, alpha=0.8, clip=clip)


def build(root):
    cv = Canvas(CELL * COLS, CELL * ROWS)
    for i in range(FRAMES):
        rabbit(cv, (i % COLS) * CELL, (i // COLS) * CELL, i / FRAMES)
    path = "%s/Art/win/sheet.png" % root
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(cv.png())

"""A tiny SVG writer limited to what SDL_image's nanosvg draws.

Only path, rect, circle, ellipse, line, polyline, polygon, g (with transform),
linearGradient and radialGradient are ever written, with presentation
attributes. `Doc.save` refuses anything else, so a picture that nanosvg would
draw wrongly never reaches Assets/.

Shapes (Circle, Ellipse, RRect, Path) know how to become an element, how to
shrink towards an anchor point (the two-tone shading trick: the shade fills
the whole shape, the base colour a slightly smaller copy of it pulled towards
the lit top-left) and how to be walked as a polyline (for dashed outlines,
which are drawn as real segments because stroke-dasharray is not reliable).
"""

import math
import os

from palette import OUTLINE, WHITE

ALLOWED_TAGS = {"svg", "defs", "g", "path", "rect", "circle", "ellipse", "line",
                "polyline", "polygon", "linearGradient", "radialGradient", "stop"}


def fmt(v):
    """Numbers with at most two decimals, so the files stay short and diffable."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)


class El:
    """One element: tag, attributes, children."""

    def __init__(self, tag, attrs=None, children=None):
        self.tag = tag
        self.attrs = dict(attrs or {})
        self.children = list(children or [])

    def write(self, out, depth):
        pad = "  " * depth
        attrs = "".join(' %s="%s"' % (k, v) for k, v in self.attrs.items())
        if not self.children:
            out.append("%s<%s%s/>" % (pad, self.tag, attrs))
            return
        out.append("%s<%s%s>" % (pad, self.tag, attrs))
        for c in self.children:
            c.write(out, depth + 1)
        out.append("%s</%s>" % (pad, self.tag))


def _style(fill=None, stroke=None, sw=None, opacity=None, cap="round", join="round"):
    a = {}
    a["fill"] = fill if fill is not None else "none"
    if stroke is not None:
        a["stroke"] = stroke
        a["stroke-width"] = fmt(sw if sw is not None else 4)
        a["stroke-linecap"] = cap
        a["stroke-linejoin"] = join
    if opacity is not None and opacity < 1:
        a["opacity"] = fmt(opacity)
    return a


def g(children, transform=None, opacity=None):
    a = {}
    if transform:
        a["transform"] = transform
    if opacity is not None and opacity < 1:
        a["opacity"] = fmt(opacity)
    return El("g", a, flatten(children))


def flatten(items):
    out = []
    for it in items:
        if it is None:
            continue
        if isinstance(it, (list, tuple)):
            out.extend(flatten(it))
        else:
            out.append(it)
    return out


def translate(x, y):
    return "translate(%s %s)" % (fmt(x), fmt(y))


def rotate(a, cx=0, cy=0):
    return "rotate(%s %s %s)" % (fmt(a), fmt(cx), fmt(cy))


def scale(k):
    return "scale(%s)" % fmt(k)


# ---------------------------------------------------------------- shapes

class Shape:
    def el(self, **style):
        raise NotImplementedError

    def toward(self, ax, ay, k):
        """This shape scaled by k about (ax, ay)."""
        raise NotImplementedError

    def path(self):
        raise NotImplementedError

    def center(self):
        x0, y0, x1, y1 = self.bbox()
        return (x0 + x1) / 2, (y0 + y1) / 2

    def bbox(self):
        return self.path().bbox()


class Circle(Shape):
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r

    def el(self, **style):
        a = {"cx": fmt(self.cx), "cy": fmt(self.cy), "r": fmt(self.r)}
        a.update(_style(**style))
        return El("circle", a)

    def toward(self, ax, ay, k):
        return Circle(ax + (self.cx - ax) * k, ay + (self.cy - ay) * k, self.r * k)

    def bbox(self):
        return self.cx - self.r, self.cy - self.r, self.cx + self.r, self.cy + self.r

    def path(self):
        return Path().ellipse(self.cx, self.cy, self.r, self.r)


class Ellipse(Shape):
    def __init__(self, cx, cy, rx, ry, angle=0):
        self.cx, self.cy, self.rx, self.ry, self.angle = cx, cy, rx, ry, angle

    def el(self, **style):
        a = {"cx": fmt(self.cx), "cy": fmt(self.cy), "rx": fmt(self.rx), "ry": fmt(self.ry)}
        if self.angle:
            a["transform"] = rotate(self.angle, self.cx, self.cy)
        a.update(_style(**style))
        return El("ellipse", a)

    def toward(self, ax, ay, k):
        return Ellipse(ax + (self.cx - ax) * k, ay + (self.cy - ay) * k,
                       self.rx * k, self.ry * k, self.angle)

    def path(self):
        p = Path().ellipse(self.cx, self.cy, self.rx, self.ry)
        return p.rotated(self.angle, self.cx, self.cy) if self.angle else p


class RRect(Shape):
    def __init__(self, x, y, w, h, r=0):
        self.x, self.y, self.w, self.h = x, y, w, h
        self.r = min(r, w / 2, h / 2)

    def el(self, **style):
        a = {"x": fmt(self.x), "y": fmt(self.y), "width": fmt(self.w), "height": fmt(self.h)}
        if self.r:
            a["rx"] = fmt(self.r)
            a["ry"] = fmt(self.r)
        a.update(_style(**style))
        return El("rect", a)

    def toward(self, ax, ay, k):
        return RRect(ax + (self.x - ax) * k, ay + (self.y - ay) * k, self.w * k, self.h * k, self.r * k)

    def lip(self, d):
        """The same rectangle, d pixels shorter at the bottom (button lip shading)."""
        return RRect(self.x, self.y, self.w, self.h - d, self.r)

    def bbox(self):
        return self.x, self.y, self.x + self.w, self.y + self.h

    def path(self):
        return Path().rrect(self.x, self.y, self.w, self.h, self.r)


K = 0.5523  # cubic Bezier handle length for a quarter circle


class Path(Shape):
    """Absolute-coordinate path of M, L, C and Z commands."""

    def __init__(self, cmds=None):
        self.cmds = list(cmds or [])

    # building
    def M(self, x, y):
        self.cmds.append(("M", (x, y)))
        return self

    def L(self, x, y):
        self.cmds.append(("L", (x, y)))
        return self

    def C(self, x1, y1, x2, y2, x, y):
        self.cmds.append(("C", (x1, y1), (x2, y2), (x, y)))
        return self

    def Q(self, qx, qy, x, y):
        px, py = self._last()
        return self.C(px + 2 / 3 * (qx - px), py + 2 / 3 * (qy - py),
                      x + 2 / 3 * (qx - x), y + 2 / 3 * (qy - y), x, y)

    def Z(self):
        self.cmds.append(("Z",))
        return self

    def _last(self):
        start = (0, 0)
        last = (0, 0)
        for c in self.cmds:
            if c[0] == "M":
                start = last = c[1]
            elif c[0] == "Z":
                last = start
            else:
                last = c[-1]
        return last

    def arc(self, cx, cy, rx, ry, a0, a1, move=False):
        """Elliptic arc from angle a0 to a1 (degrees, y down), as cubics."""
        n = max(1, int(math.ceil(abs(a1 - a0) / 90 - 1e-9)))
        step = (a1 - a0) / n
        t = math.radians(step)
        h = 4 / 3 * math.tan(t / 4)
        a = math.radians(a0)
        x0, y0 = cx + rx * math.cos(a), cy + ry * math.sin(a)
        if move or not self.cmds:
            self.M(x0, y0)
        else:
            self.L(x0, y0)
        for i in range(n):
            a = math.radians(a0 + step * i)
            b = a + t
            p0 = (cx + rx * math.cos(a), cy + ry * math.sin(a))
            p3 = (cx + rx * math.cos(b), cy + ry * math.sin(b))
            c1 = (p0[0] - h * rx * math.sin(a), p0[1] + h * ry * math.cos(a))
            c2 = (p3[0] + h * rx * math.sin(b), p3[1] - h * ry * math.cos(b))
            self.C(c1[0], c1[1], c2[0], c2[1], p3[0], p3[1])
        return self

    def ellipse(self, cx, cy, rx, ry):
        return self.arc(cx, cy, rx, ry, 0, 360, move=True).Z()

    def rrect(self, x, y, w, h, r):
        r = min(r, w / 2, h / 2)
        self.M(x + r, y).L(x + w - r, y)
        if r:
            self.arc(x + w - r, y + r, r, r, -90, 0)
        self.L(x + w, y + h - r)
        if r:
            self.arc(x + w - r, y + h - r, r, r, 0, 90)
        self.L(x + r, y + h)
        if r:
            self.arc(x + r, y + h - r, r, r, 90, 180)
        self.L(x, y + r)
        if r:
            self.arc(x + r, y + r, r, r, 180, 270)
        return self.Z()

    def poly(self, points, closed=True):
        self.M(*points[0])
        for p in points[1:]:
            self.L(*p)
        return self.Z() if closed else self

    def smooth(self, points, closed=True, tension=1.0):
        """Catmull-Rom curve through the points, for soft blobs."""
        n = len(points)
        if closed:
            self.M(*points[0])
            for i in range(n):
                p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
                self._cr(p0, p1, p2, p3, tension)
            return self.Z()
        self.M(*points[0])
        for i in range(n - 1):
            p0 = points[max(i - 1, 0)]
            p3 = points[min(i + 2, n - 1)]
            self._cr(p0, points[i], points[i + 1], p3, tension)
        return self

    def _cr(self, p0, p1, p2, p3, t):
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * t, p1[1] + (p2[1] - p0[1]) / 6 * t)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * t, p2[1] - (p3[1] - p1[1]) / 6 * t)
        self.C(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])

    def extend(self, other):
        self.cmds.extend(other.cmds)
        return self

    # transforming
    def mapped(self, fn):
        out = []
        for c in self.cmds:
            out.append((c[0],) + tuple(fn(*p) for p in c[1:]))
        return Path(out)

    def toward(self, ax, ay, k):
        return self.mapped(lambda x, y: (ax + (x - ax) * k, ay + (y - ay) * k))

    def moved(self, dx, dy):
        return self.mapped(lambda x, y: (x + dx, y + dy))

    def scaled(self, kx, ky=None, ox=0, oy=0):
        ky = kx if ky is None else ky
        return self.mapped(lambda x, y: (ox + (x - ox) * kx, oy + (y - oy) * ky))

    def rotated(self, deg, cx=0, cy=0):
        c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
        return self.mapped(lambda x, y: (cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c))

    def path(self):
        return self

    # output
    def d(self):
        parts = []
        for c in self.cmds:
            if c[0] == "Z":
                parts.append("Z")
            else:
                parts.append(c[0] + " ".join("%s %s" % (fmt(x), fmt(y)) for x, y in c[1:]))
        return " ".join(parts)

    def el(self, **style):
        a = {"d": self.d()}
        a.update(_style(**style))
        return El("path", a)

    def polylines(self, steps=24):
        """Each subpath as a list of points (closed ones repeat their start)."""
        lines, cur, start = [], [], None
        for c in self.cmds:
            if c[0] == "M":
                if len(cur) > 1:
                    lines.append(cur)
                cur = [c[1]]
                start = c[1]
            elif c[0] == "L":
                cur.append(c[1])
            elif c[0] == "C":
                p0 = cur[-1]
                (x1, y1), (x2, y2), (x3, y3) = c[1], c[2], c[3]
                for i in range(1, steps + 1):
                    t = i / steps
                    u = 1 - t
                    cur.append((u ** 3 * p0[0] + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t ** 3 * x3,
                                u ** 3 * p0[1] + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t ** 3 * y3))
            elif c[0] == "Z":
                if cur and start and cur[-1] != start:
                    cur.append(start)
                if len(cur) > 1:
                    lines.append(cur)
                cur = [start]
        if len(cur) > 1:
            lines.append(cur)
        return lines

    def bbox(self):
        xs, ys = [], []
        for line in self.polylines(8):
            for x, y in line:
                xs.append(x)
                ys.append(y)
        return min(xs), min(ys), max(xs), max(ys)


def dashes(shape, dash=12, gap=9, offset=0):
    """The outline of a shape cut into dashes, as one open path."""
    out = Path()
    for line in shape.path().polylines():
        total = sum(math.dist(line[i], line[i + 1]) for i in range(len(line) - 1))
        if total <= 0:
            continue
        # Fit a whole number of dash+gap periods so the seam looks like any other gap.
        n = max(1, round(total / (dash + gap)))
        period = total / n
        d = period * dash / (dash + gap)
        on = []
        seg_starts = [(i * period + offset) % total for i in range(n)]
        for s0 in seg_starts:
            on.append((s0, s0 + d))
        # walk the polyline once, emitting the parts inside any dash interval
        cum = [0.0]
        for i in range(len(line) - 1):
            cum.append(cum[-1] + math.dist(line[i], line[i + 1]))

        def at(s):
            s = s % total
            for i in range(len(line) - 1):
                if cum[i + 1] >= s:
                    seg = cum[i + 1] - cum[i]
                    t = 0 if seg == 0 else (s - cum[i]) / seg
                    return (line[i][0] + (line[i + 1][0] - line[i][0]) * t,
                            line[i][1] + (line[i + 1][1] - line[i][1]) * t)
            return line[-1]

        for s0, s1 in on:
            k = max(2, int((s1 - s0) / 3))
            ptsl = [at(s0 + (s1 - s0) * j / k) for j in range(k + 1)]
            # drop nearly collinear points so straight dashes stay two-point lines
            simple = [ptsl[0]]
            for j in range(1, len(ptsl) - 1):
                ax, ay = simple[-1]
                bx, by = ptsl[j]
                cx, cy = ptsl[j + 1]
                cross = abs((bx - ax) * (cy - ay) - (by - ay) * (cx - ax))
                if cross > 0.6:
                    simple.append(ptsl[j])
            simple.append(ptsl[-1])
            out.M(*simple[0])
            for p in simple[1:]:
                out.L(*p)
    return out


# ---------------------------------------------------------------- drawing helpers

def fill(shape, color, opacity=None):
    return shape.el(fill=color, opacity=opacity)


def line(shape, sw, color=OUTLINE, opacity=None):
    return shape.el(stroke=color, sw=sw, opacity=opacity)


def solid(shape, color, sw, stroke=OUTLINE):
    return shape.el(fill=color, stroke=stroke, sw=sw)


def shaded(shape, tone, sw, k=0.86, anchor=None, highlight=False, stroke=OUTLINE):
    """Two-tone flat shading: shade everywhere, base on a copy pulled to the top-left.

    Works for convex shapes and shapes star-shaped around the anchor (the copy
    must stay inside the original), then the outline is drawn on top.
    """
    x0, y0, x1, y1 = shape.bbox()
    if anchor is None:
        anchor = (x0 + (x1 - x0) * 0.3, y0 + (y1 - y0) * 0.06)
    els = [fill(shape, tone.shade), fill(shape.toward(anchor[0], anchor[1], k), tone.base)]
    if highlight:
        w, h = x1 - x0, y1 - y0
        els.append(fill(Ellipse(x0 + w * 0.3, y0 + h * 0.24, w * 0.11, h * 0.07, -35), WHITE, 0.55))
    if sw:
        els.append(line(shape, sw, stroke))
    return els


def lipped(rect, tone, sw, lip=None, stroke=OUTLINE):
    """Rounded rectangle with a darker lip along the bottom: buttons, tiles, panels."""
    lip = lip if lip is not None else max(6, rect.h * 0.1)
    return [fill(rect, tone.shade), fill(rect.lip(lip), tone.base), line(rect, sw, stroke)]


def shadow(cx, cy, rx, ry, opacity=0.14):
    return fill(Ellipse(cx, cy, rx, ry), OUTLINE, opacity)


def star_points(cx, cy, ro, ri, n=5, rot=-90):
    out = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n)
        r = ro if i % 2 == 0 else ri
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def star(cx, cy, ro, ri=None, n=5, rot=-90):
    return Path().poly(star_points(cx, cy, ro, ri if ri is not None else ro * 0.48, n, rot))


def faceted_star(cx, cy, ro, tone, sw, ri=None, n=5, rot=-90):
    """A star with every arm split into a lit and a shaded half."""
    p = star_points(cx, cy, ro, ri if ri is not None else ro * 0.48, n, rot)
    els = [fill(Path().poly(p), tone.base)]
    for i in range(0, len(p), 2):
        # shade the half of each arm between the tip and the next inner corner
        els.append(fill(Path().poly([(cx, cy), p[i], p[(i + 1) % len(p)]]), tone.shade))
    els.append(line(Path().poly(p), sw))
    return els


def heart(cx, cy, w, h):
    """A heart w wide and h tall, centred on (cx, cy)."""
    x0, y0 = cx - w / 2, cy - h / 2
    p = Path().M(cx, y0 + h * 0.28)
    p.C(cx, y0 + h * 0.05, x0 + w * 0.16, y0 - h * 0.02, x0 + w * 0.05, y0 + h * 0.18)
    p.C(x0 - w * 0.06, y0 + h * 0.38, x0 + w * 0.12, y0 + h * 0.62, cx, y0 + h)
    p.C(x0 + w * 0.88, y0 + h * 0.62, x0 + w * 1.06, y0 + h * 0.38, x0 + w * 0.95, y0 + h * 0.18)
    p.C(x0 + w * 0.84, y0 - h * 0.02, cx, y0 + h * 0.05, cx, y0 + h * 0.28)
    return p.Z()


def cloud(cx, cy, w, h):
    """A soft cloud from overlapping bumps, w by h, flat bottom."""
    x0, y0 = cx - w / 2, cy - h / 2
    p = Path().M(x0 + w * 0.14, y0 + h)
    p.C(x0 - w * 0.04, y0 + h, x0 - w * 0.04, y0 + h * 0.46, x0 + w * 0.18, y0 + h * 0.5)
    p.C(x0 + w * 0.16, y0 + h * 0.12, x0 + w * 0.48, y0 - h * 0.06, x0 + w * 0.56, y0 + h * 0.26)
    p.C(x0 + w * 0.7, y0 + h * 0.04, x0 + w * 0.96, y0 + h * 0.2, x0 + w * 0.88, y0 + h * 0.5)
    p.C(x0 + w * 1.05, y0 + h * 0.52, x0 + w * 1.05, y0 + h, x0 + w * 0.86, y0 + h)
    return p.Z()


def blob(cx, cy, r, rnd, lumps=9, wobble=0.22):
    """A random soft blob (mud, bubbles of paint) from a seeded random.Random."""
    points = []
    for i in range(lumps):
        a = 2 * math.pi * i / lumps + rnd.uniform(-0.18, 0.18)
        rr = r * (1 + rnd.uniform(-wobble, wobble))
        points.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return Path().smooth(points)


def arrow_path(x0, y0, x1, y1, head=14, spread=0.75):
    """A line with an open arrowhead at (x1, y1), for line icons."""
    a = math.atan2(y1 - y0, x1 - x0)
    p = Path().M(x0, y0).L(x1, y1)
    p.M(x1 - head * math.cos(a - spread), y1 - head * math.sin(a - spread)).L(x1, y1)
    p.L(x1 - head * math.cos(a + spread), y1 - head * math.sin(a + spread))
    return p


# ---------------------------------------------------------------- document

class Doc:
    def __init__(self, w, h, about, raster_scale=None):
        """raster_scale: how finely the engine rasterises it against the screen's density (see
        text()); None leaves the default."""
        self.w, self.h, self.about, self.raster_scale = w, h, about, raster_scale
        self.defs = []
        self.body = []

    def add(self, *items):
        self.body.extend(flatten(items))
        return self

    def linear(self, gid, x1, y1, x2, y2, stops):
        """Linear gradient in user space; stops are (offset, colour) or (offset, colour, opacity)."""
        self.defs.append(El("linearGradient", {
            "id": gid, "gradientUnits": "userSpaceOnUse",
            "x1": fmt(x1), "y1": fmt(y1), "x2": fmt(x2), "y2": fmt(y2)}, _stops(stops)))
        return "url(#%s)" % gid

    def radial(self, gid, cx, cy, r, stops):
        self.defs.append(El("radialGradient", {
            "id": gid, "gradientUnits": "userSpaceOnUse",
            "cx": fmt(cx), "cy": fmt(cy), "r": fmt(r)}, _stops(stops)))
        return "url(#%s)" % gid

    def text(self):
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               "<!-- Riddlebox art: %s. Made by tools/art; edit the generator, not this file. -->" % self.about]
        attrs = {"xmlns": "http://www.w3.org/2000/svg",
                 "width": str(self.w), "height": str(self.h),
                 "viewBox": "0 0 %d %d" % (self.w, self.h)}
        # Full-screen backgrounds are soft shapes: the engine rasterises them at half density
        # (drawn scaled up), which costs a quarter of the time at start-up.
        if self.raster_scale is not None:
            attrs["data-raster-scale"] = fmt(self.raster_scale)
        elif self.w >= 540 and self.h >= 960:
            attrs["data-raster-scale"] = "0.5"
        root = El("svg", attrs)
        if self.defs:
            root.children.append(El("defs", {}, self.defs))
        root.children.extend(self.body)
        _check(root)
        root.write(out, 0)
        return "\n".join(out) + "\n"

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(self.text())


def _stops(stops):
    out = []
    for s in stops:
        a = {"offset": fmt(s[0]), "stop-color": s[1]}
        if len(s) > 2:
            a["stop-opacity"] = fmt(s[2])
        out.append(El("stop", a))
    return out


def _check(el):
    if el.tag not in ALLOWED_TAGS:
        raise ValueError("nanosvg cannot draw <%s>" % el.tag)
    if "<" in el.tag or any(("<" in str(v) or ">" in str(v)) for v in el.attrs.values()):
        raise ValueError("angle bracket in an attribute of <%s>" % el.tag)
    for c in el.children:
        _check(c)


def tube(shape, color, width, sw, stroke=OUTLINE):
    """A thick coloured line with the outline around it (strings, handles, question marks)."""
    return [shape.el(stroke=stroke, sw=width + 2 * sw), shape.el(stroke=color, sw=width)]


def question_mark(cx, cy, h):
    """Hook and dot of a question mark, h tall, centred on (cx, cy): (hook path, dot circle)."""
    s = h / 100.0
    p = Path().M(cx - 22 * s, cy - 24 * s)
    p.C(cx - 22 * s, cy - 50 * s, cx + 24 * s, cy - 52 * s, cx + 24 * s, cy - 24 * s)
    p.C(cx + 24 * s, cy - 6 * s, cx, cy - 4 * s, cx, cy + 16 * s)
    return p, Circle(cx, cy + 38 * s, 9 * s)

#!/usr/bin/env python3
"""Draws the program's images and writes them as XPM files next to this script.

toolbar.xpm  208 x 15, 16 colours: 13 button images of 16 x 15, in button order
app32.xpm, app16.xpm  the application icon, 16 colours
app.svg      the 32-pixel application icon as a vector drawing, for the larger sizes
map32.xpm, map16.xpm  the map document icon, 16 colours
about.xpm    200 x 100, 256 colours: the About picture (needs ImageMagick's convert)

Run it from anywhere: python3 res/images/make_images.py
"""
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# The 16-entry palette of the toolbar and the icons: transparent and 15 colours.
PALETTE = {
    ".": None,
    "k": "#000000",  # black
    "r": "#800000",  # dark red
    "g": "#008000",  # dark green
    "y": "#808000",  # olive
    "b": "#000080",  # navy
    "m": "#800080",  # purple
    "c": "#008080",  # teal
    "s": "#C0C0C0",  # silver
    "d": "#808080",  # grey
    "R": "#FF0000",  # red
    "G": "#00FF00",  # green
    "Y": "#FFFF00",  # yellow
    "B": "#0000FF",  # blue
    "C": "#00FFFF",  # cyan
    "w": "#FFFFFF",  # white
}
assert len(PALETTE) == 16


# ---- toolbar buttons: 16 x 15 each, in toolbar order ----------------------------

BUTTONS = [
    ("new", """
................
...kkkkkkkk.....
...kwwwwwwkk....
...kwwwwwwksk...
...kwwwwwwkkkk..
...kwwwwwwwwwk..
...kwwwwwwwwwk..
...kwwwwwwwwwk..
...kwwwwwwwwwk..
...kwwwwwwwwwk..
...kwwwwwwwwwk..
...kwwwwwwwwwk..
...kwwwwwwwwwk..
...kkkkkkkkkkk..
................
"""),
    ("open", """
................
..........kkk...
.........k...k.k
..............kk
.kkkk........kkk
kwYYYk..........
kYYYYYkkkkkkk...
kYYYYYYYYYYYk...
kYYYkkkkkkkkkkkk
kYYkyyyyyyyyyyyk
kYYkyyyyyyyyyyk.
kYkyyyyyyyyyyk..
kkyyyyyyyyyyk...
kkkkkkkkkkkk....
................
"""),
    ("save", """
................
.kkkkkkkkkkkkkk.
.kbkwwwwwwwwkbk.
.kbkwwwwwwwwkbk.
.kbkwddddddwkbk.
.kbkwwwwwwwwkbk.
.kbkwddddddwkbk.
.kbkwwwwwwwwkbk.
.kbbkkkkkkkkbbk.
.kbbbbbbbbbbbbk.
.kbbbsssssssbbk.
.kbbbskkssssbbk.
.kbbbskkssssbbk.
.kkbbskkssssbbk.
..kkkkkkkkkkkkk.
"""),
    ("saveas", """
kkkkkkkkkkkk....
kbkwwwwwwkbk....
kbkwddddwkbk....
kbkwwwwwwkbk....
kbkwddddwkbk....
kbbkkkkkkbbk....
kbbbbbbbbbbk....
kbbbsssssbbk....
kbbbskksssbk....
kbbbskksssbk....
kkbbskksssbk....
.kkkkkkkkkkk....
................
................
................
"""),
    ("cut", """
................
...k.......k....
...k.......k....
...kk.....kk....
....k.....k.....
....kk...kk.....
.....k...k......
.....kk.kk......
......kdk.......
......RkR.......
.....R.k.R......
..RRRR...RRRR...
.R...R...R...R..
.R...R...R...R..
..RRR.....RRR...
"""),
    ("copy", """
kkkkkkk.........
kwwwwwkk........
kwdddwkwk.......
kwwwwwkkkk......
kwdddkkkkkkk....
kwwwwkwwwwwkk...
kwdddkwdddwkwk..
kwwwwkwwwwwkkkk.
kwdddkwddddddwk.
kwwwwkwwwwwwwwk.
kkkkkkwddddddwk.
.....kwwwwwwwwk.
.....kwddddddwk.
.....kwwwwwwwwk.
.....kkkkkkkkkk.
"""),
    ("paste", """
.....kkkkk......
.kkkkksssskkkk..
kyyyksdddskyyyk.
kyyykkkkkkkyyyk.
kyyyyyyyyyyyyyk.
kyyykkkkkkkkyyk.
kyyykwwwwwwkkyk.
kyyykwddddwkwkk.
kyyykwwwwwwkkkk.
kyyykwddddddwk..
kyyykwwwwwwwwk..
kyyykwddddddwk..
kyyykwwwwwwwwk..
.kkkkkkkkkkkkk..
................
"""),
    ("numberbrushes", """
................
....bb..........
...b.......k..k.
...b.......k..k.
...b.....kkkkkkk
...b.......k..k.
..b........k..k.
.b.......kkkkkkk
..b........k..k.
...b.......k..k.
...b............
...b....RRRRRRR.
...b............
....bb..........
................
"""),
    ("gotobrush", """
................
..........bb....
.........b......
.........b......
....R....b......
....RR...b......
RRRRRRR..b......
RRRRRRRRb.......
RRRRRRR..b......
....RR...b......
....R....b......
.........b......
.........b......
..........bb....
................
"""),
    ("gotoline", """
................
.......ddddddddd
................
.......dddddd...
...R............
...RR..bbbbbbbbb
RRRRRR.bwwwwwwwb
...RR..bbbbbbbbb
...R............
.......ddddddd..
................
.......ddddddddd
................
.......ddddd....
................
"""),
    ("options", """
................
..kk............
.kssk...........
ddkskddddddddd..
.kssk...........
..kk............
.........kk.....
.ddddddddkskddd.
.........kk.....
................
.....kk.........
.ddddkskddddddd.
.....kk.........
................
................
"""),
    ("about", """
.....kkkkkk.....
...kkBBBBBBkk...
..kBBBBwwBBBBk..
.kBBBBBwwBBBBBk.
.kBBBBBBBBBBBBk.
kBBBBBwwwBBBBBBk
kBBBBBBwwBBBBBBk
kBBBBBBwwBBBBBBk
kBBBBBBwwBBBBBBk
kBBBBBBwwBBBBBBk
.kBBBBwwwwBBBBk.
.kBBBBBBBBBBBBk.
..kBBBBBBBBBBk..
...kkBBBBBBkk...
.....kkkkkk.....
"""),
    ("contexthelp", """
k...............
kk..............
kwk.............
kwwk......bbbb..
kwwwk....bb..bb.
kwwwwk.......bb.
kwwwwwk.....bb..
kwwwwwwk...bb...
kwwwwkkkk..bb...
kwkwwk.....bb...
kk.kwwk.........
k..kwwk....bb...
....kwwk...bb...
....kwwk........
.....kk.........
"""),
]


def grid(text, width, height):
    rows = [r for r in text.strip("\n").split("\n")]
    assert len(rows) == height, (len(rows), text)
    for r in rows:
        assert len(r) == width, (len(r), r)
        for ch in r:
            assert ch in PALETTE, ch
    return rows


def write_xpm(path, name, rows, palette):
    """Writes rows of palette keys (one character a pixel) as XPM."""
    used = sorted({ch for row in rows for ch in row}, key=list(palette).index)
    with open(path, "w", newline="\n") as f:
        f.write("/* XPM */\n")
        f.write(f"static const char *{name}[] = {{\n")
        f.write(f'"{len(rows[0])} {len(rows)} {len(used)} 1",\n')
        for ch in used:
            colour = palette[ch] or "None"
            f.write(f'"{ch} c {colour}",\n')
        for i, row in enumerate(rows):
            f.write(f'"{row}"' + (",\n" if i + 1 < len(rows) else "\n"))
        f.write("};\n")


def pencil(rows):
    """Lays a pencil across the lower right of a button, pointing down and left."""
    px = [list(r) for r in rows]
    for y in range(15):
        for x in range(16):
            u, v = x + y, y - x  # u across the pencil, v along it towards the point
            if not (17 <= u <= 20 and -12 <= v <= 4):
                continue
            edge = u in (17, 20)
            if v >= 2:  # the point
                c = "k" if u in (18, 19) and v <= 3 or (v == 4 and u == 18) else None
            elif v >= 0:  # bare wood
                c = "k" if edge else "w"
            elif v <= -10:  # eraser
                c = "k" if edge or v == -12 else "R"
            elif v == -9:
                c = "k" if edge else "s"
            else:
                c = "k" if edge else ("Y" if u == 18 else "y")
            if c:
                px[y][x] = c
    return ["".join(r) for r in px]


def make_toolbar():
    images = [grid(art, 16, 15) for _, art in BUTTONS]
    images[3] = pencil(images[3])
    assert len(images) == 13
    rows = ["".join(img[y] for img in images) for y in range(15)]
    write_xpm(os.path.join(HERE, "toolbar.xpm"), "toolbar", rows, PALETTE)


# ---- icons: drawn with a few primitives on a grid of palette keys ------------------

class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [["."] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def polygon(self, pts, c):
        """Fills the pixels whose centres lie inside the polygon."""
        for y in range(self.h):
            yc = y + 0.5
            xs = []
            for i in range(len(pts)):
                (xa, ya), (xb, yb) = pts[i], pts[(i + 1) % len(pts)]
                if (ya <= yc < yb) or (yb <= yc < ya):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(self.w):
                    if a <= x + 0.5 < b:
                        self.set(x, y, c)

    def rows(self):
        return ["".join(r) for r in self.px]


def cube(cv, ox, oy, s, d, top, left, right):
    """A brush seen from above and to the side: front face s x s at (ox, oy + d),
    receding by d up and to the right; faces filled, edges black."""
    fx0, fy0, fx1, fy1 = ox, oy + d, ox + s, oy + d + s
    # faces through the centres of their edge pixels, so no fill leaks past an edge
    fill = lambda pts, c: cv.polygon([(x + 0.5, y + 0.5) for x, y in pts], c)
    fill([(fx0, fy0), (fx0 + d, fy0 - d), (fx1 + d, fy0 - d), (fx1, fy0)], top)
    fill([(fx1, fy0), (fx1 + d, fy0 - d), (fx1 + d, fy1 - d), (fx1, fy1)], right)
    fill([(fx0, fy0), (fx1, fy0), (fx1, fy1), (fx0, fy1)], left)
    e = lambda a, b, c_, d_: cv.line(int(a), int(b), int(c_), int(d_), "k")
    e(fx0, fy0, fx1, fy0)
    e(fx0, fy1, fx1, fy1)
    e(fx0, fy0, fx0, fy1)
    e(fx1, fy0, fx1, fy1)
    e(fx0, fy0, fx0 + d, fy0 - d)
    e(fx1, fy0, fx1 + d, fy0 - d)
    e(fx1, fy1, fx1 + d, fy1 - d)
    e(fx0 + d, fy0 - d, fx1 + d, fy0 - d)
    e(fx1 + d, fy0 - d, fx1 + d, fy1 - d)


def brace(cv, x, y0, y1, c):
    """A '{' one pixel wide between rows y0 and y1, its point at column x."""
    mid = (y0 + y1) // 2
    cv.set(x + 2, y0, c)
    cv.set(x + 3, y0, c)
    cv.set(x + 2, y1, c)
    cv.set(x + 3, y1, c)
    for y in range(y0 + 1, mid - 1):
        cv.set(x + 1, y, c)
    for y in range(mid + 2, y1):
        cv.set(x + 1, y, c)
    cv.set(x + 1, mid - 1, c)
    cv.set(x, mid, c)
    cv.set(x + 1, mid + 1, c)


def closing_brace(cv, x, y0, y1, c):
    """A '}' mirrored from brace(), its point at column x + 3."""
    probe = Canvas(4, cv.h)
    brace(probe, 0, y0, y1, c)
    for y in range(cv.h):
        for i in range(4):
            if probe.px[y][i] != ".":
                cv.set(x + 3 - i, y, c)


# The 32-pixel application icon, shared by its pixel drawing and its vector drawing: the
# block (corner, front size, depth), the braces (columns of their points, first and last
# rows) and the white dash between them (first and last column, row).
APP32_CUBE = (1, 2, 20, 8)
APP32_BRACES = ((4, 17), 14, 27)
APP32_DASH = (9, 11, 20)


def app_icon(size):
    """A brush (a solid block) with the braces of its map text on the front."""
    cv = Canvas(size, size)
    if size == 32:
        cube(cv, *APP32_CUBE, "C", "c", "b")
        (left, right), y0, y1 = APP32_BRACES
        brace(cv, left, y0, y1, "Y")
        closing_brace(cv, right - 3, y0, y1, "Y")
        x0, x1, y = APP32_DASH
        cv.line(x0, y, x1, y, "w")
    else:
        cube(cv, 0, 1, 10, 4, "C", "c", "b")
        for y in (8, 9, 11, 12):
            cv.set(3, y, "Y")
            cv.set(7, y, "Y")
        cv.set(2, 10, "Y")
        cv.set(8, 10, "Y")
        cv.set(5, 10, "w")
    return cv.rows()


def app_icon_svg():
    """The 32-pixel application icon as a vector drawing on a 32-unit square: every edge
    and stroke one unit wide through the centres of the pixels the pixel drawing sets, so
    that it is the same picture at 32 pixels and stays sharp when drawn larger."""
    ox, oy, s, d = APP32_CUBE
    c = lambda v: v + 0.5  # the centre of pixel v
    fx0, fy0, fx1, fy1 = c(ox), c(oy + d), c(ox + s), c(oy + d + s)
    pts = lambda *p: " ".join(f"{x:g},{y:g}" for x, y in p)
    top = pts((fx0, fy0), (fx0 + d, fy0 - d), (fx1 + d, fy0 - d), (fx1, fy0))
    right = pts((fx1, fy0), (fx1 + d, fy0 - d), (fx1 + d, fy1 - d), (fx1, fy1))
    front = pts((fx0, fy0), (fx1, fy0), (fx1, fy1), (fx0, fy1))

    (left, right_point), y0, y1 = APP32_BRACES
    mid = (y0 + y1) // 2

    def brace_path(x, sign):
        """A '{' (sign 1) or '}' (sign -1) with its point at the centre of column x."""
        col = lambda k: c(x + sign * k)
        return (f"M{col(3) + sign * 0.5:g},{c(y0):g} H{col(2):g} L{col(1):g},{c(y0 + 1):g} "
                f"V{c(mid - 1):g} L{col(0):g},{c(mid):g} L{col(1):g},{c(mid + 1):g} "
                f"V{c(y1 - 1):g} L{col(2):g},{c(y1):g} H{col(3) + sign * 0.5:g}")

    dx0, dx1, dy = APP32_DASH
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
  <title>Glyndora</title>
  <g stroke="{PALETTE['k']}" stroke-width="1" stroke-linejoin="miter">
    <polygon points="{top}" fill="{PALETTE['C']}"/>
    <polygon points="{right}" fill="{PALETTE['b']}"/>
    <polygon points="{front}" fill="{PALETTE['c']}"/>
  </g>
  <g fill="none" stroke="{PALETTE['Y']}" stroke-width="1" stroke-linejoin="round">
    <path d="{brace_path(left, 1)}"/>
    <path d="{brace_path(right_point, -1)}"/>
  </g>
  <rect x="{dx0}" y="{dy}" width="{dx1 - dx0 + 1}" height="1" fill="{PALETTE['w']}"/>
</svg>
"""


def page_outline(cv, x0, y0, x1, y1, ear):
    """A white page with a black outline and its top right corner folded."""
    cv.polygon([(x0, y0), (x1 - ear, y0), (x1 + 1, y0 + ear + 1), (x1 + 1, y1 + 1), (x0, y1 + 1)], "w")
    cv.line(x0, y0, x1 - ear, y0, "k")
    cv.line(x0, y0, x0, y1, "k")
    cv.line(x0, y1, x1, y1, "k")
    cv.line(x1, y0 + ear, x1, y1, "k")
    cv.line(x1 - ear, y0, x1, y0 + ear, "k")
    cv.line(x1 - ear, y0, x1 - ear, y0 + ear, "k")
    cv.line(x1 - ear, y0 + ear, x1, y0 + ear, "k")


def map_icon(size):
    cv = Canvas(size, size)
    if size == 32:
        x0, y0, x1, y1, ear = 5, 1, 26, 30, 6
        page_outline(cv, x0, y0, x1, y1, ear)
        cv.polygon([(x1 - ear + 1, y0 + 1), (x1, y0 + ear), (x1 - ear + 1, y0 + ear)], "s")
        # text lines of a map: braces and key/value lines
        brace(cv, 8, 9, 27, "b")
        for y, (a, b, c) in enumerate([(12, 22, "d"), (12, 19, "d"), (13, 23, "R"),
                                       (13, 21, "R"), (13, 22, "R"), (12, 18, "d")]):
            cv.line(a, 11 + 3 * y, b, 11 + 3 * y, c)
        cube(cv, 16, 20, 6, 3, "C", "c", "b")
    else:
        x0, y0, x1, y1, ear = 2, 0, 13, 15, 3
        page_outline(cv, x0, y0, x1, y1, ear)
        brace(cv, 3, 3, 13, "b")
        cv.line(7, 5, 10, 5, "d")
        cv.line(7, 7, 11, 7, "R")
        cv.line(7, 9, 10, 9, "R")
        cv.line(7, 11, 9, 11, "d")
    return cv.rows()


def make_icons():
    with open(os.path.join(HERE, "app.svg"), "w", newline="\n") as f:
        f.write(app_icon_svg())
    for size in (32, 16):
        write_xpm(os.path.join(HERE, f"app{size}.xpm"), f"app{size}", app_icon(size), PALETTE)
        write_xpm(os.path.join(HERE, f"map{size}.xpm"), f"map{size}", map_icon(size), PALETTE)


# ---- the About picture: a wireframe brush in perspective over a grid floor ---------

def project(p, eye=(0.0, 5.5, -7.5), pitch=0.5, f=68.0, cx=50.0, cy=50.0):
    """A pin-hole camera at eye, looking along +z tilted down by pitch radians."""
    x, y, z = p[0] - eye[0], p[1] - eye[1], p[2] - eye[2]
    c, s = math.cos(pitch), math.sin(pitch)
    y, z = y * c + z * s, z * c - y * s
    return (cx + f * x / z, cy - f * y / z)


def make_about():
    w, h = 200, 100
    segments = []  # (colour, width, start, end)
    # the floor grid
    for i in range(-5, 6):
        segments.append(("#1c5a50", 1, project((i, 0, -2)), project((i, 0, 8))))
    for j in range(-2, 9):
        segments.append(("#1c5a50", 1, project((-5, 0, j)), project((5, 0, j))))

    def box(x0, y0, z0, x1, y1, z1, colour):
        v = [(x, y, z) for x in (x0, x1) for y in (y0, y1) for z in (z0, z1)]
        edges = [(0, 1), (2, 3), (4, 5), (6, 7), (0, 2), (1, 3), (4, 6), (5, 7), (0, 4), (1, 5), (2, 6), (3, 7)]
        for a, b in edges:
            segments.append((colour, 1.2, project(v[a]), project(v[b])))

    box(-4, 0, 3, 4, 0.8, 6, "#d06a30")      # a long, low step
    box(-3.5, 0, -1, -1, 2.5, 1.5, "#ffb040")  # a crate
    box(1, 0.8, 3.5, 2, 4.5, 4.5, "#ffd870")   # a pillar on the step
    box(1.5, 0, -1.5, 3.5, 1, 0.5, "#ff9040")  # a block
    draw = " ".join(
        f"stroke '{c}' stroke-width {wd} line {a[0]:.2f},{a[1]:.2f} {b[0]:.2f},{b[1]:.2f}"
        for c, wd, a, b in segments)
    out = os.path.join(HERE, "about.xpm")
    cmd = [
        "convert", "-size", f"{w}x{h}", "gradient:#101c40-#03050c",
        "-fill", "none", "-draw", draw,
        "-stroke", "none",
        "-font", "DejaVu-Sans-Bold", "-pointsize", "17", "-fill", "#f0f4ff",
        "-annotate", "+106+42", "Glyndora",
        "-font", "DejaVu-Sans", "-pointsize", "10", "-fill", "#9fc8ff",
        "-annotate", "+107+56", "for Windows",
        "-font", "DejaVu-Sans-Mono", "-pointsize", "8", "-fill", "#6f90b0",
        "-annotate", "+107+80", "// [QZ] Brush 0-0",
        "-colors", "256", out,
    ]
    subprocess.run(cmd, check=True)
    # ImageMagick names the array after the file; give it a C-friendly name.
    with open(out) as f:
        text = f.read()
    lines_ = text.split("\n")
    for i, ln in enumerate(lines_):
        if ln.startswith("static char") or ln.startswith("static const char"):
            lines_[i] = "static const char *about[] = {"
            break
    with open(out, "w", newline="\n") as f:
        f.write("\n".join(lines_))


if __name__ == "__main__":
    make_toolbar()
    make_icons()
    if "--no-about" not in sys.argv:
        make_about()

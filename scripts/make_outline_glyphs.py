#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the outline pane's three state glyphs (closed book, open book, page) as PNG files.

Each glyph is 18 x 18 pixels, with a 36 x 36 version for doubled pixel ratios. The background is
pure blue (#0000FF): the program replaces that colour with the window colour when it loads the
glyph, so the glyph must not use pure blue anywhere else and its outer edge is never blended
with the background. The 18 x 18 glyphs are plain pixel art (one sample per pixel); the doubled
ones smooth their inner edges by supersampling, never the silhouette.

Usage: make_outline_glyphs.py [output folder]   (default: resources/glyphs beside this script)
Needs only the Python standard library.
"""

import math
import os
import struct
import sys
import zlib

SIZE = 18
KEY = (0, 0, 255)
SAMPLES_2X = 4  # per axis and pixel, for the doubled glyphs

INK = (48, 40, 40)
RED = (196, 32, 36)
RED_LIGHT = (228, 76, 70)
RED_DARK = (120, 16, 20)
GOLD = (236, 188, 72)
PAPER = (255, 255, 255)
PAPER_EDGE = (240, 232, 208)
PAPER_SHADE = (214, 214, 214)
TEXT = (128, 136, 150)


class Polygon:
    def __init__(self, points, colour):
        self.points = points
        self.colour = colour

    def covers(self, x, y, scale):
        inside = False
        points = self.points
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return inside


class Stroke:
    """A polyline of the given width, in glyph units (one unit is one pixel at 1x). At 1x it is
    drawn as one-pixel steps between the pixels of its points, as pixel art draws lines."""

    def __init__(self, points, colour, width=1.0, closed=False):
        self.points = list(points) + ([points[0]] if closed else [])
        self.colour = colour
        self.half = width / 2
        self.steps = set()
        for (ax, ay), (bx, by) in zip(self.points, self.points[1:]):
            self.steps |= line_pixels(math.floor(ax), math.floor(ay), math.floor(bx), math.floor(by))

    def covers(self, x, y, scale):
        if scale == 1:
            return (math.floor(x), math.floor(y)) in self.steps
        for (ax, ay), (bx, by) in zip(self.points, self.points[1:]):
            dx, dy = bx - ax, by - ay
            length = dx * dx + dy * dy
            t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length))
            px, py = ax + t * dx - x, ay + t * dy - y
            if px * px + py * py <= self.half * self.half:
                return True
        return False


def line_pixels(x0, y0, x1, y1):
    """The pixels of a one-pixel line from (x0, y0) to (x1, y1), both ends included."""
    pixels = set()
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    error = dx + dy
    while True:
        pixels.add((x0, y0))
        if x0 == x1 and y0 == y1:
            return pixels
        twice = 2 * error
        if twice >= dy:
            error += dy
            x0 += sx
        if twice <= dx:
            error += dx
            y0 += sy


def shape(points, fill, outline=INK, width=1.0):
    return [Polygon(points, fill), Stroke(points, outline, width, closed=True)]


def curve(a, b, c, steps=8):
    """A quadratic curve from a through control point b to c, as points."""
    out = []
    for i in range(steps + 1):
        t = i / steps
        out.append(((1 - t) ** 2 * a[0] + 2 * (1 - t) * t * b[0] + t * t * c[0],
                    (1 - t) ** 2 * a[1] + 2 * (1 - t) * t * b[1] + t * t * c[1]))
    return out


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def closed_book(scale):
    # A red book lying flat, seen from above and in front: cover, spine to the left, the block
    # of pages to the right with the back cover's edge under it.
    # Edges run two across for one down, the slope pixel art draws cleanly.
    left, back, right, front = (0.5, 8.5), (10.5, 3.5), (16.5, 6.5), (6.5, 11.5)
    drop = 4.0
    down = lambda p: (p[0], p[1] + drop)
    spine = [left, front, down(front), down(left)]
    pages = [front, right, down(right), down(front)]
    scene = []
    scene += shape(spine, RED_DARK)
    scene += shape(pages, PAPER_EDGE)
    thin = 0.5 if scale > 1 else 1.0
    for i in (1, 2):  # page edges, drawn faint on the doubled glyph where they fit
        t = i / 3.0
        if scale > 1 or i == 2:
            scene.append(Stroke([(front[0] + 1, front[1] + drop * t), (right[0] - 1, right[1] + drop * t)],
                                PAPER_SHADE, thin))
    # The back cover shows as a red edge under the pages (above the outline at 1x).
    rim = 0.0 if scale > 1 else -1.0
    scene.append(Stroke([(front[0] + 1, front[1] + drop + rim), (right[0], right[1] + drop + rim)], RED, 1.0))
    scene += shape([left, back, right, front], RED)
    # A highlight along the back edge and a gold band across the cover near the spine.
    if scale > 1:
        scene.append(Stroke([lerp(left, back, 0.15), lerp(left, back, 0.85)], RED_LIGHT, 0.75))
    scene.append(Stroke([lerp(left, back, 0.2), lerp(front, right, 0.2)], GOLD, 1.0))
    scene += [Stroke([left, back, right, front], INK, 1.0, closed=True)]
    return scene


def open_book(scale):
    # An open book seen from the front: two curved pages over the red cover, lines of text.
    scene = []
    cover = [(0.5, 6.5), (9.0, 8.5), (17.5, 6.5), (17.5, 15.5), (9.0, 16.5), (0.5, 15.5)]
    scene += shape(cover, RED)
    left_top = curve((1.5, 4.5), (5.0, 2.0), (8.5, 5.5))
    right_top = curve((9.5, 5.5), (13.0, 2.0), (16.5, 4.5))
    left_page = left_top + curve((8.5, 14.5), (5.0, 12.5), (1.5, 13.5))
    right_page = right_top + curve((16.5, 13.5), (13.0, 12.5), (9.5, 14.5))
    scene += shape(left_page, PAPER)
    scene += shape(right_page, PAPER)
    scene.append(Stroke([(9.0, 6.0), (9.0, 15.0)], INK, 1.0))
    if scale == 1:
        # Curved lines of text break up at this size; straight ones read as text.
        for y in (6.5, 8.5, 10.5):
            scene.append(Stroke([(3.5, y), (6.5, y)], TEXT))
            scene.append(Stroke([(11.5, y), (14.5, y)], TEXT))
        return scene
    for y in (6.5, 8.0, 9.5, 11.0):
        scene.append(Stroke(curve((3.0, y + 0.3), (5.0, y - 1.2), (7.5, y + 1.0), 6), TEXT, 0.75))
        scene.append(Stroke(curve((10.5, y + 1.0), (13.0, y - 1.2), (15.0, y + 0.3), 6), TEXT, 0.75))
    return scene


def page(scale):
    # A sheet of lined paper with its top right corner folded over.
    scene = []
    fold = 4.0
    sheet = [(3.5, 1.5), (14.5 - fold, 1.5), (14.5, 1.5 + fold), (14.5, 16.5), (3.5, 16.5)]
    scene += shape(sheet, PAPER)
    scene += shape([(14.5 - fold, 1.5), (14.5 - fold, 1.5 + fold), (14.5, 1.5 + fold)], PAPER_SHADE)
    width = 1.0 if scale == 1 else 0.75
    rows = [(7.5, 12.5), (9.5, 12.5), (11.5, 12.5), (13.5, 10.5)]
    if scale > 1:
        rows = [(6.5, 12.5), (8.0, 12.5), (9.5, 12.5), (11.0, 12.5), (12.5, 12.5), (14.0, 10.0)]
    scene.append(Stroke([(5.5, 4.5), (9.0, 4.5)], TEXT, width))
    for y, end in rows:
        scene.append(Stroke([(5.5, y), (end, y)], TEXT, width))
    return scene


# At 18 x 18 the two books are drawn pixel by pixel: no rasteriser places their two-to-one edges
# and the page layers along them as cleanly. The doubled books are drawn from the shapes above.
PIXEL_ART = {
    "closed_book": [
        "..................",
        "..................",
        "..................",
        "..........kk......",
        "........kkllkk....",
        "......kkrrrrllkk..",
        "....kkrrrrrrrrrrkk",
        "..kkggrrrrrrrrkkpk",
        "kkrrrrggrrrrkkppsk",
        "kdkkrrrrggkkppssrk",
        "kdddkkrrkkppssrrkk",
        "kdddddkkppssrrkk..",
        "kkddddkpssrrkk....",
        "..kkddksrrkk......",
        "....kkkrkk........",
        "......kk..........",
        "..................",
        "..................",
    ],
    "open_book": [
        "..................",
        "..................",
        "..kkk........kkk..",
        "..kwwkk....kkwwk..",
        "..kwwwwkkkkwwwwk..",
        "kkkwwwwwkkwwwwwkkk",
        "krkttttwkkwttttkrk",
        "krkwwwwwkkwwwwwkrk",
        "krkttttwkkwttttkrk",
        "krkwwwwwkkwwwwwkrk",
        "krkttttwkkwttttkrk",
        "krkwwwwwkkwwwwwkrk",
        "krkkkwwwkkwwwkkkrk",
        "krrrrkkwkkwkkrrrrk",
        "krrrrrrkkkkrrrrrrk",
        ".kkkkkrrrrrrkkkkk.",
        "......kkkkkk......",
        "..................",
    ],
}
PIXEL_COLOURS = {".": KEY, "k": INK, "r": RED, "l": RED_LIGHT, "d": RED_DARK, "g": GOLD,
                 "w": PAPER, "p": PAPER_EDGE, "s": PAPER_SHADE, "t": TEXT}


def from_pixel_art(rows):
    assert len(rows) == SIZE and all(len(row) == SIZE for row in rows)
    return [[PIXEL_COLOURS[c] for c in row] for row in rows]


def render(scene, scale):
    size = SIZE * scale
    samples = 1 if scale == 1 else SAMPLES_2X
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            hits = []
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) / scale
                    y = (py + (sy + 0.5) / samples) / scale
                    colour = None
                    for item in scene:
                        if item.covers(x, y, scale):
                            colour = item.colour
                    hits.append(colour)
            drawn = [c for c in hits if c is not None]
            # The silhouette is decided by majority, so no pixel mixes with the key colour.
            if len(drawn) * 2 <= len(hits):
                row.append(KEY)
            else:
                colour = tuple(round(sum(c[i] for c in drawn) / len(drawn)) for i in range(3))
                row.append(colour if colour != KEY else (0, 0, 254))
        pixels.append(row)
    return pixels


def write_png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "glyphs")
    os.makedirs(out, exist_ok=True)
    for name, build in (("closed_book", closed_book), ("open_book", open_book), ("page", page)):
        for scale, suffix in ((1, ""), (2, "@2x")):
            if scale == 1 and name in PIXEL_ART:
                pixels = from_pixel_art(PIXEL_ART[name])
            else:
                pixels = render(build(scale), scale)
            write_png(os.path.join(out, name + suffix + ".png"), pixels)


if __name__ == "__main__":
    main()

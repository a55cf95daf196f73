#!/usr/bin/python3
"""Draws the mouse cursor pictures into assets/cursors/ (64x64 RGBA PNGs).

Each cursor is a few filled polygons: a dark body with a light rim, so it reads on any
canvas colour. The pointer tip of each picture sits on the hotspot that GameCursors
gives it. Run with Debian's python3; it needs nothing beyond the standard library and
always writes the same bytes.
"""
import os

from rgba_png import rgba_png

SIZE = 64
BODY = (34, 34, 40, 255)
RIM = (250, 250, 250, 255)
ACCENT = (230, 90, 70, 255)


def inside(poly, x, y):
    hit = False
    for i in range(len(poly)):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % len(poly)]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def near(poly, x, y, width):
    for i in range(len(poly)):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % len(poly)]
        dx, dy = x2 - x1, y2 - y1
        length = dx * dx + dy * dy
        t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / length))
        px, py = x1 + t * dx - x, y1 + t * dy - y
        if px * px + py * py <= width * width:
            return True
    return False


def draw(shapes):
    pixels = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]
    for poly, colour in shapes:
        for y in range(SIZE):
            for x in range(SIZE):
                cx, cy = x + 0.5, y + 0.5
                if inside(poly, cx, cy):
                    pixels[y][x] = colour
                elif near(poly, cx, cy, 1.5) and pixels[y][x][3] == 0:
                    pixels[y][x] = RIM
    return pixels


def write_png(path, pixels):
    png = rgba_png(SIZE, SIZE, pixels)
    with open(path, "wb") as f:
        f.write(png)


ARROW = [(1, 1), (1, 30), (8, 23), (13, 34), (18, 32), (13, 21), (23, 21)]
PENCIL = [(1, 1), (10, 4), (40, 34), (34, 40), (4, 10)]
PENCIL_TIP = [(1, 1), (10, 4), (4, 10)]
ERASER = [(2, 12), (12, 2), (34, 24), (24, 34)]
ERASER_BAND = [(2, 12), (12, 2), (17, 7), (7, 17)]
DROPPER = [(1, 63), (4, 54), (30, 28), (36, 34), (10, 60)]
DROPPER_BULB = [(30, 22), (40, 12), (52, 24), (42, 34)]
BUCKET = [(9, 59), (6, 44), (26, 28), (44, 46), (24, 62)]
BUCKET_DROP = [(9, 59), (4, 40), (10, 44)]
SHAPE = [(1, 1), (1, 18), (18, 18), (18, 1)]
SHAPE_CROSS = [(7, 7), (7, 12), (12, 12), (12, 7)]
PIXEL_LINE = [(1, 1), (9, 1), (9, 9), (17, 9), (17, 17), (25, 17), (25, 25), (17, 25), (17, 17), (9, 17), (9, 9), (1, 9)]

PICTURES = {
    "DefaultCursor": [(ARROW, BODY)],
    "DrawCursor": [(PENCIL, BODY), (PENCIL_TIP, ACCENT)],
    "EraseCursor": [(ERASER, BODY), (ERASER_BAND, ACCENT)],
    "DropperCursor": [(DROPPER, BODY), (DROPPER_BULB, ACCENT)],
    "FillCursor": [(BUCKET, BODY), (BUCKET_DROP, ACCENT)],
    "ShapeCursor": [(SHAPE, BODY), (SHAPE_CROSS, ACCENT)],
    "PAFillTool": [(PIXEL_LINE, BODY)],
}

if __name__ == "__main__":
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "cursors")
    os.makedirs(folder, exist_ok=True)
    for name, shapes in PICTURES.items():
        write_png(os.path.join(folder, name + ".png"), draw(shapes))

"""Writes the hand-drawn test set of the shipped classifier: drawings made as a player makes them
with a mouse on the ML canvas, never used for training.

    make_hand_drawings.py <out folder>

The shapes and the hand here are this script's own (not the model maker's sketcher): each
drawing sits at its own size and place on an 800 x 450 canvas, turned and stretched a little,
in one or several strokes; the pointer wobbles slowly and trembles, moves at a varying speed,
overshoots the ends of lines and leaves closed shapes open or crossed. Files are stroke files as
the bots' --strokes option reads them: one stroke per line, points "x,y" in the canvas's 0..1
square, (0, 0) bottom left; named <label>_<nn>.txt. Fixed seed; Debian's python3 and numpy.
"""
import math
import os
import sys

import numpy as np

SEED = 4711
PER_LABEL = 12
WIDTH, HEIGHT = 800.0, 450.0
MAX_POINTS = 250


def arc(cx, cy, rx, ry, a0, a1, n=40):
    t = np.linspace(a0, a1, n)
    return np.stack([cx + rx * np.cos(t), cy + ry * np.sin(t)], axis=1)


def poly(*corners):
    return np.array(corners, dtype=float)


def circle(r):
    start = r.uniform(0, 2 * math.pi)
    turn = r.uniform(0.92, 1.08) * 2 * math.pi * r.choice([-1, 1])
    return [arc(0, 0, 1, r.uniform(0.85, 1.0), start, start + turn, 48)]


def square(r):
    c = [(-1, -1), (1, -1), (1, 1), (-1, 1)]
    k = r.integers(4)
    c = c[k:] + c[:k]
    style = r.integers(3)
    if style == 0:
        return [poly(*c, c[0])]
    if style == 1:
        return [poly(c[0], c[1], c[2]), poly(c[2], c[3], c[0])]
    return [poly(c[i], c[(i + 1) % 4]) for i in range(4)]


def triangle(r):
    apex = (r.uniform(-0.5, 0.5), 1.0)
    if r.random() < 0.25:
        apex = (-1.0, 1.0)  # a right angle
    c = [(-1, -0.9), (1, -0.9), apex]
    if r.random() < 0.5:
        return [poly(apex, c[0], c[1], apex)]
    return [poly(c[0], c[1]), poly(c[1], apex), poly(apex, c[0])]


def star(r):
    if r.random() < 0.5:  # the five-line star in one go
        pts = [(math.cos(math.pi / 2 + i * 4 * math.pi / 5), math.sin(math.pi / 2 + i * 4 * math.pi / 5))
               for i in range(6)]
        return [poly(*pts)]
    inner = r.uniform(0.35, 0.5)
    pts = [((1 if i % 2 == 0 else inner) * math.cos(math.pi / 2 + i * math.pi / 5),
            (1 if i % 2 == 0 else inner) * math.sin(math.pi / 2 + i * math.pi / 5)) for i in range(11)]
    return [poly(*pts)]


def heart(r):
    left = np.concatenate([arc(-0.5, 0.4, 0.5, 0.45, 0, math.pi, 20), poly((-1, 0.35), (0, -1))])
    right = left * np.array([-1, 1])
    if r.random() < 0.5:
        return [left, right]
    return [np.concatenate([left, right[::-1]])]


def house(r):
    top = r.uniform(0.0, 0.3)
    body = poly((-0.8, -1), (0.8, -1), (0.8, top), (-0.8, top), (-0.8, -1))
    peak = (r.uniform(-0.2, 0.2), top + r.uniform(0.6, 1.0))
    roof = poly((-1.0, top - 0.05), peak, (1.0, top - 0.05))
    strokes = [body, roof]
    if r.random() < 0.6:
        strokes.append(poly((-0.2, -1), (-0.2, -0.4), (0.2, -0.4), (0.2, -1)))
    if r.random() < 0.4:
        strokes.append(poly((0.35, -0.3), (0.6, -0.3), (0.6, -0.05), (0.35, -0.05), (0.35, -0.3)))
    return strokes


def sun(r):
    core = r.uniform(0.3, 0.55)
    strokes = circle(r)
    strokes = [s * core for s in strokes]
    rays = int(r.integers(6, 13))
    for i in range(rays):
        a = 2 * math.pi * i / rays + r.normal(0, 0.08)
        near, far = core + r.uniform(0.08, 0.2), r.uniform(0.8, 1.05)
        strokes.append(poly((near * math.cos(a), near * math.sin(a)), (far * math.cos(a), far * math.sin(a))))
    return strokes


def cross(r):
    h = r.uniform(-0.15, 0.15)
    return [poly((0, -1), (0, 1)), poly((-r.uniform(0.8, 1), h), (r.uniform(0.8, 1), h))]


def moon(r):
    outer = arc(0, 0, 1, 1, math.pi * 0.35, math.pi * 1.65, 36)
    tip = outer[0]
    # The inner edge bows from one tip to the other towards the outer edge: the crescent.
    y = np.linspace(-tip[1], tip[1], 24)
    inner = np.stack([tip[0] - r.uniform(0.25, 0.65) * (1 - (y / tip[1]) ** 2), y], axis=1)
    return [np.concatenate([outer, inner])] if r.random() < 0.6 else [outer, inner]


def tree(r):
    crown = r.uniform(0.5, 0.7)
    trunk = poly((-0.15, -1), (-0.15, 0.0), (0.15, 0.0), (0.15, -1))
    if r.random() < 0.5:
        top = arc(0, crown, crown, crown * r.uniform(0.85, 1.1), -math.pi / 2 + 0.6, 3 * math.pi / 2 - 0.6, 40)
    else:  # a cloud of bumps
        bumps = int(r.integers(5, 8))
        pts = []
        for b in range(bumps):
            a0 = -math.pi / 2 + 0.5 + b * (2 * math.pi - 1.0) / bumps
            mid = a0 + (2 * math.pi - 1.0) / bumps / 2
            pts.append(arc(crown * 0.8 * math.cos(mid), crown + crown * 0.8 * math.sin(mid), crown * 0.35,
                           crown * 0.35, mid - 1.6, mid + 1.6, 8))
        top = np.concatenate(pts)
    return [trunk, top]


def fish(r):
    body = arc(0, 0, 1, r.uniform(0.4, 0.6), 0.35, 2 * math.pi - 0.35, 40)
    tail = poly(tuple(body[-1]), (1.5, 0.45), (1.5, -0.45), tuple(body[0]))
    strokes = [np.concatenate([body, tail])] if r.random() < 0.5 else [body, tail]
    if r.random() < 0.7:
        strokes.append(arc(-0.55, 0.15, 0.06, 0.06, 0, 2 * math.pi, 8))
    return strokes


def flower(r):
    petals = int(r.integers(5, 9))
    centre = (0, 0.35)
    strokes = [arc(centre[0], centre[1], 0.17, 0.17, 0, 2 * math.pi, 16)]
    for i in range(petals):
        a = 2 * math.pi * i / petals
        strokes.append(arc(centre[0] + 0.38 * math.cos(a), centre[1] + 0.38 * math.sin(a), 0.2, 0.2,
                           a + math.pi, a + 3 * math.pi, 16))
    strokes.append(poly((0, 0.0), (r.uniform(-0.1, 0.1), -1)))
    if r.random() < 0.5:
        strokes.append(arc(0.2, -0.55, 0.2, 0.1, math.pi, 2 * math.pi + math.pi, 12))
    return strokes


def umbrella(r):
    canopy = arc(0, 0, 1, r.uniform(0.6, 0.9), 0, math.pi, 30)
    if r.random() < 0.5:
        rim = poly((-1, 0), (1, 0))
    else:  # scallops
        rim = np.concatenate([arc(-1 + 0.25 + 0.5 * i, 0, 0.25, 0.15, math.pi, 2 * math.pi, 8) for i in range(4)])
    hook = r.uniform(0.12, 0.22)
    handle = np.concatenate([poly((0, 0), (0, -0.85)), arc(-hook, -0.85, hook, hook, 0, -math.pi, 10)])
    return [canopy, rim, handle]


def spiral(r):
    turns = r.uniform(2.0, 3.8)
    t = np.linspace(0, 1, int(40 * turns))
    a = r.uniform(0, 2 * math.pi) + t * turns * 2 * math.pi * r.choice([-1, 1])
    pts = np.stack([t * np.cos(a), t * np.sin(a)], axis=1)
    return [pts if r.random() < 0.5 else pts[::-1]]


SHAPES = {"circle": circle, "square": square, "triangle": triangle, "star": star, "heart": heart,
          "house": house, "sun": sun, "cross": cross, "moon": moon, "tree": tree, "fish": fish,
          "flower": flower, "umbrella": umbrella, "spiral": spiral}


def resample(points, step, r):
    """Where the pointer was seen along a path: closer where the hand is slow."""
    seg = np.linalg.norm(np.diff(points, axis=0), axis=1)
    length = np.concatenate([[0], np.cumsum(seg)])
    total = length[-1]
    if total <= 0:
        return points[:1]
    out, at = [], 0.0
    phase = r.uniform(0, 2 * math.pi)
    while at < total:
        out.append([np.interp(at, length, points[:, 0]), np.interp(at, length, points[:, 1])])
        at += step * (1.0 + 0.6 * math.sin(phase + at / total * 5.0)) * r.uniform(0.6, 1.4)
    out.append(points[-1])
    return np.array(out)


def hand(path, size, r):
    """One stroke as the mouse makes it, in canvas pixels around (0, 0)."""
    path = path * size
    # Overshoot or stop short at the ends of the line.
    for end in (0, -1):
        other = 1 if end == 0 else -2
        if len(path) >= 2:
            d = path[end] - path[other]
            n = np.linalg.norm(d)
            if n > 0:
                path[end] = path[end] + d / n * r.uniform(-0.05, 0.09) * size
    pts = resample(path, max(2.0, size * r.uniform(0.04, 0.09)), r)
    while len(pts) > MAX_POINTS:
        pts = pts[::2]
    t = np.linspace(0, 1, len(pts))
    wobble = np.zeros_like(pts)
    for axis in range(2):
        for k in (1.5, 3.5):
            wobble[:, axis] += r.uniform(0, 0.025) * size * np.sin(2 * math.pi * k * t + r.uniform(0, 2 * math.pi))
    return pts + wobble + r.normal(0, 0.7, pts.shape)


def drawing(label, r):
    strokes = SHAPES[label](r)
    turn = r.normal(0, 0.12)
    stretch = np.array([r.uniform(0.8, 1.25), 1.0])
    mirror = np.array([r.choice([-1, 1]) if label in ("moon", "fish", "spiral") else 1, 1])
    rot = np.array([[math.cos(turn), -math.sin(turn)], [math.sin(turn), math.cos(turn)]])
    strokes = [(s * stretch * mirror) @ rot.T for s in strokes]
    allpts = np.concatenate(strokes)
    lo, hi = allpts.min(axis=0), allpts.max(axis=0)
    centre = (lo + hi) / 2
    # Half the drawing's height in pixels: from a small corner doodle to most of the canvas.
    size = r.uniform(40, 190) / max((hi[1] - lo[1]) / 2, (hi[0] - lo[0]) / 2 * HEIGHT / WIDTH, 0.1)
    half = (hi - lo) / 2 * size
    cx = r.uniform(half[0] + 15, WIDTH - half[0] - 15) if WIDTH - 2 * half[0] > 30 else WIDTH / 2
    cy = r.uniform(half[1] + 15, HEIGHT - half[1] - 15) if HEIGHT - 2 * half[1] > 30 else HEIGHT / 2
    out = []
    for s in strokes:
        pts = hand(s - centre, size, r) + np.array([cx, cy])
        pts[:, 0] = np.clip(pts[:, 0] / WIDTH, 0, 1)
        pts[:, 1] = np.clip(pts[:, 1] / HEIGHT, 0, 1)
        out.append(pts)
    return out


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    r = np.random.default_rng(SEED)
    for label in SHAPES:
        for n in range(PER_LABEL):
            lines = ["# hand-drawn test drawing of '%s' (make_hand_drawings.py, seed %d)" % (label, SEED)]
            for stroke in drawing(label, r):
                lines.append(" ".join("%.4f,%.4f" % (x, y) for x, y in stroke))
            with open(os.path.join(folder, "%s_%02d.txt" % (label, n)), "w") as f:
                f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()

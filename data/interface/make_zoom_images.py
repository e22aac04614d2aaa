#!/usr/bin/python3
"""Writes the overlay pictures of the toolbar's zoom and elevation icons into
data/interface/ as 8-bit RGBA PNG files, at layout size and, with "@2x" before the
extension, at twice that size for windows drawn at scale 2. Each is a strip of two 16 x 16
cells (not selected, selected) that a choice button centres over its texture:

    ZoomInOverlay.png      a magnifying glass with a plus
    ZoomOutOverlay.png     a magnifying glass with a minus
    RiseOverlay.png        an arrow rising from the ground line
    DescendOverlay.png     an arrow sinking towards the ground line

Everything is drawn here from geometry (anti-aliased by supersampling); only the Python
standard library is used. Run from anywhere: /usr/bin/python3 data/interface/make_zoom_images.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SUPER = 4  # samples per pixel side
CELL = 16
INK = ((0.22, 0.23, 0.26), (0.08, 0.30, 0.80))  # not selected, selected


def render(width, height, shade):
    out = []
    for py in range(height):
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SUPER):
                for sx in range(SUPER):
                    r, g, b, a = shade(px + (sx + 0.5) / SUPER, py + (sy + 0.5) / SUPER)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            alpha = acc[3] / (SUPER * SUPER)
            colour = [acc[i] / acc[3] for i in range(3)] if acc[3] > 0 else [0.0, 0.0, 0.0]
            out.append(bytes(int(round(max(0.0, min(1.0, c)) * 255)) for c in colour + [alpha]))
    return out


def segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def strip(inside):
    """inside(x, y) -> bool in cell pixels (0..16); the two cells differ only in ink."""
    def shade_at(scale):
        def shade(x, y):
            x, y = x / scale, y / scale
            cell = 0 if x < CELL else 1
            if inside(x - cell * CELL, y):
                return INK[cell] + (1.0,)
            return (0.0, 0.0, 0.0, 0.0)
        return shade
    return shade_at


def magnifier(plus):
    def inside(x, y):
        cx, cy, r = 6.5, 6.5, 4.6
        ring = abs(math.hypot(x - cx, y - cy) - r) <= 0.85
        handle = segment_distance(x, y, 10.0, 10.0, 14.2, 14.2) <= 1.3
        bar = abs(y - cy) <= 0.75 and abs(x - cx) <= 2.6
        upright = plus and abs(x - cx) <= 0.75 and abs(y - cy) <= 2.6
        return ring or handle or bar or upright
    return inside


def elevation(up):
    def inside(x, y):
        ground = 13.0 <= y <= 14.5 and 2.0 <= x <= 14.0
        tip, tail = (2.0, 10.0) if up else (10.5, 2.0)
        shaft = abs(x - 8.0) <= 0.8 and min(tip, tail) + (1.5 if up else 0.0) <= y <= max(tip, tail) - (0.0 if up else 1.5)
        # The head: a triangle pointing along the arrow.
        head_depth = (y - tip) if up else (tip - y)
        head = 0.0 <= head_depth <= 4.2 and abs(x - 8.0) <= head_depth * 0.85
        return ground or shaft or head
    return inside


def both_scales(name, shade_at):
    base, ext = os.path.splitext(name)
    for scale, file_name in ((1, name), (2, base + "@2x" + ext)):
        width, height = 2 * CELL * scale, CELL * scale
        write_png(os.path.join(HERE, file_name), width, height, render(width, height, shade_at(scale)))


def main():
    both_scales("ZoomInOverlay.png", strip(magnifier(True)))
    both_scales("ZoomOutOverlay.png", strip(magnifier(False)))
    both_scales("RiseOverlay.png", strip(elevation(True)))
    both_scales("DescendOverlay.png", strip(elevation(False)))


if __name__ == "__main__":
    main()

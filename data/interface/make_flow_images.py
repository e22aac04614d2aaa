#!/usr/bin/python3
"""Writes the time-flow buttons' overlay pictures into data/interface/ as 8-bit RGBA PNG
files, at layout size and, with "@2x" before the extension, at twice that size. Each is a
strip of two 14-pixel cells, the button not lit and lit:

    FlowStepBack.png      bar and triangle pointing left (stop, one step back)
    FlowBack.png          triangle pointing left (time flows backward)
    FlowStop.png          square (time stands still)
    FlowForward.png       triangle pointing right (time flows forward)
    FlowStepForward.png   triangle pointing right and bar (stop, one step forward)

Everything is drawn here from geometry (anti-aliased by supersampling); only the Python
standard library is used. Run from anywhere: /usr/bin/python3 data/interface/make_flow_images.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SUPER = 4  # samples per pixel side
CELL = 14  # layout pixels
UNLIT = (0.22, 0.24, 0.27)
LIT = (1.00, 1.00, 1.00)


def triangle(x, y, left, right, pointing_right):
    """Inside an isosceles triangle spanning left..right, 2..12 vertically (cell pixels)."""
    if x < left or x > right:
        return False
    t = (x - left) / (right - left) if pointing_right else (right - x) / (right - left)
    half = 5.0 * (1.0 - t)
    return abs(y - 7.0) <= half


def bar(x, y, left, right):
    return left <= x <= right and 2.0 <= y <= 12.0


GLYPHS = {
    "FlowStepBack.png": lambda x, y: bar(x, y, 2.0, 4.0) or triangle(x, y, 5.0, 12.0, False),
    "FlowBack.png": lambda x, y: triangle(x, y, 3.0, 11.0, False),
    "FlowStop.png": lambda x, y: 3.0 <= x <= 11.0 and 3.0 <= y <= 11.0,
    "FlowForward.png": lambda x, y: triangle(x, y, 3.0, 11.0, True),
    "FlowStepForward.png": lambda x, y: triangle(x, y, 2.0, 9.0, True) or bar(x, y, 10.0, 12.0),
}


def render(glyph, scale):
    width, height = 2 * CELL * scale, CELL * scale
    out = []
    for py in range(height):
        for px in range(width):
            cell = px // (CELL * scale)
            colour = LIT if cell == 1 else UNLIT
            hits = 0
            for sy in range(SUPER):
                for sx in range(SUPER):
                    x = ((px % (CELL * scale)) + (sx + 0.5) / SUPER) / scale
                    y = (py + (sy + 0.5) / SUPER) / scale
                    hits += 1 if glyph(x, y) else 0
            alpha = hits / (SUPER * SUPER)
            out.append(bytes(int(round(c * 255)) for c in colour) + bytes([int(round(alpha * 255))]))
    return width, height, out


def main():
    for name, glyph in GLYPHS.items():
        base, ext = os.path.splitext(name)
        for scale, file_name in ((1, name), (2, base + "@2x" + ext)):
            width, height, pixels = render(glyph, scale)
            write_png(os.path.join(HERE, file_name), width, height, pixels)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the marker that the plug-in host draws under an object a plug-in marked: a 16 by 16
pixel picture of an orange caret pointing up at the object, on a transparent ground.
Python standard library only; the PNG file it writes is committed beside it."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "interface"))
from png_writer import write_png_rows  # noqa: E402

SIZE = 16


def pixel(x, y):
    # A filled triangle, apex at the top middle, with a dark outline one pixel wide.
    cx = (SIZE - 1) / 2.0
    top, bottom = 1, SIZE - 3
    if y < top or y > bottom:
        return (0, 0, 0, 0)
    half = (y - top) * (SIZE / 2.0 - 1) / (bottom - top) + 0.5
    d = abs(x - cx)
    if d > half:
        return (0, 0, 0, 0)
    if d > half - 1.2 or y == bottom:
        return (60, 30, 0, 255)
    return (255, 170, 40, 255)


def main(path):
    write_png_rows(path, SIZE, SIZE, [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)])


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "Plug-in Marker.png")

#!/usr/bin/env python3
"""Writes the marker drawn at the marked points of a body's path: a 16 by 16 pixel picture of
a white disc with a soft edge on a transparent ground; the path's colour tints it where it is
drawn. Python standard library only; the PNG file it writes is committed beside it."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "interface"))
from png_writer import write_png_rows  # noqa: E402

SIZE = 16
RADIUS = 6.0  # pixels, from the picture's centre to the middle of the disc's soft edge


def pixel(x, y):
    c = (SIZE - 1) / 2.0
    d = math.hypot(x - c, y - c)
    # Full inside, fading over a pixel and a half at the edge.
    alpha = max(0.0, min(1.0, (RADIUS + 0.75 - d) / 1.5))
    return (255, 255, 255, int(round(alpha * 255))) if alpha > 0.0 else (0, 0, 0, 0)


def main(path):
    write_png_rows(path, SIZE, SIZE, [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)])


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "Path Marker.png")

#!/usr/bin/env python3
"""Writes the marker the star layer draws at a star with known planets: a 16 by 16 pixel
picture of a red-orange ring on a transparent ground, drawn 8 pixels across around the star.
Python standard library only; the PNG file it writes is committed beside it."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "interface"))
from png_writer import write_png_rows  # noqa: E402

SIZE = 16
COLOUR = (255, 68, 34)  # the markers' factory colour
RADIUS = 6.0            # pixels, from the picture's centre to the middle of the ring
WIDTH = 2.2             # the ring's width, pixels


def pixel(x, y):
    c = (SIZE - 1) / 2.0
    d = abs(math.hypot(x - c, y - c) - RADIUS)
    # Full inside the ring's width, fading over one pixel at its edges.
    alpha = max(0.0, min(1.0, WIDTH / 2.0 + 0.5 - d))
    return COLOUR + (int(round(alpha * 255)),) if alpha > 0.0 else (0, 0, 0, 0)


def main(path):
    write_png_rows(path, SIZE, SIZE, [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)])


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "Extrasolar Marker.png")

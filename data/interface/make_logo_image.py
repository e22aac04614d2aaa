#!/usr/bin/python3
"""Writes the product's logo into data/interface/ as an 8-bit RGBA PNG file of 64 by 64
pixels, Logo.png: a thin ring round a four-pointed star, white, its edges smoothed by
coverage in the alpha channel. The sky view stamps it at its own size near the bottom-right
corner of a copied or saved picture of the sky and of every frame of a recorded movie,
added to what is drawn there. The build copies it into <build>/data/Factory/, the folder
where the program looks for it (string list 5001 item 7, the name string list 10000 item 8).
Only the Python standard library is used. Run from anywhere:
/usr/bin/python3 data/interface/make_logo_image.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 64
SAMPLES = 4  # per side of a pixel, for the coverage of the edges


def inside(x, y):
    """Whether the point (pixels from the top-left corner) is on the ring or the star."""
    cx = cy = SIZE / 2.0
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    if 27.0 <= r <= 30.0:
        return True
    # The star: four points reaching 24 pixels out, its waist 7 pixels from the centre.
    if r > 24.0:
        return False
    angle = math.atan2(dy, dx)
    # The star's edge in polar form: curving in from each tip (24) to the waist (7).
    phase = (angle % (math.pi / 2.0)) / (math.pi / 2.0)  # 0 at a tip, 0.5 at a waist
    t = abs(phase - 0.5) * 2.0  # 1 at a tip, 0 at a waist
    edge = 7.0 + (24.0 - 7.0) * t ** 4.0
    return r <= edge


def main():
    pixels = []
    for y in range(SIZE):
        for x in range(SIZE):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    if inside(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES):
                        hits += 1
            alpha = round(255 * hits / (SAMPLES * SAMPLES))
            pixels.append((255, 255, 255, alpha))
    write_png(os.path.join(HERE, "Logo.png"), SIZE, SIZE, pixels)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Writes the program's own star images (the "Standard" set) as 8-bit RGBA PNG files.

Each image is a white disc with a Gaussian fall-off on black, opaque everywhere: the
drawer tints it with the star's colour and adds it to the sky, so black adds nothing.
The small image is soft (a faint star is mostly its blur), the large one has a harder
core and a wider halo. Run from anywhere; the files are written beside this script:

    /usr/bin/python3 data/stars/make_star_images.py

Only the Python standard library is used (zlib, struct), so the output is the same on
every machine.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SET_NAME = "Standard"

# (file name, side in pixels, core sigma as a fraction of the half side, halo weight)
IMAGES = [
    ("StarSmall.png", 16, 0.42, 0.0),
    ("StarMedium.png", 32, 0.30, 0.10),
    ("StarLarge.png", 64, 0.20, 0.18),
]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def star_pixels(side, sigma, halo):
    rows = []
    half = side / 2.0
    for y in range(side):
        row = bytearray([0])  # filter type 0 for every row
        for x in range(side):
            # Distance from the centre in half sides (pixel centres at +0.5).
            dx = (x + 0.5 - half) / half
            dy = (y + 0.5 - half) / half
            r2 = dx * dx + dy * dy
            value = math.exp(-r2 / (2.0 * sigma * sigma))
            if halo > 0.0:
                value += halo * math.exp(-r2 / (2.0 * (2.5 * sigma) ** 2))
            # Nothing outside the inscribed circle, so that the square never shows.
            if r2 >= 1.0:
                value = 0.0
            level = max(0, min(255, int(round(255.0 * min(1.0, value)))))
            row += bytes((level, level, level, 255))
        rows.append(bytes(row))
    return b"".join(rows)


def write_png(path, side, pixels):
    header = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(data)


def main():
    folder = os.path.join(HERE, SET_NAME)
    os.makedirs(folder, exist_ok=True)
    for name, side, sigma, halo in IMAGES:
        write_png(os.path.join(folder, name), side, star_pixels(side, sigma, halo))


if __name__ == "__main__":
    main()

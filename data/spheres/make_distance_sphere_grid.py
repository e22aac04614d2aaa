#!/usr/bin/python3
"""Writes the program's own grid texture of the distance spheres, DistanceSphereGrid.png.

The texture wraps the whole sphere: s runs once round in longitude, t from the south pole
(0) to the north pole (1). It holds 32 cells round and 16 from pole to pole, their lines
white and the cells a dim grey, opaque everywhere: the drawing tints it with the sphere's
colour and adds it to the sky. Run from anywhere; the file is written beside this script:

    /usr/bin/python3 data/spheres/make_distance_sphere_grid.py

Only the Python standard library is used (zlib, struct), so the output is the same on
every machine.
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 512, 256
CELLS = 32          # round the sphere; half as many from pole to pole
LINE = 2            # pixels of a grid line
LINE_GREY, CELL_GREY = 255, 90


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def pixels():
    cell = WIDTH // CELLS
    rows = []
    for y in range(HEIGHT):
        row = bytearray([0])
        for x in range(WIDTH):
            on_line = (x % cell) < LINE or (y % cell) < LINE
            g = LINE_GREY if on_line else CELL_GREY
            row += bytes((g, g, g, 255))
        rows.append(bytes(row))
    return b"".join(rows)


def main():
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels(), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(HERE, "DistanceSphereGrid.png"), "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main()

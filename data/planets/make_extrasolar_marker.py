#!/usr/bin/env python3
"""Writes the marker the star layer draws at a star with known planets: a 16 by 16 pixel
picture of a red-orange ring on a transparent ground, drawn 8 pixels across around the star.
Python standard library only; the PNG file it writes is committed beside it."""
import math
import struct
import sys
import zlib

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


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main(path):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(SIZE)) for y in range(SIZE))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "Extrasolar Marker.png")

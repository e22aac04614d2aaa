#!/usr/bin/env python3
"""Writes Compression Test Picture.png: the picture the movie compression dialog shows its
settings on. A dusk sky over a dark horizon, stars of a few brightnesses, a crescent moon
and a row of colour bars along the bottom: smooth gradients, fine points and hard edges,
the three things compression treats differently. Python standard library only; the PNG file
is committed, run this again to make it anew."""
import math
import random
import struct
import zlib

WIDTH, HEIGHT = 160, 120
HORIZON = 92
BARS = [(255, 255, 255), (255, 255, 0), (0, 255, 255), (0, 255, 0), (255, 0, 255), (255, 0, 0), (0, 0, 255), (0, 0, 0)]


def sky(y):
    t = y / HORIZON
    top, low = (8, 12, 40), (200, 110, 60)
    t = t ** 2.2
    return tuple(int(a + (b - a) * t) for a, b in zip(top, low))


def main():
    pixels = [[(0, 0, 0)] * WIDTH for _ in range(HEIGHT)]
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if y < HORIZON:
                pixels[y][x] = sky(y)
            else:
                pixels[y][x] = (18, 22, 16)
    rng = random.Random(5)
    for _ in range(60):
        x, y = rng.randrange(WIDTH), rng.randrange(HORIZON - 30)
        b = rng.choice((120, 180, 255))
        pixels[y][x] = (b, b, min(255, b + 20))
    # The crescent: a disc less a disc beside it.
    cx, cy, r = 118, 26, 11
    for y in range(cy - r, cy + r + 1):
        for x in range(cx - r, cx + r + 1):
            if math.hypot(x - cx, y - cy) <= r and math.hypot(x - cx - 6, y - cy + 2) > r:
                pixels[y][x] = (245, 240, 210)
    bar = WIDTH // len(BARS)
    for y in range(HEIGHT - 14, HEIGHT):
        for x in range(WIDTH):
            pixels[y][x] = BARS[min(x // bar, len(BARS) - 1)]
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open("Compression Test Picture.png", "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()

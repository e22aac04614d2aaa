#!/usr/bin/python3
"""Writes the program's own clear-sky textures, one a body with an atmosphere, as 8-bit
RGBA PNG files: "<English name>_ClearSky.png".

The "Sky" fragment shader looks the colour of each pixel of the daylight sky up in them:
across (s, 64 columns) the Sun's altitude from -18 degrees (the end of astronomical
twilight, black) to +15 degrees (full daylight); down the image (t, 32 rows) the pixel's
own altitude, from the horizon in the first row to the zenith in the last. The colours
are simple models, not measurements: the day sky deepens from a pale horizon to a
saturated zenith, and a warm band lies along the horizon while the Sun is near it. The
shader scales the colour by the daylight fade, the air and the eclipse.

Run from anywhere; the files are written beside this script:

    /usr/bin/python3 data/sky/make_clear_sky_images.py

Only the Python standard library is used (zlib, struct), so the output is the same on
every machine.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH = 64   # Sun altitude
HEIGHT = 32  # pixel altitude
LOWEST_SUN = -18.0
HIGHEST_SUN = 15.0

# (body, zenith colour, horizon colour, twilight colour along the horizon), linear 0..1
BODIES = [
    ("Earth", (0.25, 0.45, 0.90), (0.70, 0.80, 0.95), (1.00, 0.55, 0.25)),
    ("Mars", (0.70, 0.55, 0.40), (0.85, 0.70, 0.55), (0.45, 0.60, 0.90)),
]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def mix(a, b, w):
    return tuple(x + (y - x) * w for x, y in zip(a, b))


def sky_pixels(zenith, horizon, twilight):
    rows = []
    for row in range(HEIGHT):
        up = row / (HEIGHT - 1)  # 0 at the horizon, 1 at the zenith
        line = bytearray([0])  # filter type 0 for every row
        for column in range(WIDTH):
            sun = LOWEST_SUN + (HIGHEST_SUN - LOWEST_SUN) * column / (WIDTH - 1)
            day = ((sun - LOWEST_SUN) / (HIGHEST_SUN - LOWEST_SUN)) ** 2
            base = mix(zenith, horizon, (1.0 - up) ** 2)
            # The warm band: strongest with the Sun just below the horizon, low in the sky.
            band = math.exp(-((sun + 2.0) / 6.0) ** 2) * (1.0 - up) ** 4 * 0.6
            colour = tuple(min(1.0, b * day + t * band * (0.3 + day)) for b, t in zip(base, twilight))
            line += bytes(int(round(c * 255.0)) for c in colour) + b"\xff"
        rows.append(bytes(line))
    return b"".join(rows)


def write_png(path, pixels):
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)  # 8-bit RGBA
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(data)


def main():
    for name, zenith, horizon, twilight in BODIES:
        write_png(os.path.join(HERE, name + "_ClearSky.png"), sky_pixels(zenith, horizon, twilight))


if __name__ == "__main__":
    main()

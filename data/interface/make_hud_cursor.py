#!/usr/bin/python3
"""Writes the dome heads-up display's cursor, HUDCursor.png, into data/interface/ as an 8-bit
RGBA PNG file of 64 by 64 pixels and, as HUDCursor@2x.png, at twice that size.

The cursor is drawn white on transparency, because the display tints it with the cursor
colour of its preferences: a ring around the pointed place with four ticks reaching in
towards it (the gaps let the object show), and a thin dark rim so that it stays visible
over a bright sky. The display draws it centred on the pointer and turned with the dome's
text angle, so it is symmetrical.

Everything is drawn here from geometry (anti-aliased by supersampling); only the Python
standard library is used. Run from anywhere: /usr/bin/python3 data/interface/make_hud_cursor.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SUPER = 4  # samples per pixel side
SIZE = 64  # layout pixels


def coverage(x, y):
    """(white, dark) coverage at a point of the unit square (0..1 each way)."""
    dx, dy = x - 0.5, y - 0.5
    r = math.hypot(dx, dy)
    white = 0.0
    # The ring: radius 0.36, 0.05 wide.
    if abs(r - 0.36) <= 0.025:
        white = 1.0
    # Four ticks from the ring in towards the centre, stopping short of it.
    if 0.12 <= r <= 0.36 and (abs(dx) <= 0.02 or abs(dy) <= 0.02):
        white = 1.0
    dark = 0.0
    if white == 0.0:
        if abs(r - 0.36) <= 0.045:
            dark = 1.0
        if 0.10 <= r <= 0.38 and (abs(dx) <= 0.04 or abs(dy) <= 0.04):
            dark = 1.0
    return white, dark


def render(size):
    out = []
    n = SUPER * SUPER
    for py in range(size):
        for px in range(size):
            white = dark = 0.0
            for sy in range(SUPER):
                for sx in range(SUPER):
                    w, d = coverage((px + (sx + 0.5) / SUPER) / size, (py + (sy + 0.5) / SUPER) / size)
                    white += w
                    dark += d
            white /= n
            dark = dark / n * 0.6
            alpha = min(1.0, white + dark)
            grey = white / alpha if alpha > 0 else 0.0
            v = int(round(255 * grey))
            out.append((v, v, v, int(round(255 * alpha))))
    return out


def main():
    for scale, suffix in ((1, ""), (2, "@2x")):
        size = SIZE * scale
        write_png(os.path.join(HERE, "HUDCursor%s.png" % suffix), size, size, render(size))


if __name__ == "__main__":
    main()

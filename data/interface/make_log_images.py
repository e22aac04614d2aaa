#!/usr/bin/python3
"""Writes the observing-log icon of the toolbar's log pane into data/interface/ as an 8-bit
RGBA PNG file, at layout size (16 x 18) and, with "@2x" before the extension, at twice that
size for windows drawn at scale 2:

    LogEntry.png     a ruled notebook page with a pencil stroke across its corner

Drawn here from geometry (anti-aliased by supersampling); only the Python standard library
is used. Run from anywhere: /usr/bin/python3 data/interface/make_log_images.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import render_supersampled, write_png  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SUPER = 4
WIDTH, HEIGHT = 16, 18
PAPER = (0.97, 0.95, 0.86)
EDGE = (0.35, 0.33, 0.28)
RULE = (0.45, 0.60, 0.85)
PENCIL = (0.85, 0.45, 0.10)


def shade(x, y):
    """Layout coordinates; answers (r, g, b, a)."""
    # The pencil, a thick stroke from the lower right towards the middle.
    px, py = x - 9.5, y - 12.5
    along = (px - py) / 2 ** 0.5
    across = (px + py) / 2 ** 0.5
    if -4.0 <= along <= 4.5 and abs(across) <= 1.1:
        return PENCIL + (1.0,)
    if 1.5 <= x <= 13.5 and 1.0 <= y <= 17.0:
        if x < 2.5 or x > 12.5 or y < 2.0 or y > 16.0:
            return EDGE + (1.0,)
        if 4.0 <= x <= 11.0 and any(abs(y - r) < 0.45 for r in (5.0, 8.0, 11.0, 14.0)):
            return RULE + (1.0,)
        return PAPER + (1.0,)
    return (0.0, 0.0, 0.0, 0.0)


def render(scale):
    return render_supersampled(shade, WIDTH, HEIGHT, scale, SUPER)


if __name__ == "__main__":
    for scale, suffix in ((1, ""), (2, "@2x")):
        w, h, pixels = render(scale)
        write_png(os.path.join(HERE, "LogEntry" + suffix + ".png"), w, h, pixels)

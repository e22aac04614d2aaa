#!/usr/bin/env python3
"""Writes the divider textures (theme textures 3 to 6: light and dark, for a bar between an
upper and a lower view and for one between a left and a right view) into this folder, at 1x
and at 2x ("<name>@2x.png", used when the window scale is 2). Each is a short bevelled strip
that the divider stretches over its frame: lit on its first edge, shaded on its last.
Python standard library only; the PNG files are committed.

    python3 make_divider_images.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png_rows  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def profile(t, dark):
    """Grey (0..1) across the bar, t from 0 (first edge) to 1 (last edge)."""
    base = 0.22 if dark else 0.80
    if t < 0.15:
        return base + (0.10 if dark else 0.14)  # lit edge
    if t > 0.85:
        return base - (0.12 if dark else 0.30)  # shaded edge
    return base + (0.04 - 0.08 * t)  # a soft fall across the face


def strip(across, along, vertical, dark):
    rows = []
    height = along if vertical else across
    width = across if vertical else along
    for y in range(height):
        row = []
        for x in range(width):
            t = ((x if vertical else y) + 0.5) / across
            v = int(round(255 * max(0.0, min(1.0, profile(t, dark)))))
            row.append((v, v, v, 255))
        rows.append(row)
    return rows


def main():
    names = {
        (False, False): "DividerLightHorizontal",
        (True, False): "DividerLightVertical",
        (False, True): "DividerDarkHorizontal",
        (True, True): "DividerDarkVertical",
    }
    for (vertical, dark), name in names.items():
        for scale, suffix in ((1, ""), (2, "@2x")):
            across, along = 8 * scale, 16 * scale
            width, height = (across, along) if vertical else (along, across)
            write_png_rows(os.path.join(HERE, name + suffix + ".png"), width, height, strip(across, along, vertical, dark))


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Writes the two pictures of the observer's own feet into data/interface/ as 8-bit RGBA PNG
files of 256 by 128 pixels, drawn at the bottom of the sky window under the nadir when the
sky overlay is on:

    BodySuit.png   an observer standing on the Earth: two dark leather shoes under the hems of
                   blue trousers
    SpaceSuit.png  anywhere else: the white, ribbed boots of a space suit with grey soles

The toes point up the picture, towards the horizon; the bottom edge of the picture is the
bottom of the window. The scene draws them alpha-tested, so each pixel is either fully
covered or fully clear. Only the Python standard library is used. Run from anywhere:
/usr/bin/python3 data/interface/make_suit_images.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 256, 128
CLEAR = (0, 0, 0, 0)


def inside_foot(x, y, centre, width, toe, heel):
    """Whether (x, y) lies in a foot: a rounded toe at row toe, straight sides down to heel."""
    half = width / 2.0
    dx = (x - centre) / half
    if abs(dx) > 1.0 or y > heel:
        return False
    cap = toe + half * 1.2
    if y >= cap:
        return True
    dy = (cap - y) / (half * 1.2)
    return dx * dx + dy * dy <= 1.0


def shade(colour, light):
    return tuple(max(0, min(255, int(round(c * light)))) for c in colour) + (255,)


def body_suit(x, y):
    for centre in (92, 164):
        # Trouser legs from row 84 to the bottom, a little wider than the shoes.
        if abs(x - centre) <= 27 and y >= 84:
            light = 0.85 + 0.15 * math.cos((x - centre) / 27.0 * 1.4)
            if y < 88:
                light *= 0.7  # the hem's shadow on the shoe
            return shade((46, 62, 104), light)
        if inside_foot(x, y, centre, 46, 30, 90):
            light = 0.75 + 0.35 * math.cos((x - centre) / 23.0 * 1.3) - 0.15 * (y - 30) / 60.0
            if abs(x - centre) <= 2 and 50 <= y <= 80 and y % 6 < 3:
                return shade((210, 200, 180), 1.0)  # laces
            return shade((78, 46, 26), light)
    return CLEAR


def space_suit(x, y):
    for centre in (88, 168):
        if inside_foot(x, y, centre, 64, 18, 128):
            half = 32.0
            rim = abs(x - centre) > half - 4 or (y < 30 and not inside_foot(x, y, centre, 56, 22, 128))
            if rim:
                return shade((96, 98, 104), 1.0)  # the sole showing round the boot
            light = 0.80 + 0.25 * math.cos((x - centre) / half * 1.5)
            if y > 70 and (y - 70) % 10 < 2:
                light *= 0.78  # ribs of the boot's cuff
            return shade((236, 238, 242), light)
    return CLEAR


def write(name, paint):
    pixels = [paint(x, y) for y in range(HEIGHT) for x in range(WIDTH)]
    write_png(os.path.join(HERE, name), WIDTH, HEIGHT, pixels)


if __name__ == "__main__":
    write("BodySuit.png", body_suit)
    write("SpaceSuit.png", space_suit)

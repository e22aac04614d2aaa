#!/usr/bin/python3
"""Writes the LCD pictures of the time displays into data/interface/ as 8-bit RGBA PNG files,
each at layout size and, with "@2x" before the extension, at twice that size:

    LCDDigitsLarge*.png   the large digit strip: 11 cells of 13 x 20 pixels, the digits 0-9
                          as seven segments and a blank cell, opaque on the LCD's face;
                          normal, keyboard target
                          (reversed: light digits on a dark cell) and both for night viewing
    LCDDigitsSmall*.png   the small digit strip: 10 cells of 9 x 14 pixels, the digits 0-9 (the
                          seconds), at the left of a 128 x 16 picture; its 7 x 11 cells in a
                          70 x 11 picture were resampled to 64 x 8 and drew 4 x 8 digits that
                          could not be told apart
    LCDColon*.png         the colon between hours and minutes (5 x 20)
    LCDLeft/Middle/Right/RightPopup(Night).png
                          the LCD strip's background: a rounded left end (8 x 32), a middle
                          piece stretched across (4 x 32), the right end (8 x 32) and the right
                          end with a pop-up arrow (22 x 32), and that end for night viewing

Drawn here from geometry (anti-aliased by supersampling), reusing the PNG writer of the
button pictures. Run from anywhere: /usr/bin/python3 data/interface/make_lcd_images.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_button_images import HERE, render  # noqa: E402
from png_writer import write_png  # noqa: E402

# Segments a..g of each digit (a top, b top right, c bottom right, d bottom, e bottom left,
# f top left, g middle).
SEGMENTS = ["abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"]

INK = (0.10, 0.14, 0.10, 1.0)          # day digits on the light LCD
INK_OFF = (0.10, 0.14, 0.10, 0.08)     # the faint unlit segments
LIT_REVERSED = (0.86, 0.93, 0.80, 1.0)  # keyboard target: light digits on a dark cell
CELL_REVERSED = (0.16, 0.24, 0.16, 1.0)
NIGHT = (0.90, 0.12, 0.08, 1.0)
NIGHT_OFF = (0.90, 0.12, 0.08, 0.10)
NIGHT_REVERSED_CELL = (0.45, 0.05, 0.03, 1.0)
NIGHT_REVERSED_LIT = (1.0, 0.55, 0.45, 1.0)
LCD_FACE = (0.71, 0.76, 0.64)
LCD_FACE_NIGHT = (0.12, 0.02, 0.02)
# The small strip's picture: a power of two each way, so that the texture is uploaded as it is
# drawn; a picture of another size is resampled to the nearest power of two on its way into
# OpenGL, and thin digits blur into grey.
SMALL_STRIP = (128, 16)


def segment_shape(seg, w, h, t):
    """The segment as a set of (x0, y0, x1, y1) boxes with bevelled ends, cell w x h, thickness t."""
    m = t * 0.5 + 0.6  # inset from the cell's edge
    mid = h / 2.0
    boxes = {
        "a": (m + t * 0.5, m, w - m - t * 0.5, m + t, "h"),
        "d": (m + t * 0.5, h - m - t, w - m - t * 0.5, h - m, "h"),
        "g": (m + t * 0.5, mid - t / 2, w - m - t * 0.5, mid + t / 2, "h"),
        "f": (m, m + t * 0.5, m + t, mid - t * 0.3, "v"),
        "b": (w - m - t, m + t * 0.5, w - m, mid - t * 0.3, "v"),
        "e": (m, mid + t * 0.3, m + t, h - m - t * 0.5, "v"),
        "c": (w - m - t, mid + t * 0.3, w - m, h - m - t * 0.5, "v"),
    }
    return boxes[seg]


def inside_segment(x, y, box):
    x0, y0, x1, y1, kind = box
    if not (x0 <= x <= x1 and y0 <= y <= y1):
        return False
    # Bevelled ends: the segment narrows to a point at each end.
    if kind == "h":
        half = (y1 - y0) / 2.0
        cy = (y0 + y1) / 2.0
        return abs(y - cy) <= min(x - x0, x1 - x) + half * 0.2
    half = (x1 - x0) / 2.0
    cx = (x0 + x1) / 2.0
    return abs(x - cx) <= min(y - y0, y1 - y) + half * 0.2


def over(colour, base):
    """colour laid over an opaque base; colour itself without one."""
    if base is None:
        return colour
    a = colour[3]
    return tuple(colour[i] * a + base[i] * (1.0 - a) for i in range(3)) + (1.0,)


def write_strip(name, cells, cw, ch, t, lit, unlit, cell_colour=None, size=None):
    """size: the picture's (width, height) when larger than the cells, the rest transparent."""
    for scale, suffix in ((1, ""), (2, "@2x")):
        w, h = size if size else (cells * cw, ch)

        def shade(x, y, s=scale):
            x /= s
            y /= s
            if x >= cells * cw or y >= ch:
                return (0.0, 0.0, 0.0, 0.0)
            cell = int(x // cw)
            lx = x - cell * cw
            on = SEGMENTS[cell] if cell < len(SEGMENTS) else ""
            for seg in "abcdefg":
                if inside_segment(lx, y, segment_shape(seg, cw, ch, t)):
                    return lit if seg in on else over(unlit, cell_colour)
            return cell_colour if cell_colour else (0.0, 0.0, 0.0, 0.0)

        write_png(os.path.join(HERE, name + suffix + ".png"), w * scale, h * scale, render(w * scale, h * scale, shade))


def write_colon(name, colour):
    for scale, suffix in ((1, ""), (2, "@2x")):
        w, h = 5, 20

        def shade(x, y, s=scale):
            x /= s
            y /= s
            for cy in (6.5, 13.5):
                if (x - 2.5) ** 2 + (y - cy) ** 2 <= 1.8 ** 2:
                    return colour
            return (0.0, 0.0, 0.0, 0.0)

        write_png(os.path.join(HERE, name + suffix + ".png"), w * scale, h * scale, render(w * scale, h * scale, shade))


def write_piece(name, w, h, face, edge, rounded_left, rounded_right, arrow=None):
    """A piece of the LCD strip: a face framed by a darker rim, corners rounded at the ends."""
    r = 5.0

    def inside(x, y):
        if rounded_left and x < r:
            for cy in (r, h - r):
                if (y < r and cy == r) or (y > h - r and cy == h - r):
                    return (x - r) ** 2 + (y - cy) ** 2 <= r * r
        if rounded_right and x > w - r:
            for cy in (r, h - r):
                if (y < r and cy == r) or (y > h - r and cy == h - r):
                    return (x - (w - r)) ** 2 + (y - cy) ** 2 <= r * r
        return 0 <= x <= w and 0 <= y <= h

    for scale, suffix in ((1, ""), (2, "@2x")):
        def shade(x, y, s=scale):
            x /= s
            y /= s
            if not inside(x, y):
                return (0.0, 0.0, 0.0, 0.0)
            rim = y < 1.2 or y > h - 1.2 or (rounded_left and x < 1.2) or (rounded_right and x > w - 1.2)
            if arrow is not None:
                ax, ay, colour = arrow
                # A small downward triangle of 7 x 4 pixels.
                if ay <= y <= ay + 4 and abs(x - ax) <= (ay + 4 - y) * 0.9:
                    return colour
            if rim:
                return edge + (1.0,)
            return face + (1.0,)

        write_png(os.path.join(HERE, name + suffix + ".png"), w * scale, h * scale, render(w * scale, h * scale, shade))


def main():
    # The normal strips are opaque on the LCD's face, so that a digit drawn alone covers the
    # one before it.
    face = LCD_FACE + (1.0,)
    night_face = LCD_FACE_NIGHT + (1.0,)
    write_strip("LCDDigitsLarge", 11, 13, 20, 2.4, INK, INK_OFF, face)
    write_strip("LCDDigitsLargeTarget", 11, 13, 20, 2.4, LIT_REVERSED, (0.86, 0.93, 0.80, 0.10), CELL_REVERSED)
    write_strip("LCDDigitsLargeNight", 11, 13, 20, 2.4, NIGHT, NIGHT_OFF, night_face)
    write_strip("LCDDigitsLargeTargetNight", 11, 13, 20, 2.4, NIGHT_REVERSED_LIT, (1.0, 0.55, 0.45, 0.10),
                NIGHT_REVERSED_CELL)
    write_strip("LCDDigitsSmall", 10, 9, 14, 1.8, INK, INK_OFF, face, SMALL_STRIP)
    write_strip("LCDDigitsSmallTarget", 10, 9, 14, 1.8, LIT_REVERSED, (0.86, 0.93, 0.80, 0.10), CELL_REVERSED, SMALL_STRIP)
    write_strip("LCDDigitsSmallNight", 10, 9, 14, 1.8, NIGHT, NIGHT_OFF, night_face, SMALL_STRIP)
    write_strip("LCDDigitsSmallTargetNight", 10, 9, 14, 1.8, NIGHT_REVERSED_LIT, (1.0, 0.55, 0.45, 0.10),
                NIGHT_REVERSED_CELL, SMALL_STRIP)
    write_colon("LCDColon", INK)
    write_colon("LCDColonNight", NIGHT)
    edge = (0.30, 0.34, 0.28)
    write_piece("LCDLeft", 8, 32, LCD_FACE, edge, True, False)
    write_piece("LCDMiddle", 4, 32, LCD_FACE, edge, False, False)
    write_piece("LCDRight", 8, 32, LCD_FACE, edge, False, True)
    write_piece("LCDRightPopup", 22, 32, LCD_FACE, edge, False, True, (12.0, 14.0, INK))
    write_piece("LCDRightPopupNight", 22, 32, LCD_FACE_NIGHT, (0.35, 0.05, 0.05), False, True, (12.0, 14.0, NIGHT))


if __name__ == "__main__":
    main()

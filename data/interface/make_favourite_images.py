#!/usr/bin/python3
"""Writes the favourites browser's icons into data/interface/ as 8-bit RGBA PNG files, at
layout size and, with "@2x" before the extension, at twice that size for windows drawn at
scale 2:

    FavouriteDocument.png  16 x 16: a sky chart, a dark page with a horizon and three stars
    FavouriteFolder.png    16 x 16: a folder with a tab
    FavouriteInfo.png      72 x 13: the info button in six cells of 12 x 13 side by side
                           (off, on, pressed, inactive off, inactive on, disabled), an "i" in a
                           round button
    FavouriteMedia.png     16 x 16: a film frame with a play mark (movies, sounds, pictures)
    MediaPlay.png, MediaPause.png, MediaStop.png, MediaStopRewind.png
                           16 x 16: the media rows' buttons, a dark mark on a light round key
    PopupIndicator.png     8 x 5: the small arrow after a choice that opens a menu

Drawn here from geometry (anti-aliased by supersampling); only the Python standard library
is used. Run from anywhere: /usr/bin/python3 data/interface/make_favourite_images.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import render_supersampled, write_png  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SUPER = 4
CLEAR = (0.0, 0.0, 0.0, 0.0)


def document(x, y):
    if 2.0 <= x <= 14.0 and 1.0 <= y <= 15.0:
        if x < 3.0 or x > 13.0 or y < 2.0 or y > 14.0:
            return (0.25, 0.27, 0.35, 1.0)
        for sx, sy in ((5.5, 5.0), (10.0, 4.0), (8.5, 8.0)):
            if (x - sx) ** 2 + (y - sy) ** 2 <= 0.8:
                return (1.0, 0.95, 0.7, 1.0)
        if y > 11.0 - 0.15 * (x - 3.0):
            return (0.20, 0.45, 0.25, 1.0)
        return (0.10, 0.14, 0.35, 1.0)
    return CLEAR


def folder(x, y):
    body = 1.5 <= x <= 14.5 and 4.0 <= y <= 14.0
    tab = 1.5 <= x <= 7.0 and 2.5 <= y <= 4.0
    if body or tab:
        edge = x < 2.3 or x > 13.7 or y > 13.2 or (tab and y < 3.3) or (body and y < 4.8 and x > 7.0)
        return (0.55, 0.45, 0.15, 1.0) if edge else (0.98, 0.82, 0.40, 1.0)
    return CLEAR


def info_cell(cell):
    fills = [(0.85, 0.85, 0.88), (0.35, 0.55, 0.90), (0.25, 0.40, 0.75), (0.90, 0.90, 0.90), (0.60, 0.70, 0.88),
             (0.93, 0.93, 0.93)]
    fill = fills[cell]
    mark = (1.0, 1.0, 1.0) if cell in (1, 2, 4) else (0.30, 0.30, 0.35)

    def shade(x, y):
        dx, dy = x - 6.0, y - 6.5
        if dx * dx + dy * dy > 5.6 ** 2:
            return CLEAR
        if dx * dx + dy * dy > 4.9 ** 2:
            return (0.40, 0.40, 0.45, 1.0)
        if abs(dx) <= 0.8 and (-0.8 <= dy <= 3.5 or -3.6 <= dy <= -2.2):
            return mark + (1.0,)
        return fill + (1.0,)
    return shade


def info(x, y):
    cell = min(5, int(x // 12.0))
    return info_cell(cell)(x - 12.0 * cell, y)


def media(x, y):
    if 1.5 <= x <= 14.5 and 2.5 <= y <= 13.5:
        if x < 3.5 or x > 12.5:
            hole = (int(y) % 3 == 1) and (2.0 <= x <= 3.0 or 13.0 <= x <= 14.0)
            return (0.95, 0.95, 0.95, 1.0) if hole else (0.20, 0.20, 0.25, 1.0)
        if x >= 6.0 and abs(y - 8.0) <= (11.0 - x) * 0.75 and x <= 11.0:
            return (1.0, 1.0, 1.0, 1.0)
        return (0.25, 0.45, 0.75, 1.0)
    return CLEAR


def key(mark):
    def shade(x, y):
        dx, dy = x - 8.0, y - 8.0
        if dx * dx + dy * dy > 7.4 ** 2:
            return CLEAR
        if mark(x, y):
            return (0.15, 0.15, 0.20, 1.0)
        if dx * dx + dy * dy > 6.7 ** 2:
            return (0.45, 0.45, 0.50, 1.0)
        return (0.92, 0.92, 0.94, 1.0)
    return shade


def play_mark(x, y):
    return 6.0 <= x <= 11.5 and abs(y - 8.0) <= (11.5 - x) * 0.62


def pause_mark(x, y):
    return 4.5 <= y <= 11.5 and (5.0 <= x <= 7.0 or 9.0 <= x <= 11.0)


def stop_mark(x, y):
    return 5.0 <= x <= 11.0 and 5.0 <= y <= 11.0


def stop_rewind_mark(x, y):
    return (4.5 <= x <= 6.0 and 4.5 <= y <= 11.5) or (6.5 <= x <= 11.5 and abs(y - 8.0) <= (x - 6.5) * 0.7)


def popup_indicator(x, y):
    return (0.25, 0.25, 0.30, 1.0) if y <= 5.0 and abs(x - 4.0) <= (5.0 - y) * 0.8 else CLEAR


def render(shade, width, height, scale):
    return render_supersampled(shade, width, height, scale, SUPER)


if __name__ == "__main__":
    for name, shade, width, height in (("FavouriteDocument", document, 16, 16), ("FavouriteFolder", folder, 16, 16),
                                       ("FavouriteInfo", info, 72, 13), ("FavouriteMedia", media, 16, 16),
                                       ("MediaPlay", key(play_mark), 16, 16), ("MediaPause", key(pause_mark), 16, 16),
                                       ("MediaStop", key(stop_mark), 16, 16),
                                       ("MediaStopRewind", key(stop_rewind_mark), 16, 16),
                                       ("PopupIndicator", popup_indicator, 8, 5)):
        for scale, suffix in ((1, ""), (2, "@2x")):
            w, h, pixels = render(shade, width, height, scale)
            write_png(os.path.join(HERE, name + suffix + ".png"), w, h, pixels)

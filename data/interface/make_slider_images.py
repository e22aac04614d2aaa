#!/usr/bin/env python3
"""Writes the knob and track images of the sliders into this folder, at 1x and at 2x
("<name>@2x.png", used when the window scale is 2). Python standard library only; the PNG
files are committed. Shapes are drawn as signed distances and anti-aliased by covering
each pixel with 4 x 4 samples.

    python3 make_slider_images.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png_rows  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def render(width, height, shade):
    """shade(x, y) -> (r, g, b, a) in 0..1 at a point in pixel units, or None outside."""
    n = 4
    rows = []
    for j in range(height):
        row = []
        for i in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sj in range(n):
                for si in range(n):
                    c = shade(i + (si + 0.5) / n, j + (sj + 0.5) / n)
                    if c is None:
                        continue
                    r, g, b, a = c
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            a = acc[3] / (n * n)
            if acc[3] > 0:
                rgb = [acc[k] / acc[3] for k in range(3)]
            else:
                rgb = [0.0, 0.0, 0.0]
            row.append(tuple(int(round(255 * max(0.0, min(1.0, v)))) for v in rgb + [a]))
        rows.append(row)
    return rows


def rounded_box(x, y, left, top, right, bottom, radius):
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return math.hypot(x - cx, y - cy) - radius


def metal(t):
    """A brushed-steel grey from light (t = 0, top) to darker (t = 1, bottom)."""
    v = 0.93 - 0.35 * t
    return (v, v, v * 1.02)


def knob(width, height, s, point):
    """A rounded knob; point: None, 'down' (pointed bottom), 'left' or 'right' (a flat side
    where the value is)."""

    def shade(x, y):
        x /= s
        y /= s
        w = width
        h = height
        if point == "down":
            body = rounded_box(x, y, 0.5, 0.5, w - 0.5, h * 0.62, 3.0)
            # A triangle below the body, its tip at the bottom centre.
            tip = max(abs(x - w / 2) - (h - 0.5 - y) * (w / 2 - 0.5) / (h * 0.42), -(y - h * 0.55), y - (h - 0.5))
            d = min(body, tip)
        elif point == "left":
            d = max(rounded_box(x, y, -4.0, 0.5, w - 0.5, h - 0.5, 3.0), -x + 0.5)
        elif point == "right":
            d = max(rounded_box(x, y, 0.5, 0.5, w + 4.0, h - 0.5, 3.0), x - (w - 0.5))
        else:
            d = rounded_box(x, y, 0.5, 0.5, w - 0.5, h - 0.5, 3.5)
        if d > 0.0:
            return None
        t = y / h
        r, g, b = metal(t)
        if d > -1.0:  # the dark rim
            return (0.25, 0.27, 0.3, 1.0)
        if d > -2.0 and y < h * 0.5:  # a highlight on the upper edge
            return (1.0, 1.0, 1.0, 1.0)
        # Three grip lines down the middle.
        mid = w / 2
        if point in (None, "down") and h * 0.2 < y < h * 0.5 and any(abs(x - (mid + k * 2.5)) < 0.5 for k in (-1, 0, 1)):
            return (0.45, 0.47, 0.5, 1.0)
        return (r, g, b, 1.0)

    return render(width * s, height * s, lambda x, y: shade(x, y))


def dial(size, s):
    """The circular slider's track: a dark ring with a groove for the knob at radius 28 and
    twelve marks."""
    c = size / 2

    def shade(x, y):
        x /= s
        y /= s
        r = math.hypot(x - c, y - c)
        if r > c - 0.5:
            return None
        if r > c - 1.5:
            return (0.3, 0.32, 0.36, 1.0)
        angle = math.atan2(y - c, x - c)
        # The groove the knob runs in: radius 28, 12 wide.
        if abs(r - 28.0) < 6.0:
            v = 0.55 + 0.1 * math.sin(angle)
            return (v * 0.9, v * 0.93, v, 1.0)
        # Hour marks outside the groove.
        if r > 34.5:
            k = (angle / (2 * math.pi)) * 12
            if abs(k - round(k)) < 0.06:
                return (0.95, 0.95, 0.95, 1.0)
        v = 0.78 - 0.25 * (y / size)
        return (v, v, v * 1.03, 1.0)

    return render(size * s, size * s, shade)


def mini_track(width, height, s):
    """Three parts side by side: the left cap, the middle, the right cap."""
    part = width // 3

    def shade(x, y):
        x /= s
        y /= s
        mid = height / 2
        if 0 <= x < part:
            d = rounded_box(x, y, 1.0, mid - 2.0, part + 4.0, mid + 2.0, 2.0)
        elif x < 2 * part:
            d = abs(y - mid) - 2.0
        else:
            d = rounded_box(x, y, 2 * part - 4.0, mid - 2.0, width - 1.0, mid + 2.0, 2.0)
        if d > 0.0:
            return None
        if d > -0.8:
            return (0.35, 0.37, 0.4, 1.0)
        return (0.62, 0.64, 0.68, 1.0)

    return render(width * s, height * s, shade)


IMAGES = [
    # name, width, height, drawing at scale s
    ("SliderLeftKnob", 9, 18, lambda s: knob(9, 18, s, "right")),
    ("SliderRightKnob", 9, 18, lambda s: knob(9, 18, s, "left")),
    ("SliderKnob", 15, 18, lambda s: knob(15, 18, s, "down")),
    ("DialTrack", 80, 80, lambda s: dial(80, s)),
    ("MiniSliderTrack", 30, 10, lambda s: mini_track(30, 10, s)),
    ("MiniSliderThumb", 8, 10, lambda s: knob(8, 10, s, None)),
]


def main():
    for name, width, height, draw in IMAGES:
        for s, suffix in ((1, ""), (2, "@2x")):
            rows = draw(s)
            write_png_rows(os.path.join(HERE, name + suffix + ".png"), width * s, height * s, rows)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Writes the four gauge pictures of the spaceship's dashboard into data/interface/ as 8-bit
RGBA PNG files of 256 by 8 pixels:

    Gauge.png      the empty band behind both gauges: a dim glass tube with a lighter rim
                   and a tick at every eighth of its length
    SpeedFill.png  the speed gauge's fill: deep blue at rest, through cyan to near white at
                   the largest speed
    Faster.png     the throttle gauge's fill while the ship speeds up: greens
    Slower.png     the throttle gauge's fill while it slows down or idles: amber to red

The dashboard draws them additively over the sky with white colour, each stretched over the
236-pixel band under the frame; a fill shows its columns 0..f of the picture over the
first f of the band, so the colour at the fill's end tells how full the gauge is. The
pictures are a power of two wide so that they are uploaded unscaled. Only the Python
standard library is used. Run from anywhere: /usr/bin/python3 data/interface/make_gauge_images.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 256, 8

# Brightness across the tube, top row to bottom: lit from above, darker below.
TUBE = (0.70, 0.95, 1.00, 0.92, 0.82, 0.72, 0.62, 0.50)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def ramp(stops, t):
    """The colour at t (0..1) of a ramp through evenly spaced stops."""
    t = min(max(t, 0.0), 1.0) * (len(stops) - 1)
    i = min(int(t), len(stops) - 2)
    return mix(stops[i], stops[i + 1], t - i)


def to_bytes(rgb, alpha=1.0):
    return tuple(int(round(min(max(c, 0.0), 1.0) * 255)) for c in rgb) + (int(round(alpha * 255)),)


def band():
    rim = (0.32, 0.40, 0.55)
    glass = (0.07, 0.10, 0.16)
    tick = (0.22, 0.28, 0.40)
    pixels = []
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if y in (0, HEIGHT - 1) or x in (0, WIDTH - 1):
                colour = rim
            elif x % 32 in (0, 31) and y >= HEIGHT // 2:  # two texels, so that the ticks stay even once scaled
                colour = tick
            else:
                colour = tuple(c * TUBE[y] for c in glass)
            pixels.append(to_bytes(colour))
    return pixels


def fill(stops):
    pixels = []
    for y in range(HEIGHT):
        for x in range(WIDTH):
            colour = ramp(stops, x / (WIDTH - 1))
            # The rim of the band stays visible above and below the fill.
            shade = TUBE[y] if 0 < y < HEIGHT - 1 else 0.0
            pixels.append(to_bytes(tuple(c * shade for c in colour)))
    return pixels


SPEED = ((0.05, 0.16, 0.55), (0.10, 0.45, 0.95), (0.30, 0.80, 1.00), (0.85, 0.95, 1.00))
FASTER = ((0.05, 0.35, 0.10), (0.15, 0.70, 0.20), (0.55, 1.00, 0.45))
SLOWER = ((0.45, 0.28, 0.02), (0.90, 0.50, 0.05), (1.00, 0.25, 0.10))


if __name__ == "__main__":
    for name, pixels in (("Gauge", band()), ("SpeedFill", fill(SPEED)), ("Faster", fill(FASTER)),
                         ("Slower", fill(SLOWER))):
        write_png(os.path.join(HERE, name + ".png"), WIDTH, HEIGHT, pixels)

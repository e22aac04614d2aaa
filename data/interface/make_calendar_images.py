#!/usr/bin/python3
"""Writes the calendar's pictures into data/interface/ as 8-bit RGBA PNG files, each at
layout size and, with "@2x" before the extension, at twice that size:

    MoonPhase1.png ... MoonPhase29.png   the Moon at ages 0 to 28 whole days (picture i is
                                         age i - 1): a disc lit from the side of the Sun,
                                         the phase angle being 360 degrees x age / 29.530589
                                         (waxing lit on the right, as seen from the north)
    CalendarLogMarker.png                the marker of observing-log entries (green)
    CalendarEventMarker.png              the marker of interesting events (orange)
    CalendarStarPartyMarker.png          the marker of star parties and of all events together
                                         (violet)
    CalendarUserMarker.png               the marker of the user's own events (blue)

Drawn from geometry (anti-aliased by supersampling); only the Python standard library is
used. Run from anywhere: /usr/bin/python3 data/interface/make_calendar_images.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import render_supersampled, write_png  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SUPER = 4
SYNODIC_MONTH = 29.530589
MOON_SIZE = 32
MARKER_SIZE = 12


def render(size, shade):
    # shade takes x and y from -1 to 1 across the picture.
    return render_supersampled(lambda x, y: shade(x * 2.0 - 1.0, y * 2.0 - 1.0), 1, 1, size, SUPER)[2]


def moon(age):
    theta = 2.0 * math.pi * age / SYNODIC_MONTH
    sun = (math.sin(theta), -math.cos(theta))
    radius = 0.94

    def shade(x, y):
        d2 = (x * x + y * y) / (radius * radius)
        if d2 > 1.0:
            return (0, 0, 0, 0)
        z = math.sqrt(1.0 - d2)
        lit = (x / radius) * sun[0] + z * sun[1]
        if lit > 0:
            return (0.93, 0.91, 0.82, 1.0)
        return (0.20, 0.20, 0.25, 1.0)

    return shade


def marker(colour):
    def shade(x, y):
        d = math.sqrt(x * x + y * y)
        if d > 0.92:
            return (0, 0, 0, 0)
        if d > 0.72:
            return (colour[0] * 0.6, colour[1] * 0.6, colour[2] * 0.6, 1.0)
        return (colour[0], colour[1], colour[2], 1.0)

    return shade


def write(name, size, shade):
    for scale, suffix in ((1, ""), (2, "@2x")):
        n = size * scale
        write_png(os.path.join(HERE, f"{name}{suffix}.png"), n, n, render(n, shade))


def main():
    for i in range(1, 30):
        write(f"MoonPhase{i}", MOON_SIZE, moon(i - 1 + 0.5))
    write("CalendarLogMarker", MARKER_SIZE, marker((0.30, 0.75, 0.30)))
    write("CalendarEventMarker", MARKER_SIZE, marker((0.95, 0.60, 0.15)))
    write("CalendarStarPartyMarker", MARKER_SIZE, marker((0.65, 0.35, 0.90)))
    write("CalendarUserMarker", MARKER_SIZE, marker((0.25, 0.50, 0.95)))


if __name__ == "__main__":
    main()

#!/usr/bin/python3
# Writes the star icons 407.hex to 411.hex (colour icons, resource type 'cicn'): the
# largest stars plotted into off-screen pixels when no OpenGL drawer draws. Each is a
# white disc with a soft edge and four short diffraction spikes, on a square of odd side
# so that it centres on a pixel; pixels without light are outside the mask (alpha 0).
#
# Made with:  /usr/bin/python3 make_star_icons.py   (in this folder)
#
# Format (our own, see platform/QuickDraw.h): height and width as big-endian 16-bit words,
# then R, G, B, A bytes row by row from the top.

import math

SIDES = {407: 13, 408: 17, 409: 21, 410: 25, 411: 29}


def light(x, y, side):
    c = (side - 1) / 2.0
    r = math.hypot(x - c, y - c)
    core = side / 4.0
    disc = 1.0 if r <= core else max(0.0, 1.0 - (r - core) / 2.0)
    spike = 0.0
    if abs(x - c) < 0.6 or abs(y - c) < 0.6:
        spike = max(0.0, 1.0 - r / (c + 0.5)) * 0.8
    return min(1.0, disc + spike)


def main():
    for icon, side in SIDES.items():
        lines = ["# star icon %d: %d x %d, made by make_star_icons.py" % (icon, side, side),
                 "%04x %04x" % (side, side)]
        for y in range(side):
            row = []
            for x in range(side):
                level = round(255 * light(x, y, side))
                row.append("%02x%02x%02x%02x" % (level, level, level, 255 if level > 0 else 0))
            lines.append(" ".join(row))
        with open("%d.hex" % icon, "w") as out:
            out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes colour table 1000 (1000.hex): the colour table view's 256 colours, in the layout of
a colour table resource, big-endian: seed (32 bits, 0), flags (16 bits, 0), size (16 bits,
the number of entries less 1), then per entry its value (16 bits) and red, green and blue
(16 bits each). Our own palette: a 6 x 6 x 6 colour cube (values 0..215, white first),
then ramps of red, green, blue and grey without the cube's levels (216..255, black last).

    python3 make_colour_table.py
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))


def colours():
    levels = [0xFFFF, 0xCCCC, 0x9999, 0x6666, 0x3333, 0x0000]
    out = []
    for r in levels:
        for g in levels:
            for b in levels:
                out.append((r, g, b))
    ramp = [0xEEEE, 0xDDDD, 0xBBBB, 0xAAAA, 0x8888, 0x7777, 0x5555, 0x4444, 0x2222, 0x1111]
    for channel in range(3):
        for v in ramp:
            c = [0, 0, 0]
            c[channel] = v
            out.append(tuple(c))
    for v in ramp[:-1]:
        out.append((v, v, v))
    out.append((0, 0, 0))
    assert len(out) == 256
    return out


def main():
    entries = colours()
    lines = ["# Colour table 1000, written by make_colour_table.py: seed, flags, size, then value and",
             "# red, green, blue of each entry (16 bits each)."]
    lines.append("00000000 0000 %04x" % (len(entries) - 1))
    for value, (r, g, b) in enumerate(entries):
        lines.append("%04x %04x %04x %04x" % (value, r, g, b))
    with open(os.path.join(HERE, "1000.hex"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()

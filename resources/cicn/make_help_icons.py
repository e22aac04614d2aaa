#!/usr/bin/python3
# Writes the help button's faces 1200.hex (up) and 1201.hex (pressed) (colour icons,
# resource type 'cicn'): a round blue-grey button, 20 pixels across, with a white question
# mark; pressed, the button is darker. Pixels outside the disc are outside the mask.
#
# Made with:  /usr/bin/python3 make_help_icons.py   (in this folder)
#
# Format (our own, see platform/ColourIcons.h): height and width as big-endian 16-bit
# words, then R, G, B, A bytes row by row from the top.

import math

SIDE = 20

# The question mark, 7 columns by 11 rows, placed at column 7, row 4.
MARK = [
    "..###..",
    ".#...#.",
    "##...##",
    ".....##",
    "....##.",
    "...##..",
    "...##..",
    "...##..",
    ".......",
    "...##..",
    "...##..",
]
MARK_LEFT, MARK_TOP = 7, 4

FACES = {
    1200: ((0x9A, 0xB4, 0xD6), (0x4E, 0x6C, 0x98)),  # up: light at the top, deeper below
    1201: ((0x5A, 0x74, 0x9C), (0x2C, 0x40, 0x62)),  # pressed
}
EDGE = (0x2A, 0x36, 0x4A)


def main():
    c = (SIDE - 1) / 2.0
    radius = SIDE / 2.0 - 0.5
    for icon, (top, bottom) in FACES.items():
        lines = ["# help button face %d: %d x %d, made by make_help_icons.py" % (icon, SIDE, SIDE),
                 "%04x %04x" % (SIDE, SIDE)]
        for y in range(SIDE):
            row = []
            for x in range(SIDE):
                r = math.hypot(x - c, y - c)
                cover = max(0.0, min(1.0, radius + 0.5 - r))
                if cover <= 0.0:
                    row.append("00000000")
                    continue
                t = y / (SIDE - 1)
                colour = [round(top[i] + (bottom[i] - top[i]) * t) for i in range(3)]
                if r > radius - 1.0:
                    colour = list(EDGE)
                mx, my = x - MARK_LEFT, y - MARK_TOP
                if 0 <= my < len(MARK) and 0 <= mx < len(MARK[0]) and MARK[my][mx] == "#":
                    colour = [255, 255, 255]
                row.append("%02x%02x%02x%02x" % (colour[0], colour[1], colour[2], round(255 * cover)))
            lines.append(" ".join(row))
        with open("%d.hex" % icon, "w") as out:
            out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
# Writes the faces of the movie recorder's three buttons under the recorded rectangle
# (colour icons, resource type 'cicn'): pause 8000 (off) and 8001 (on), stop 8002 and 8003,
# record 8004 and 8005. Two bars, a square and a dot, grey while off; on, lit yellow (the
# dot red) inside a yellow frame. Pixels outside the marks are outside the mask.
#
# Made with:  /usr/bin/python3 make_movie_buttons.py   (in this folder)
#
# Format (our own, see platform/ColourIcons.h): height and width as big-endian 16-bit
# words, then R, G, B, A bytes row by row from the top.

import math

UNLIT = (0x99, 0x99, 0x99)
LIT = (0xFF, 0xCC, 0x33)
RED = (0xEE, 0x22, 0x22)
HEIGHT = 15


def pause(x, y):
    return 3 <= y < 12 and (4 <= x < 7 or 9 <= x < 12)


def stop(x, y):
    return 3 <= y < 12 and 3 <= x < 12


def record(x, y):
    return math.hypot(x - 6.0, y - 7.0) <= 4.6


BUTTONS = [  # (first id, width, the mark, the lit mark's colour)
    (8000, 15, pause, LIT),
    (8002, 15, stop, LIT),
    (8004, 26, record, RED),
]


def face(width, mark, colour, on):
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(width):
            frame = on and (x in (0, width - 1) or y in (0, HEIGHT - 1))
            if mark(x, y):
                r, g, b = colour if on else UNLIT
                row.append("%02x%02x%02xff" % (r, g, b))
            elif frame:
                row.append("%02x%02x%02xff" % LIT)
            else:
                row.append("00000000")
        rows.append(" ".join(row))
    return rows


def main():
    for first, width, mark, colour in BUTTONS:
        for on in (False, True):
            icon = first + (1 if on else 0)
            lines = ["# movie recorder button %d (%s): %d x %d, made by make_movie_buttons.py"
                     % (icon, "on" if on else "off", HEIGHT, width),
                     "%04x %04x" % (HEIGHT, width)]
            lines += face(width, mark, colour, on)
            with open("%d.hex" % icon, "w") as out:
                out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Writes the program's own button pictures into data/interface/ as 8-bit RGBA PNG files,
each at layout size and, with "@2x" before the extension, at twice that size for windows
drawn at scale 2:

    ChoiceButton.png      the choice-button texture: one row of seven looks of five 10-pixel
                          cells side by side, each look: square left end, right end, left
                          end, middle, square right end; looks: active, active selected,
                          inactive, inactive selected, pressed, pressed selected, mouse over
    SmallButton.png       the small push button of list rows: the same layout in 6-pixel
                          cells, 18 pixels high
    RoundButton*.png      a round push button: normal, pressed and inactive
    CheckBoxOn/Off.png    a check box's two states
    StarOverlay.png       a 10-pixel overlay picture (drawn whole)
    EyeOverlay.png        a two-cell overlay strip (not selected, selected)
    HelpButton*.png       the help button's question mark: normal and pressed
    AlertIcon.png         the icon of the program's own two-button questions: an exclamation
                          mark on an amber warning triangle
    TimeZoom*.png         the graph pane's two time-zoom buttons (minus, plus), each 20 x 16,
                          released and pressed

Everything is drawn here from geometry (anti-aliased by supersampling); only the Python
standard library is used. Run from anywhere: /usr/bin/python3 data/interface/make_button_images.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SUPER = 4  # samples per pixel side


def render(width, height, shade):
    """shade(x, y) -> (r, g, b, a) floats 0..1 at a point in layout pixels; supersampled."""
    out = []
    for py in range(height):
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SUPER):
                for sx in range(SUPER):
                    r, g, b, a = shade(px + (sx + 0.5) / SUPER, py + (sy + 0.5) / SUPER)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SUPER * SUPER
            alpha = acc[3] / n
            if alpha > 0:
                colour = [acc[i] / acc[3] for i in range(3)]
            else:
                colour = [0.0, 0.0, 0.0]
            out.append(bytes(int(round(max(0.0, min(1.0, c)) * 255)) for c in colour + [alpha]))
    return out


def both_scales(name, width, height, shade_at):
    """shade_at(scale) -> shade function in picture pixels at that scale."""
    base, ext = os.path.splitext(name)
    for scale, file_name in ((1, name), (2, base + "@2x" + ext)):
        write_png(os.path.join(HERE, file_name), width * scale, height * scale,
                  render(width * scale, height * scale, shade_at(scale)))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


# ---- The choice button ---------------------------------------------------------------

CELL, LOOK_HEIGHT, LOOKS = 10, 22, 7
SMALL_CELL, SMALL_HEIGHT = 6, 18
RADIUS = 5.0
GREY_TOP, GREY_BOTTOM = (0.97, 0.97, 0.98), (0.80, 0.81, 0.84)
BLUE_TOP, BLUE_BOTTOM = (0.55, 0.72, 0.96), (0.20, 0.42, 0.80)
LOOK_COLOURS = [
    (GREY_TOP, GREY_BOTTOM, (0.35, 0.35, 0.38), 1.0),                        # active
    (BLUE_TOP, BLUE_BOTTOM, (0.10, 0.22, 0.50), 1.0),                        # active selected
    ((0.95, 0.95, 0.95), (0.90, 0.90, 0.91), (0.65, 0.65, 0.67), 1.0),       # inactive
    ((0.78, 0.85, 0.95), (0.66, 0.75, 0.88), (0.50, 0.56, 0.66), 1.0),       # inactive selected
    ((0.70, 0.71, 0.74), (0.84, 0.85, 0.87), (0.25, 0.25, 0.28), 1.0),       # pressed
    ((0.12, 0.30, 0.65), (0.35, 0.55, 0.88), (0.05, 0.15, 0.40), 1.0),       # pressed selected
    ((1.00, 1.00, 1.00), (0.82, 0.88, 0.97), (0.30, 0.45, 0.75), 1.0),       # mouse over
]


# Which part of a look each of its five cells shows, in the order the drawing layer reads
# them: square left end, right end, left end, middle, square right end.
SQUARE_LEFT, RIGHT, LEFT, MIDDLE, SQUARE_RIGHT = range(5)


def button_strip(cell_width, look_height, radius):
    """A strip of seven looks of five cells side by side, cell_width x look_height each."""
    def shade_at(scale):
        def shade(x, y):
            x, y = x / scale, y / scale
            cell = min(LOOKS * 5 - 1, int(x // cell_width))
            look, part = divmod(cell, 5)
            top, bottom, border, _ = LOOK_COLOURS[look]
            cx = x - cell * cell_width
            # Distance inside the outline: rounded at the outer edge of the plain ends, square
            # at the alternative ends and in the middle.
            inset_y = min(y - 1.0, look_height - 1.0 - y)
            if part == LEFT:
                d = rounded_left(cx, y, look_height, radius)
            elif part == RIGHT:
                d = rounded_left(cell_width - cx, y, look_height, radius)
            elif part == SQUARE_LEFT:
                d = min(inset_y, cx)
            elif part == SQUARE_RIGHT:
                d = min(inset_y, cell_width - cx)
            else:
                d = inset_y
            if d < -0.5:
                return (0, 0, 0, 0)
            t = max(0.0, min(1.0, (y - 1.0) / (look_height - 2.0)))
            fill = mix(top, bottom, t)
            if d < 0.5:
                return border + (1.0,)
            return fill + (1.0,)
        return shade
    return shade_at


def rounded_left(cx, ly, look_height, radius):
    """Distance inside a rounded left end (cx across from its outer edge, ly down the look)."""
    inset_y = min(ly - 1.0, look_height - 1.0 - ly)
    if cx >= radius + 1.0:
        return inset_y
    # Corner circles centred radius in from the outer edge.
    centre_x = radius + 1.0
    for centre_y in (radius + 1.0, look_height - radius - 1.0):
        if (ly < centre_y and centre_y < look_height / 2) or (ly > centre_y and centre_y > look_height / 2):
            return radius - math.hypot(cx - centre_x, ly - centre_y)
    return min(inset_y, cx - 1.0)


# ---- Round push button, check box, overlays, help ------------------------------------

def disc(size, fill_top, fill_bottom, ring, glyph=None, ink=(1.0, 1.0, 1.0)):
    def shade_at(scale):
        def shade(x, y):
            x, y = x / scale, y / scale
            c = size / 2.0
            r = math.hypot(x - c, y - c)
            if r > c - 0.5:
                return (0, 0, 0, 0)
            if r > c - 1.7:
                return ring + (1.0,)
            if glyph is not None and glyph(x - c, y - c):
                return ink + (1.0,)
            return mix(fill_top, fill_bottom, y / size) + (1.0,)
        return shade
    return shade_at


def triangle(dx, dy):
    # A play triangle pointing right, about half the disc.
    return -3.5 <= dx <= 5.0 and abs(dy) <= (5.0 - dx) * 0.62


def question_mark(dx, dy):
    # A hook (arc) above a dot.
    r = math.hypot(dx, dy + 2.5)
    on_arc = 2.6 <= r <= 4.4 and (dy + 2.5 < 0.8 or dx > 0)
    stem = abs(dx) <= 0.9 and -0.5 <= dy <= 2.0
    dot = math.hypot(dx, dy - 4.3) <= 1.1
    return (on_arc and not (dx < -0.5 and dy + 2.5 > 0.0)) or stem or dot


def alert_icon(size):
    """An amber triangle with rounded look, a dark rim and a dark exclamation mark."""
    def shade_at(scale):
        def shade(x, y):
            x, y = x / scale, y / scale
            top, bottom, half = size * 0.08, size * 0.92, size * 0.46
            cx = size / 2.0
            if y < top or y > bottom:
                return (0, 0, 0, 0)
            reach = half * (y - top) / (bottom - top)
            dx = abs(x - cx)
            if dx > reach:
                return (0, 0, 0, 0)
            edge = min(reach - dx, bottom - y)
            if edge < size * 0.045:
                return (0.35, 0.24, 0.02, 1.0)
            ink = (0.12, 0.10, 0.08, 1.0)
            stem = dx <= size * 0.055 and size * 0.36 <= y <= size * 0.70
            dot = math.hypot(x - cx, y - size * 0.80) <= size * 0.065
            if stem or dot:
                return ink
            return mix((1.0, 0.86, 0.35), (0.95, 0.68, 0.10), (y - top) / (bottom - top)) + (1.0,)
        return shade
    return shade_at


def time_zoom(plus, pressed):
    """One half of the graph pane's zoom control: a dark rounded key with an amber minus or plus."""
    width, height = 20, 16
    face_top, face_bottom = ((0.30, 0.30, 0.32), (0.16, 0.16, 0.17)) if pressed else \
        ((0.16, 0.16, 0.17), (0.05, 0.05, 0.06))
    ink = (1.0, 0.78, 0.30) if pressed else (0.90, 0.55, 0.12)
    rim = (0.42, 0.42, 0.45)

    def shade_at(scale):
        def shade(x, y):
            x, y = x / scale, y / scale
            inset, radius = 1.0, 3.0
            # Distance inside the rounded rectangle [inset, width - inset] x [inset, height - inset].
            qx = max(inset + radius - x, 0.0, x - (width - inset - radius))
            qy = max(inset + radius - y, 0.0, y - (height - inset - radius))
            inside = radius - math.hypot(qx, qy)
            if inside < 0.0:
                return (0, 0, 0, 0)
            if inside < 1.0:
                return rim + (1.0,)
            dx, dy = x - width / 2.0, y - height / 2.0
            bar = abs(dy) <= 1.0 and abs(dx) <= 4.5
            stem = plus and abs(dx) <= 1.0 and abs(dy) <= 4.5
            if bar or stem:
                return ink + (1.0,)
            return mix(face_top, face_bottom, y / height) + (1.0,)
        return shade
    return shade_at


def check_box(on):
    size = 16

    def shade_at(scale):
        def shade(x, y):
            x, y = x / scale, y / scale
            if not (1.0 <= x <= 15.0 and 1.0 <= y <= 15.0):
                return (0, 0, 0, 0)
            if x < 2.2 or x > 13.8 or y < 2.2 or y > 13.8:
                return (0.30, 0.30, 0.34, 1.0)
            if on and near_check(x, y):
                return (0.10, 0.25, 0.65, 1.0)
            return mix((1.0, 1.0, 1.0), (0.88, 0.89, 0.92), y / size) + (1.0,)
        return shade
    return size, shade_at


def near_check(x, y):
    def seg(ax, ay, bx, by):
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(x - (ax + t * vx), y - (ay + t * vy))
    return min(seg(4.5, 8.5, 7.0, 11.5), seg(7.0, 11.5, 12.0, 4.5)) <= 1.2


def star_overlay(scale):
    def shade(x, y):
        x, y = x / scale - 5.0, y / scale - 5.0
        angle = math.atan2(y, x)
        r = math.hypot(x, y)
        edge = 2.0 + 2.6 * (0.5 + 0.5 * math.cos(5 * (angle + math.pi / 2)))
        return (0.95, 0.75, 0.15, 1.0) if r <= edge else (0, 0, 0, 0)
    return shade


def eye_overlay(scale):
    def shade(x, y):
        x, y = x / scale, y / scale
        cell = 0 if x < 16 else 1
        cx = x - cell * 16 - 8.0
        cy = y - 8.0
        ink = (0.25, 0.25, 0.28) if cell == 0 else (0.10, 0.35, 0.85)
        outline = abs(cx) / 7.0 + abs(cy) / 4.2
        if 0.82 <= outline <= 1.0:
            return ink + (1.0,)
        if math.hypot(cx, cy) <= (2.6 if cell == 1 else 1.8):
            return ink + (1.0,)
        return (0, 0, 0, 0)
    return shade


def main():
    both_scales("ChoiceButton.png", LOOKS * 5 * CELL, LOOK_HEIGHT, button_strip(CELL, LOOK_HEIGHT, RADIUS))
    both_scales("SmallButton.png", LOOKS * 5 * SMALL_CELL, SMALL_HEIGHT, button_strip(SMALL_CELL, SMALL_HEIGHT, 4.0))
    blue_top, blue_bottom = (0.45, 0.65, 0.95), (0.15, 0.35, 0.75)
    both_scales("RoundButtonNormal.png", 24, 24, disc(24, blue_top, blue_bottom, (0.08, 0.18, 0.45), triangle))
    both_scales("RoundButtonPressed.png", 24, 24,
                disc(24, (0.10, 0.25, 0.55), (0.25, 0.45, 0.80), (0.05, 0.10, 0.30), triangle))
    both_scales("RoundButtonInactive.png", 24, 24,
                disc(24, (0.85, 0.86, 0.88), (0.72, 0.73, 0.76), (0.55, 0.55, 0.58), triangle))
    for on, name in ((True, "CheckBoxOn.png"), (False, "CheckBoxOff.png")):
        size, shade_at = check_box(on)
        both_scales(name, size, size, shade_at)
    both_scales("StarOverlay.png", 10, 10, star_overlay)
    both_scales("EyeOverlay.png", 32, 16, eye_overlay)
    both_scales("HelpButton.png", 20, 20,
                disc(20, (0.96, 0.96, 0.97), (0.80, 0.81, 0.84), (0.40, 0.40, 0.44), question_mark,
                     (0.15, 0.30, 0.70)))
    both_scales("AlertIcon.png", 40, 40, alert_icon(40))
    for plus, name in ((False, "TimeZoomMinus"), (True, "TimeZoomPlus")):
        both_scales(name + ".png", 20, 16, time_zoom(plus, False))
        both_scales(name + "Pressed.png", 20, 16, time_zoom(plus, True))
    both_scales("HelpButtonPressed.png", 20, 20,
                disc(20, (0.70, 0.71, 0.74), (0.84, 0.85, 0.87), (0.25, 0.25, 0.28), question_mark,
                     (0.05, 0.15, 0.45)))


if __name__ == "__main__":
    main()

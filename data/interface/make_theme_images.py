#!/usr/bin/env python3
"""Writes the interface themes into a themes folder (the data folder's Interface/Themes, items 1
and 92 of string list 10174): one folder per theme holding its pictures and its value list
"Theme.txt" (item 93). Both themes are ours, made from the committed interface pictures:

    2 Default  the interface pictures as they are, dark green LCD text
    1 Dusk     the same pictures turned towards blue, with navy text, and the LCD digit
               pictures turned over to pale digits on the LCD strip's slate, tinted with the
               theme's own font colour (a pale blue); pale tool icons on its dark toolbar;
               it overrides the windows' colours: pale blue text on a slate-blue face

The themes are listed in the order of their folders' names. The preferences' first theme
setting is 2, which with two themes means the last, so the default theme comes last. An
edition without themes keeps only Default, the first theme that does not override the windows'
colours: Dusk's LCD faces are dark and its plain text colour is navy.

Pictures no other interface code uses are drawn here: the tool icon strip (8 cells of 18 x 18,
the tools of the main toolbar, and its night-viewing form), the group-row strips, the
contextual pop-up arrow, and the backgrounds of the toolbar and of the side tabs' buttons. Python standard library only; run by the data build:

    python3 make_theme_images.py <themes folder>
"""

import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# Theme picture names, as string list 10174 gives them.
COPIED = [
    "ChoiceButton.png", "DividerLightHorizontal.png", "DividerDarkHorizontal.png",
    "DividerLightVertical.png", "DividerDarkVertical.png", "LCDLeft.png", "LCDMiddle.png",
    "LCDRight.png", "LCDRightPopup.png", "LCDRightPopupNight.png", "LCDDigitsLarge.png",
    "LCDDigitsLargeTarget.png", "LCDDigitsLargeNight.png", "LCDDigitsLargeTargetNight.png",
    "LCDDigitsSmall.png", "LCDDigitsSmallTarget.png", "LCDDigitsSmallNight.png",
    "LCDDigitsSmallTargetNight.png", "LCDColon.png", "LCDColonNight.png",
]


def read_png(path):
    """The pictures beside this script: 8-bit RGBA, every row unfiltered (png_writer.py)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour == 6, path
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4 + 1
    pixels = []
    for y in range(height):
        row = raw[y * stride:(y + 1) * stride]
        assert row[0] == 0, path
        pixels.extend(tuple(row[1 + 4 * x:5 + 4 * x]) for x in range(width))
    return width, height, pixels


def dusk(pixel):
    """Turns a pixel towards blue: red and blue exchanged, green lowered a little."""
    r, g, b, a = pixel
    return (b, int(g * 0.85), min(255, int(r * 1.1)), a)


def dusk_lcd(pixel):
    """The LCD fields' face at dusk: the picture's light turned to a deep slate blue, on
    which the theme's pale text and its tinted digits read."""
    r, g, b, a = pixel
    light = (r * 30 + g * 59 + b * 11) / 100.0
    return (int(light * 0.17), int(light * 0.23), int(light * 0.40), a)


# The LCD fields' background strips, which Dusk darkens (its texts on them are pale).
LCD_FACES = {"LCDLeft.png", "LCDMiddle.png", "LCDRight.png", "LCDRightPopup.png", "LCDRightPopupNight.png"}

# The day pictures of the LCD digits and colon, dark on the light LCD face (the target
# forms light on dark). Dusk turns them over so that they sit on its dark strip.
LCD_DIGITS = {"LCDDigitsLarge.png", "LCDDigitsLargeTarget.png", "LCDDigitsSmall.png", "LCDDigitsSmallTarget.png",
              "LCDColon.png"}


def dusk_digit(pixel):
    """An LCD digit picture at dusk: its light turned over between the strip's slate (where
    the day face was) and a pale ink (where the day digits were). The theme's tint then
    makes the pale parts its own font colour: pale digits on slate, and a target field as a
    pale cell with dark digits."""
    r, g, b, a = pixel
    light = (r * 30 + g * 59 + b * 11) / 100.0
    s = min(1.0, max(0.0, (187.0 - light) / (187.0 - 33.0)))
    slate, pale = (31, 43, 74), (235, 240, 255)
    return tuple(int(slate[i] + (pale[i] - slate[i]) * s) for i in range(3)) + (a,)


def tool_icons(ink):
    """The tool strip: 8 cells of 18 x 18, line drawings in ink on a clear ground."""
    w, h = 8 * 18, 18
    px = [(0, 0, 0, 0)] * (w * h)

    def dot(x, y):
        if 0 <= x < w and 0 <= y < h:
            px[y * w + x] = ink + (255,)

    def line(x1, y1, x2, y2):
        n = max(abs(x2 - x1), abs(y2 - y1), 1)
        for i in range(n + 1):
            dot(round(x1 + (x2 - x1) * i / n), round(y1 + (y2 - y1) * i / n))

    def box(x1, y1, x2, y2):
        for y in range(y1, y2):
            for x in range(x1, x2):
                dot(x, y)

    for cell in range(8):
        h0, v0 = cell * 18 + 9, 9
        if cell in (0, 1):  # an open hand; the automatic tool's with a dot
            box(h0 - 4, v0 - 1, h0 + 4, v0 + 5)
            for f in range(4):
                line(h0 - 4 + round(2.5 * f), v0 - 6, h0 - 4 + round(2.5 * f), v0)
            if cell == 0:
                box(cell * 18, 0, cell * 18 + 3, 3)
        elif cell == 2:  # the arrow with stars
            line(h0 - 6, v0 - 6, h0 - 6, v0 + 4)
            line(h0 - 6, v0 - 6, h0 + 1, v0 + 1)
            box(h0 + 2, v0 + 3, h0 + 4, v0 + 5)
            box(h0 + 5, v0 - 2, h0 + 7, v0)
        elif cell == 3:  # a globe
            line(h0 - 6, v0, h0 + 6, v0)
            line(h0, v0 - 6, h0, v0 + 6)
            line(h0 - 4, v0 - 4, h0 + 4, v0 - 4)
            line(h0 - 4, v0 + 4, h0 + 4, v0 + 4)
        elif cell == 4:  # the arrow
            line(h0 - 5, v0 - 7, h0 - 5, v0 + 5)
            line(h0 - 5, v0 - 7, h0 + 4, v0 + 2)
            line(h0 - 5, v0 + 5, h0 - 1, v0 + 2)
            line(h0 - 1, v0 + 2, h0 + 4, v0 + 2)
        elif cell == 5:  # two points and the arc between them
            box(h0 - 7, v0 + 3, h0 - 4, v0 + 6)
            box(h0 + 4, v0 - 6, h0 + 7, v0 - 3)
            line(h0 - 5, v0 + 4, h0 + 5, v0 - 4)
        elif cell == 6:  # a magnifier
            line(h0 - 5, v0 - 6, h0 + 1, v0 - 6)
            line(h0 - 5, v0, h0 + 1, v0)
            line(h0 - 6, v0 - 5, h0 - 6, v0 - 1)
            line(h0 + 2, v0 - 5, h0 + 2, v0 - 1)
            line(h0 + 1, v0, h0 + 6, v0 + 6)
        else:  # the panorama tracker
            line(h0 - 6, v0, h0 + 6, v0)
            line(h0, v0 - 6, h0, v0 + 6)
    return w, h, px


def bar(width, height, top, bottom):
    """A vertical gradient from top to bottom (r, g, b, a)."""
    px = []
    for y in range(height):
        t = y / max(1, height - 1)
        px.extend([tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(4))] * width)
    return width, height, px


def popup_arrow(ink):
    w = h = 16
    px = [(0, 0, 0, 0)] * (w * h)
    for row in range(5):
        for x in range(4 + row, 12 - row):
            px[(6 + row) * w + x] = ink + (255,)
    return w, h, px


TOOLBAR_HEIGHT = 78  # pixels: the sky window's toolbar, so its picture is never stretched

# Toolbar faces: top colour, bottom colour, separator light and dark (r, g, b, a).
TOOLBAR_FACES = [
    ((236, 237, 240, 255), (196, 199, 205, 255), (163, 163, 163, 255), (124, 0, 0, 255)),
    ((70, 86, 128, 255), (28, 36, 66, 255), (96, 112, 160, 255), (10, 14, 30, 255)),
]


def toolbar_background(top, bottom, light, dark):
    """The toolbar's picture: a vertical gradient with the separator lines along its foot."""
    w, h, px = bar(8, TOOLBAR_HEIGHT - 2, top, bottom)
    return w, TOOLBAR_HEIGHT, px + [light] * w + [dark] * w


def tab_buttons(top, bottom):
    """The tab-button column's picture: shaded from its left edge to its right."""
    w, h = 19, 8
    px = []
    for y in range(h):
        for x in range(w):
            t = x / (w - 1)
            px.append(tuple(int(bottom[i] + (top[i] - bottom[i]) * t) for i in range(4)))
    return w, h, px


def value_list(entries):
    lines = ["<CorvantisValueList>", "<!-- name and value list -->", ""]
    for name, value in entries:
        lines.append('<Entry name="%s" value="%s">' % (name, value))
    lines.append("</CorvantisValueList>")
    return "\r".join(lines) + "\r"


def rgb(r, g, b):
    return "%d, %d, %d" % (r, g, b)


THEMES = [  # folder, identifier, name, recolouring, tool ink, night tool ink, colours
    ("2 Default", 1, "Default", None, (34, 44, 34), (150, 20, 20), [
        ("ThemeButtonFontColour", rgb(4369, 4369, 4369)),
        ("ThemeButtonFontColourNV", rgb(52428, 13107, 13107)),
        ("ThemeSelectedButtonFontColour", rgb(65535, 65535, 65535)),
        ("ThemeSelectedButtonFontColourNV", rgb(65535, 26214, 26214)),
        ("ThemeGroupFontColour", rgb(13107, 13107, 13107)),
        ("ThemeGroupFontColourNV", rgb(39321, 0, 0)),
        ("ThemeFontColour", rgb(6682, 9252, 6682)),
        ("ThemeFontColourNV", rgb(26214, 2570, 2570)),
        ("ThemeSelectedFontColour", rgb(65535, 65535, 65535)),
        ("ThemeSelectedFontColourNV", rgb(65535, 26214, 26214)),
        ("ThemeLabelFontColour", rgb(0, 0, 0)),
        ("ThemeLabelFontColourNV", rgb(52428, 0, 0)),
        ("ThemeOverrides", "No"),
        ("ThemeOwnFontColour", rgb(6682, 9252, 6682)),
        ("ThemeOverrideBackgroundColour", rgb(56797, 56797, 56797)),
        ("ThemeMixFontIntoLCD", "No"),
    ]),
    ("1 Dusk", 2, "Dusk", dusk, (214, 224, 255), (150, 20, 20), [
        ("ThemeButtonFontColour", rgb(61166, 61166, 65535)),
        ("ThemeButtonFontColourNV", rgb(52428, 13107, 13107)),
        ("ThemeSelectedButtonFontColour", rgb(65535, 50372, 28270)),
        ("ThemeSelectedButtonFontColourNV", rgb(65535, 26214, 26214)),
        ("ThemeGroupFontColour", rgb(52428, 56797, 65535)),
        ("ThemeGroupFontColourNV", rgb(39321, 0, 0)),
        ("ThemeFontColour", rgb(6682, 9252, 18504)),
        ("ThemeFontColourNV", rgb(26214, 2570, 2570)),
        ("ThemeSelectedFontColour", rgb(65535, 61166, 52428)),
        ("ThemeSelectedFontColourNV", rgb(65535, 26214, 26214)),
        ("ThemeLabelFontColour", rgb(8738, 13107, 26214)),
        ("ThemeLabelFontColourNV", rgb(52428, 0, 0)),
        ("ThemeOverrides", "Yes"),
        ("ThemeOwnFontColour", rgb(49151, 55705, 65535)),
        ("ThemeOverrideBackgroundColour", rgb(12850, 16448, 24672)),
        ("ThemeMixFontIntoLCD", "Yes"),
    ]),
]


def main(out):
    for folder, identifier, name, recolour, ink, night_ink, colours in THEMES:
        target = os.path.join(out, folder)
        os.makedirs(target, exist_ok=True)
        for picture in COPIED:
            base, ext = os.path.splitext(picture)
            for variant in (picture, base + "@2x" + ext):
                source = os.path.join(HERE, variant)
                if not os.path.exists(source):
                    continue
                w, h, px = read_png(source)
                if recolour is not None:
                    face = recolour
                    if recolour is dusk and picture in LCD_FACES:
                        face = dusk_lcd
                    elif recolour is dusk and picture in LCD_DIGITS:
                        face = dusk_digit
                    px = [face(p) for p in px]
                write_png(os.path.join(target, variant), w, h, px)
        write_png(os.path.join(target, "Tools.png"), *tool_icons(ink))
        write_png(os.path.join(target, "ToolsNight.png"), *tool_icons(night_ink))
        grey = (90, 96, 104, 255) if recolour is None else (40, 52, 90, 255)
        light = (150, 156, 164, 255) if recolour is None else (80, 100, 160, 255)
        # Group headings carry the theme's group font colour: the default theme's is a dark grey,
        # so its headings are a pale shading (the dusk theme's pale blue text sits on dark blue).
        if recolour is None:
            heading_top, heading_bottom = (236, 238, 242, 255), (206, 210, 217, 255)
            dimmed_top, dimmed_bottom = (238, 238, 238, 255), (220, 220, 220, 255)
        else:
            heading_top, heading_bottom = light, grey
            dimmed_top, dimmed_bottom = (200, 200, 200, 255), (170, 170, 170, 255)
        write_png(os.path.join(target, "GroupItemActive.png"), *bar(8, 18, heading_top, heading_bottom))
        write_png(os.path.join(target, "GroupItemInactive.png"), *bar(8, 18, dimmed_top, dimmed_bottom))
        write_png(os.path.join(target, "GroupItemSelected.png"), *bar(8, 18, grey, light))
        write_png(os.path.join(target, "ContextualPopup.png"), *popup_arrow(ink))
        face = TOOLBAR_FACES[0 if recolour is None else 1]
        write_png(os.path.join(target, "ToolbarBackground.png"), *toolbar_background(*face))
        write_png(os.path.join(target, "TabButtons.png"), *tab_buttons(*face[:2]))
        entries = [("InterfaceStyle", str(identifier)), ("ThemeName", name), ("ThemeFlag", "No")] + colours
        with open(os.path.join(target, "Theme.txt"), "w", encoding="latin-1", newline="") as f:
            f.write(value_list(entries))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "Themes"))

#!/usr/bin/python3
"""Builds the two textures of Saturn's rings from the radial ring picture of the
stellarium-data package:

    Saturn Rings Lit.png    the face of the rings that the Sun lights
    Saturn Rings Dark.png   the other face, seen by light that passes through the rings
    Saturn Rings Shadow.png the rings' opacity, for the planet shader's ring shadow on the globe

    build_ring_images.py <saturn_rings_radial.png> <ssystem_major.ini> <inner km> <outer km>
                         <shadow outer km> <folder>

The source picture runs across from the inner to the outer edge of the rings as the
package's solar-system file gives them (Saturn's ring_inner_size and ring_outer_size, in km);
its colour is the rings' colour and its alpha the share of the light behind them that they
block. The textures written run across from <inner km> to <outer km>, the radii between
which the program lays its ring band, resampled linearly from the source (premultiplied by
alpha, so that a gap's colour does not bleed); outside the source's span they are clear.

Lit face: the picture's own colour and alpha, its colour scaled so that the brightest
channel of the brightest texel is full white (the ring band's colour sets the brightness).

Dark face: light scattered forward through the rings. With the normal optical depth
tau = -ln(1 - alpha), the share of sunlight singly scattered through a layer is
tau * exp(-tau): nothing where the rings are empty, most at depth 1, little where they are
opaque. The alpha stays that of the picture (the rings hide what lies behind them from
either side), and the colour is the lit face's times tau / (exp(tau) - 1), so that once
blended by its alpha the face shows the lit colour times tau * exp(-tau).

Shadow: the picture's alpha as grey, opaque, from <inner km> to <shadow outer km> (the radii
between which the planet shader looks for the rings' shadow); a missing texture reads as
black there, which casts no shadow.

Only the Python standard library is used.
"""

import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "interface"))
from png_writer import write_png  # noqa: E402

HEIGHT = 4
SHADOW_WIDTH = 256
# The densest texel is read as this optical depth, not as an infinite one.
MOST_ALPHA = 254.5 / 255.0


def fail(message):
    sys.exit("build_ring_images: " + message)


def read_png(path):
    """(width, height, rows of (r, g, b, a) 0..255) of an 8-bit non-interlaced PNG file in
    palette, grey, grey-alpha, RGB or RGBA form."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} is not a PNG file")
    chunks = {}
    pos = 8
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if pos + 12 + length > len(data):
            fail(f"{path} is cut short")
        chunks[kind] = chunks.get(kind, b"") + data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IEND":
            break
    if b"IHDR" not in chunks or b"IDAT" not in chunks:
        fail(f"{path} has no image header or data")
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"][:13])
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour)
    if depth != 8 or interlace != 0 or channels is None or width == 0 or height == 0:
        fail(f"{path}: only 8-bit non-interlaced pictures are read")
    raw = zlib.decompress(chunks[b"IDAT"])
    stride = width * channels
    if len(raw) < height * (stride + 1):
        fail(f"{path} holds fewer rows than its header says")
    palette = chunks.get(b"PLTE", b"")
    transparency = chunks.get(b"tRNS", b"")
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            elif kind != 0:
                fail(f"{path}: unknown row filter {kind}")
        previous = line
        row = []
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            if colour == 3:
                index = px[0]
                if 3 * index + 3 > len(palette):
                    fail(f"{path}: a palette index past its palette")
                r, g, b = palette[3 * index:3 * index + 3]
                row.append((r, g, b, transparency[index] if index < len(transparency) else 255))
            elif colour == 0:
                row.append((px[0], px[0], px[0], 255))
            elif colour == 4:
                row.append((px[0], px[0], px[0], px[1]))
            elif colour == 2:
                row.append((px[0], px[1], px[2], 255))
            else:
                row.append(tuple(px))
        rows.append(row)
    return width, height, rows


def saturn_ring_span(ini_path):
    """(inner km, outer km) of Saturn's rings from the solar-system file's [saturn] section."""
    section, values = None, {}
    with open(ini_path, encoding="latin-1") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line.startswith("[") and line.endswith("]"):
                section = line[1:-1].strip().lower()
            elif section == "saturn" and "=" in line:
                key, value = (part.strip() for part in line.split("=", 1))
                values[key] = value
    try:
        inner, outer = float(values["ring_inner_size"]), float(values["ring_outer_size"])
    except (KeyError, ValueError):
        fail(f"{ini_path} gives no ring sizes for Saturn")
    if not 0.0 < inner < outer:
        fail(f"{ini_path}: Saturn's ring sizes {inner} and {outer} are not an inner and an outer edge")
    return inner, outer


def radial_profile(rows):
    """The picture's rows averaged into one: premultiplied (r, g, b) and alpha, 0 to 1."""
    width = len(rows[0])
    out = []
    for x in range(width):
        r = g = b = a = 0.0
        for row in rows:
            pr, pg, pb, pa = (c / 255.0 for c in row[x])
            r, g, b, a = r + pr * pa, g + pg * pa, b + pb * pa, a + pa
        n = len(rows)
        out.append((r / n, g / n, b / n, a / n))
    return out


def sample(profile, f):
    """Premultiplied colour and alpha at f (0 at the source's inner edge, 1 at its outer),
    texel centres at (i + 0.5) / width; clear outside."""
    width = len(profile)
    if f < 0.0 or f > 1.0:
        return (0.0, 0.0, 0.0, 0.0)
    x = min(max(f * width - 0.5, 0.0), width - 1.0)
    i = int(x)
    j = min(i + 1, width - 1)
    t = x - i
    return tuple(profile[i][k] * (1.0 - t) + profile[j][k] * t for k in range(4))


def to_byte(value):
    return max(0, min(255, int(round(value * 255.0))))


def resample(profile, source_inner, source_outer, inner_km, outer_km, width=None):
    """[(straight colour, alpha)] across inner_km..outer_km; by default as many texels as the
    source gives over the same span."""
    if width is None:
        width = max(2, int(round(len(profile) * (outer_km - inner_km) / (source_outer - source_inner))))
    texels = []
    for x in range(width):
        km = inner_km + (x + 0.5) * (outer_km - inner_km) / width
        r, g, b, a = sample(profile, (km - source_inner) / (source_outer - source_inner))
        colour = (r / a, g / a, b / a) if a > 0.0 else (0.0, 0.0, 0.0)
        texels.append((colour, a))
    return texels


def build(picture, ini, inner_km, outer_km, shadow_outer_km):
    """(lit row, dark row, shadow row) of (r, g, b, a) 0..255 tuples."""
    source_inner, source_outer = saturn_ring_span(ini)
    _, _, rows = read_png(picture)
    profile = radial_profile(rows)
    texels = resample(profile, source_inner, source_outer, inner_km, outer_km)
    brightest = max((max(colour) for colour, a in texels if a > 0.0), default=0.0)
    if brightest <= 0.0:
        fail(f"{picture} holds no ring")
    lit_row, dark_row = [], []
    for colour, a in texels:
        lit = [c / brightest for c in colour]
        tau = -math.log(1.0 - min(a, MOST_ALPHA))
        through = tau / math.expm1(tau) if tau > 0.0 else 1.0
        lit_row.append((*(to_byte(c) for c in lit), to_byte(a)))
        dark_row.append((*(to_byte(c * through) for c in lit), to_byte(a)))
    shadow_row = []
    # A power of two across: the shader samples it as a plain 2-D texture.
    for _, a in resample(profile, source_inner, source_outer, inner_km, shadow_outer_km, SHADOW_WIDTH):
        shadow_row.append((to_byte(a), to_byte(a), to_byte(a), 255))
    return lit_row, dark_row, shadow_row


def main(argv):
    if len(argv) != 7:
        sys.exit(__doc__)
    picture, ini, folder = argv[1], argv[2], argv[6]
    try:
        inner_km, outer_km, shadow_outer_km = float(argv[3]), float(argv[4]), float(argv[5])
    except ValueError:
        fail("the band's radii must be numbers of km")
    if not 0.0 < inner_km < outer_km or not inner_km < shadow_outer_km:
        fail("the band's inner radius must be below its outer radii")
    lit_row, dark_row, shadow_row = build(picture, ini, inner_km, outer_km, shadow_outer_km)
    os.makedirs(folder, exist_ok=True)
    width = len(lit_row)
    write_png(os.path.join(folder, "Saturn Rings Lit.png"), width, HEIGHT, lit_row * HEIGHT)
    write_png(os.path.join(folder, "Saturn Rings Dark.png"), width, HEIGHT, dark_row * HEIGHT)
    write_png(os.path.join(folder, "Saturn Rings Shadow.png"), len(shadow_row), HEIGHT, shadow_row * HEIGHT)


if __name__ == "__main__":
    main(sys.argv)

#!/usr/bin/python3
"""Writes the two textures of Saturn's rings as 8-bit RGBA PNG files of 1024 by 4 pixels:

    Saturn Rings Lit.png    the face of the rings that the Sun lights
    Saturn Rings Dark.png   the other face, seen by light that passes through the rings

Across the picture (s) runs the distance from Saturn's centre, from 74310 km at the left edge
(the inner edge of the C ring) to 140244 km at the right edge (just past the F ring); down the
picture nothing changes. Alpha is the share of the light behind the rings that they block.

The rings' structure is a simple model built on the published radii of the main rings and
gaps (C ring 74490-91980 km, B ring 91980-117520 km, Cassini Division 117520-122050 km with
the Huygens gap at 117680-118030 km, A ring 122050-136770 km with the Encke gap at
133420-133750 km and the Keeler gap at 136490-136530 km, F ring at 140180 km) and on their
typical normal optical depths (C about 0.1, B 1 to 5, Cassini Division about 0.1, A about
0.5), not on measurements of brightness. The lit face is bright where the rings are dense; the
unlit face shows light scattered through the rings, so the dense B ring is dark there and the
thin C ring, the Cassini Division and the A ring glow.

Run from anywhere; the files are written beside this script, and the build copies them into
the data folder's Planet Images folder:

    /usr/bin/python3 data/sky/make_ring_images.py

Only the Python standard library is used, so the output is the same on every machine.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "interface"))
from png_writer import write_png  # noqa: E402

WIDTH, HEIGHT = 1024, 4
INNER_KM, OUTER_KM = 74310.0, 140244.0

# (inner km, outer km, optical depth at the inner edge, at the outer edge, tint of the lit face)
TAN = (1.0, 0.93, 0.80)
GREY = (0.82, 0.80, 0.76)
BANDS = [
    (74490.0, 91980.0, 0.05, 0.12, GREY),     # C ring
    (91980.0, 99000.0, 0.9, 1.8, TAN),        # inner B ring
    (99000.0, 117520.0, 2.5, 4.0, TAN),       # B ring's dense core and outer part
    (117520.0, 122050.0, 0.10, 0.12, GREY),   # Cassini Division
    (122050.0, 136770.0, 0.65, 0.45, TAN),    # A ring, thinning outwards
    (140130.0, 140230.0, 0.5, 0.5, GREY),     # F ring
]
GAPS = [(117680.0, 118030.0), (133420.0, 133750.0), (136490.0, 136530.0)]


def optical_depth(km):
    for gap_inner, gap_outer in GAPS:
        if gap_inner <= km < gap_outer:
            return 0.0, GREY
    for inner, outer, tau_in, tau_out, tint in BANDS:
        if inner <= km < outer:
            f = (km - inner) / (outer - inner)
            # A little fine structure, as the rings show at every scale.
            ripple = 1.0 + 0.12 * math.sin(km / 170.0) * math.sin(km / 530.0)
            return (tau_in + (tau_out - tau_in) * f) * ripple, tint
    return 0.0, GREY


def faces(km):
    """(lit rgba, dark rgba), 0 to 1, averaged over one pixel's width of ring."""
    step = (OUTER_KM - INNER_KM) / WIDTH
    lit, dark = [0.0] * 4, [0.0] * 4
    samples = 8
    for k in range(samples):
        tau, tint = optical_depth(km + (k + 0.5) / samples * step)
        # Seen at a slant the light crosses more of the ring than its normal depth.
        cover = 1.0 - math.exp(-2.5 * tau)
        lit_level = min(1.0, 0.35 + 0.65 * cover)  # the dense rings reflect the most
        through = tau * math.exp(-tau) / math.exp(-1.0)  # light scattered through: most at depth 1
        dark_level = 0.15 + 0.75 * through
        for i in range(3):
            lit[i] += tint[i] * lit_level * cover
            dark[i] += GREY[i] * dark_level * cover
        lit[3] += cover
        dark[3] += cover
    out = []
    for acc in (lit, dark):
        alpha = acc[3] / samples
        colour = [c / acc[3] if acc[3] > 0.0 else 0.0 for c in acc[:3]]
        out.append((*colour, alpha))
    return out


def to_bytes(rgba):
    return tuple(max(0, min(255, int(round(c * 255.0)))) for c in rgba)


def main():
    lit_row, dark_row = [], []
    for x in range(WIDTH):
        km = INNER_KM + x * (OUTER_KM - INNER_KM) / WIDTH
        lit, dark = faces(km)
        lit_row.append(to_bytes(lit))
        dark_row.append(to_bytes(dark))
    write_png(os.path.join(HERE, "Saturn Rings Lit.png"), WIDTH, HEIGHT, lit_row * HEIGHT)
    write_png(os.path.join(HERE, "Saturn Rings Dark.png"), WIDTH, HEIGHT, dark_row * HEIGHT)


if __name__ == "__main__":
    main()

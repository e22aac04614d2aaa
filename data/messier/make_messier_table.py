#!/usr/bin/env python3
"""Writes layers/images/MessierTable.inc, the compiled-in table of the Messier data builder.

    make_messier_table.py <stellarium nebulae/default/catalog.dat> <d3-celestial messier.json> \
        <kstars-data OpenNGC.kscat> <out>

Each row: number, other name, constellation code, RA hours and minutes, Dec degrees and
minutes (both negative south), magnitude, two sizes (arcminutes), Messier type position,
distance (thousands of light years), and the two constants 13000 and 14000.

Ten rows are fixed values of the program's own table and are kept as they stand. The other
hundred come from stellarium-data 0.22.2-1 (position, magnitude, sizes, distance) and
d3-celestial 0.7.35 (object type). Where Stellarium's position lies more than 0.8 arcminutes
from OpenNGC's (kstars-data 3.6.2; a few clusters and nebulae whose centres the catalogues
place apart), OpenNGC's is taken, so that every row, rounded, agrees with OpenNGC within 1'. The constellation is the one holding the position
(PyEphem's boundaries, J2000). RA minutes are kept to 0.01 and Dec minutes to 0.1, so that a
position stays well within 1 arcminute of its source.
"""
import gzip
import json
import math
import struct
import sys

import ephem
import sqlite3

FIXED = {
    1: ("1952", 78, 5, 34.5, 22, 1, 9, 6, 4, 0, 6),
    2: ("7089", 3, 21, 33.5, 0, -49, 7.5, 12.9, 12.9, 1, 50),
    8: ("6523", 71, 18, 3.8, -24, -23, 5, 60, 35, 4, 6.5),
    25: ("I4725", 71, 18, 31.6, -19, -15, 4.9, 40, 40, 2, 2),
    31: ("224", 0, 0, 42.7, 41, 16, 4.5, 178, 178, 7, 2200),
    40: ("none", 83, 12, 22.4, 58, 5, 9, 0.8, 0.8, 8, 0),
    42: ("1976", 59, 5, 35.4, -5, -27, 5, 85, 60, 5, 1.6),
    45: ("1432", 78, 3, 47, 24, 7, 1.4, 110, 110, 2, 0.4),
    57: ("6720", 51, 18, 53.6, 33, 2, 9.5, 1.4, 1, 6, 4.1),
    110: ("205", 0, 0, 40.4, 41, 41, 10, 17, 10, 7, 2200),
}

OTHER_NAMES = """1952 7089 5272 6121 5904 6405 6475 6523 6333 6254 6705 6218 6205 6402 7078 6611 6618 6613
6273 6514 6531 6656 6494 6603 I4725 6694 6853 6626 6913 7099 224 221 598 1039 2168 1960 2099 1912 7092 none
2287 1976 1982 2632 1432 2437 2422 2548 4472 2323 5194 7654 5024 6715 6809 6779 6720 4579 4621 4649 4303 6266
5055 4826 3623 3627 2682 4590 6637 6681 6838 6981 6994 628 6864 650 1068 2068 1904 6093 3031 3034 5236 4374
4382 4406 4486 4501 4552 4569 4548 6341 2447 4736 3351 3368 3587 4192 4254 4321 5457 5866 581 4594 3379 4258
6171 3556 3992 205""".split()

# d3-celestial's object types to the Messier type positions; the star cloud M24 is a cluster
# with nebulosity, the asterism M73 an open cluster, M40 (fixed) a double star; of the
# star-forming regions the Orion nebula and its neighbour M43 and the reflection nebula M78
# are diffuse nebulae, the others clusters with nebulosity.
TYPES = {"snr": 0, "gc": 1, "oc": 2, "pn": 6, "s": 7, "e": 7, "i": 7, "rn": 5}
SPECIAL_TYPES = {24: 4, 73: 2, 42: 5, 43: 5}
# The asterism M73 is four unrelated stars: it has no one distance to give.
NO_DISTANCE = {73}

CONSTELLATIONS = """And Ant Aps Aqr Aql Ara Ari Aur Boo Cae Cam Cnc CVn CMa CMi Cap Car Cas Cen Cep Cet Cha Cir
Col Com CrA CrB Crv Crt Cru Cyg Del Dor Dra Equ Eri For Gem Gru Her Hor Hya Hyi Ind Lac Leo LMi Lep Lib Lup Lyn
Lyr Men Mic Mon Mus Nor Oct Oph Ori Pav Peg Per Phe Pic Psc PsA Pup Pyx Ret Sge Sgr Sco Scl Sct Se1 Se2 Sex Tau
Tel Tri TrA Tuc UMa UMi Vel Vir Vol Vul""".split()


class QtStream:
    def __init__(self, data):
        self.data, self.at = data, 0

    def u32(self):
        (v,) = struct.unpack_from(">I", self.data, self.at)
        self.at += 4
        return v

    def f64(self):
        (v,) = struct.unpack_from(">d", self.data, self.at)
        self.at += 8
        return v

    def string(self):
        n = self.u32()
        if n == 0xFFFFFFFF:
            return ""
        s = self.data[self.at:self.at + n].decode("utf-16-be")
        self.at += n
        return s


def read_stellarium(path):
    """Messier number -> (ra, dec radians, magnitude, major, minor arcminutes, distance kpc)."""
    s = QtStream(gzip.open(path).read())
    s.string(), s.string()
    out = {}
    while s.at < len(s.data):
        s.u32()
        ra, dec, bmag, vmag = s.f64(), s.f64(), s.f64(), s.f64()
        s.u32(), s.string()
        major, minor = s.f64(), s.f64()
        s.u32()
        for _ in range(4):
            s.f64()
        distance = s.f64()
        s.f64()
        s.u32(), s.u32()
        m = s.u32()
        s.u32()
        for _ in range(8):
            s.u32()
        s.u32(), s.u32(), s.string(), s.u32(), s.u32()
        for _ in range(7):
            s.string()
        for _ in range(5):
            s.u32()
        if m and m not in out:
            mag = vmag if vmag < 90 else bmag
            out[m] = (ra, dec, mag, major * 60.0, minor * 60.0, distance)
    return out


def read_openngc(path):
    rows = sqlite3.connect(path).execute("SELECT name, ra, dec FROM cat WHERE name LIKE 'M %'").fetchall()
    return {int(name.split()[1]): (math.radians(ra), math.radians(dec)) for name, ra, dec in rows}


def separation(a, b):
    c = math.sin(a[1]) * math.sin(b[1]) + math.cos(a[1]) * math.cos(b[1]) * math.cos(a[0] - b[0])
    return math.acos(max(-1.0, min(1.0, c)))


def number(x, places):
    text = f"{x:.{places}f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def main():
    stellarium = read_stellarium(sys.argv[1])
    d3 = {int(f["id"][1:]): f["properties"] for f in json.load(open(sys.argv[2]))["features"]}
    openngc = read_openngc(sys.argv[3])
    rows = []
    for n in range(1, 111):
        if n in FIXED:
            rows.append((n,) + FIXED[n])
            continue
        ra, dec, mag, major, minor, kpc = stellarium[n]
        if n in openngc and separation((ra, dec), openngc[n]) > math.radians(0.8 / 60.0):
            ra, dec = openngc[n]
        kind = SPECIAL_TYPES.get(n, TYPES.get(d3[n]["type"], 4 if d3[n]["type"] == "sfr" else 7))
        name = ephem.constellation((ra, dec), epoch=ephem.J2000)[0]
        hours = math.degrees(ra) / 15.0 % 24.0
        ra_h, ra_m = int(hours), round((hours - int(hours)) * 60.0, 2)
        if ra_m >= 60.0:
            ra_h, ra_m = (ra_h + 1) % 24, 0.0
        degrees = math.degrees(dec)
        sign = -1 if degrees < 0 else 1
        whole = int(abs(degrees))
        minutes = round((abs(degrees) - whole) * 60.0, 1)
        if minutes >= 60.0:
            whole, minutes = whole + 1, 0.0
        if minor <= 0:
            minor = major
        rows.append((n, OTHER_NAMES[n - 1], CONSTELLATIONS.index(name), ra_h, ra_m, sign * whole, sign * minutes,
                     round(mag, 2), round(major, 2), round(minor, 2), kind,
                     0 if n in NO_DISTANCE else round(kpc * 3.26156, 2)))
    with open(sys.argv[4], "w") as out:
        out.write("// Written by data/messier/make_messier_table.py: do not edit.\n")
        out.write("// n, other name, constellation, RA h, RA m, Dec d, Dec m, magnitude, size A, size B, type, "
                  "distance (thousands of light years), two constants\n")
        for r in rows:
            n, other, con, rh, rm, dd, dm, mag, a, b, t, dist = r
            out.write(f'{{{n}, "{other}", {con}, {rh}, {number(rm, 2)}, {dd}, {number(dm, 1)}, {number(mag, 2)}, '
                      f'{number(a, 2)}, {number(b, 2)}, {t}, {number(dist, 2)}, 13000, 14000}},\n')


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes tests/fixtures/images/messier_openngc.tsv: the J2000 position of each Messier object
that OpenNGC holds (kstars-data 3.6.2's OpenNGC.kscat, an SQLite file), the independent source
the Messier table is checked against.

    make_openngc_positions.py <OpenNGC.kscat> <out>
"""
import sqlite3
import sys

rows = sqlite3.connect(sys.argv[1]).execute("SELECT name, ra, dec FROM cat WHERE name LIKE 'M %'").fetchall()
with open(sys.argv[2], "w") as out:
    out.write("# Messier number, RA and Dec (J2000 degrees) of OpenNGC (kstars-data 3.6.2, OpenNGC.kscat).\n")
    for name, ra, dec in sorted(rows, key=lambda r: int(r[0].split()[1])):
        out.write(f"{name.split()[1]}\t{ra:.6f}\t{dec:.6f}\n")

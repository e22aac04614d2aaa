#!/usr/bin/python3
"""Builds the meteor-shower file of the data folder from the showers list that the
stellarium program carries inside its binary (a zlib-compressed resource, "meteor showers
data", JSON). The list gives each shower's activity as solar longitudes (start, peak and end,
J2000 degrees), its zenithal hourly rate, its radiant and its speed; each year of the span
becomes one line a shower, its dates the moments at which the Sun reaches those longitudes.

  build_meteor_showers.py <stellarium binary> <output file> [first year] [last year]

A line holds twelve tab-separated fields: the name, the radiant's suffix ("Radiant"), no
alternate radiant name ("-"), start, end and peak as "YYYY-MM-DD HH:MM:SS" (UT), the
speed in km/s, the radiant's right ascension and declination (J2000 degrees), its daily drift
in right ascension and declination (degrees), and the rate. Year-specific entries of the list
replace the generic rate or peak in their year. A variable rate ("60-200") counts as its
upper figure. The all-year antihelion source has no activity period and is left out. Greek
letters of the names, which Mac Roman lacks, are spelt out ("Eta Aquariids").
"""

import json
import math
import os
import struct
import sys
import zlib

GREEK = {"α": "Alpha", "β": "Beta", "γ": "Gamma", "δ": "Delta", "ε": "Epsilon", "ζ": "Zeta",
         "η": "Eta", "θ": "Theta", "ι": "Iota", "κ": "Kappa", "λ": "Lambda", "μ": "Mu",
         "ν": "Nu", "ξ": "Xi", "ο": "Omicron", "π": "Pi", "ρ": "Rho", "σ": "Sigma",
         "τ": "Tau", "υ": "Upsilon", "φ": "Phi", "χ": "Chi", "ψ": "Psi", "ω": "Omega"}


def find_showers(binary):
    """The decompressed showers resource: a zlib stream after its four-byte length."""
    at = 0
    marker = b'"meteor showers data"'
    while True:
        at = binary.find(b"\x78", at + 1)
        if at < 0:
            raise SystemExit("build_meteor_showers: no showers list in the binary")
        if binary[at + 1] not in (0x01, 0x5e, 0x9c, 0xda) or at < 4:
            continue
        size = struct.unpack(">I", binary[at - 4:at])[0]
        if size == 0 or size > 1 << 24:
            continue
        try:
            text = zlib.decompressobj().decompress(binary[at:at + size + 1024], size)
        except zlib.error:
            continue
        if len(text) == size and marker in text[:200]:
            return json.loads(text.decode("utf-8"))


def plain_name(name):
    for letter, word in GREEK.items():
        if name.startswith(letter + "-"):
            name = word + " " + name[2:]
        name = name.replace(" " + letter + "-", " " + word + " ")
    return name.encode("mac_roman", "replace").decode("mac_roman")


def julian_date(year, month, day):
    if month <= 2:
        year -= 1
        month += 12
    a = year // 100
    b = 2 - a + a // 4
    return math.floor(365.25 * (year + 4716)) + math.floor(30.6001 * (month + 1)) + day + b - 1524.5


def civil(jd):
    jd += 0.5
    z = math.floor(jd)
    f = jd - z
    alpha = math.floor((z - 1867216.25) / 36524.25)
    a = z + 1 + alpha - alpha // 4
    b = a + 1524
    c = math.floor((b - 122.1) / 365.25)
    d = math.floor(365.25 * c)
    e = math.floor((b - d) / 30.6001)
    day = b - d - math.floor(30.6001 * e)
    month = e - 1 if e < 14 else e - 13
    year = c - 4716 if month > 2 else c - 4715
    seconds = round(f * 86400)
    return year, month, day, seconds // 3600, seconds // 60 % 60, seconds % 60


def sun_longitude(jd):
    """The Sun's geometric longitude referred to the J2000 equinox, degrees (Meeus, chapter 25,
    to about 0.01 degree, some fifteen minutes of the Sun's motion)."""
    t = (jd - 2451545.0) / 36525.0
    l0 = 280.46646 + 36000.76983 * t + 0.0003032 * t * t
    m = math.radians(357.52911 + 35999.05029 * t - 0.0001537 * t * t)
    c = ((1.914602 - 0.004817 * t - 0.000014 * t * t) * math.sin(m) + (0.019993 - 0.000101 * t) * math.sin(2 * m)
         + 0.000289 * math.sin(3 * m))
    # from the equinox of date to that of J2000
    return (l0 + c - 1.397 * t) % 360.0


def moment(longitude, near):
    """The time near `near` (within half a year) at which the Sun reaches the longitude."""
    jd = near
    for _ in range(20):
        difference = (longitude - sun_longitude(jd) + 180.0) % 360.0 - 180.0
        jd += difference / 0.9856
        if abs(difference) < 1e-7:
            break
    return jd


def stamp(jd):
    year, month, day, hour, minute, second = civil(jd)
    return "%04d-%02d-%02d %02d:%02d:%02d" % (year, month, day, hour, minute, second)


def rate_of(entry):
    zhr = entry.get("zhr")
    if zhr is not None and float(zhr) >= 0:
        return int(round(float(zhr)))
    variable = str(entry.get("variable", ""))
    if "-" in variable:
        return int(variable.split("-")[-1])
    return 0


def main():
    if len(sys.argv) not in (3, 5):
        raise SystemExit(__doc__)
    first, last = (int(sys.argv[3]), int(sys.argv[4])) if len(sys.argv) == 5 else (1950, 2100)
    with open(sys.argv[1], "rb") as f:
        showers = find_showers(f.read())["showers"]
    lines = ["// Meteor showers " + str(first) + " to " + str(last) + ", from the showers list of the stellarium "
             "program (GNU GPL 2 or later); dates for the solar longitudes of their activity"]
    records = []
    for code, shower in showers.items():
        activity = shower.get("activity", [])
        generic = next((a for a in activity if a.get("year") == "generic"), None)
        if generic is None:
            continue
        start, finish, peak = (float(generic[k]) for k in ("start", "finish", "peak"))
        if (finish - start) % 360.0 == 0.0:
            continue  # active all year
        name = plain_name(shower.get("designation", code))
        for year in range(first, last + 1):
            special = next((a for a in activity if a.get("year") == str(year)), {})
            this_peak = float(special.get("peak", peak))
            rate = rate_of(special) if ("zhr" in special and float(special["zhr"]) >= 0) or "variable" in special \
                else rate_of(generic)
            # The peak in the year; the start before it and the end after it.
            peak_jd = moment(this_peak, julian_date(year, 1, 1) + (this_peak - 280.0) % 360.0 / 0.9856)
            start_jd = peak_jd - ((this_peak - start) % 360.0) / 0.9856
            start_jd = moment(start, start_jd)
            end_jd = peak_jd + ((finish - this_peak) % 360.0) / 0.9856
            end_jd = moment(finish, end_jd)
            fields = [name, "Radiant", "-", stamp(start_jd), stamp(end_jd), stamp(peak_jd),
                      "%g" % float(shower.get("speed", 0)), "%g" % float(shower.get("radiantAlpha", 0)),
                      "%g" % float(shower.get("radiantDelta", 0)), "%g" % float(shower.get("driftAlpha", 0)),
                      "%g" % float(shower.get("driftDelta", 0)), str(rate)]
            records.append((peak_jd, "\t".join(fields)))
    records.sort()
    os.makedirs(os.path.dirname(os.path.abspath(sys.argv[2])), exist_ok=True)
    with open(sys.argv[2], "w", encoding="mac_roman", newline="\r") as f:
        f.write("\n".join(lines + [r for _, r in records]) + "\n")


if __name__ == "__main__":
    main()
